// Flight controller: the bonus collect flight of the collect cohort, its coin
// field and the coin pickup effect.
#include <algorithm>
#include <cmath>

#include "characters/CharacterAnimations2.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SplineProjector.h"
#include "engine/Time.h"
#include "flight/ControllerFly.h"
#include "flight/PowerBarAnimation.h"
#include "physics/Rigidbody.h"
#include "platform/Haptics.h"
#include "platform/Audio.h"
#include "platform/Services.h"
#include "upgrades/UpgradeManager.h"

// Flies the bonus launch in stages: along the launch path, a free climb, a level glide over coins,
// then ordinary falling flight. The bar's grade decides how far the glide goes or whether it
// happens at all, and GenCoins lays the field as the climb begins. onJump stays set through the
// climb, so StartJump cannot begin a second launch before onFly takes over. Steering is handed
// back only after the glide has released the body.
Routine ControllerFly::CollectValueFly() {
  if (particleFly) particleFly->SetActive(false);
  // The ball character, if the character is one: the glide holds its attitude.
  CharacterAnimations2* ca2 = gameObject()->GetComponentInChildren<CharacterAnimations2>(true);
  // Strength sets the length of the flight: 20 gives 2400 units, while 65 gives 7800 * 1.1 = 8580.
  float pathLength = jumpingValueStreng * 120.0f;
  if (jumpingValueStreng > 35.0f) pathLength *= 1.0f + jumpingValueStreng / 650.0f;
  onJump = true;
  onFly = false;
  ShowBar(true);
  float t = StopBar();
  bool skipFly = false;
  // No forced force on the first levels here, and the body stays dynamic on the path.
  const int grade = ShowGrade(powerBar ? powerBar->time : 0.5f);
  if (grade == 0) skipFly = true;
  if (grade == 1) pathLength *= 0.8f;
  float distance = thisDistance = startDistance;

  // The step that passes the end is not placed, so the character leaves from its last position on
  // the path.
  while (distance <= splineLenght) {
    distance = AdvanceDistance(distance, t);
    PlaceOnLaunchPath(distance);
    co_await NextFrame();
  }

  // Take-off towards the cruising height.
  const Vector3 startPos = transform()->position();
  LeaveLaunchPath();
  const float yMaxPos = 111.4f;
  const Vector3 f = direction ? direction->forward() : Vector3(0, 0, 1);
  // Strength and bar force play no part here: the climb starts at 125.5 up and 307.5 forward, and
  // only the sideways part follows the marker.
  const Vector3 vel = Vector3(f.x, 251.0f, 615.0f) / 2.0f;
  Log::Info("VEL ({}, {}, {})", vel.x, vel.y, vel.z);
  if (rb) {
    rb->useGravity = true;
    rb->velocity = vel;
  }
  // The weakest grade gets neither coins nor glide; the character simply flies on with the
  // take-off velocity.
  if (skipFly) {
    co_await WaitForSeconds(0.1);
    onJump = false;
    onFly = true;
    jumpedAlready = true;
    co_return;
  }
  const Vector3 here = transform()->position();
  // The coins start about 97.1 units above the take-off point (111.4 - 14.3).
  StartRoutine(GenCoins(here + Vector3(0.0f, yMaxPos + yMaxPos / -7.8f, 0.0f), here));
  Services::haptics().Play(t < 1.0f ? HapticKind::LightImpact : HapticKind::MediumImpact);
  Services::audio().Play(SoundEffect::LaunchWhoosh);
  endPointAddMoney = startJumpPos = here;
  co_await WaitForSeconds(1.2);

  // The glide: held at the cruising height, 250 units/s forward.
  transform()->SetEulerAngles(Vector3(0.0f));
  onJump = false;
  onFly = true;
  onMovement = true;
  // The window grows with the cart level: level 50 gives 400 / 200 = 2 seconds.
  StartRoutine(DelayColliderDisable(static_cast<float>(UpgradeManager::LaunchCartLevel() + 350) / 200.0f));
  t = 0.0f;
  customWings = true;
  if (ca2) {
    ca2->blockRot = true;
    ca2->idle = true;
  }
  if (particleFly) particleFly->SetActive(true);
  // Measured from the take-off point, so the ground covered in the climb counts towards
  // pathLength.
  while (transform()->position().z < startPos.z + pathLength) {
    const Vector3 p = transform()->position();
    // Eases towards world height 107.7 (111.4 - 3.7) on unscaled time, so slow motion does not
    // slow the settling.
    transform()->SetPosition(
        gmath::Lerp(p, Vector3(p.x, yMaxPos + yMaxPos / -30.0f, p.z), gmath::FrameFactor(0.03f, Time::unscaledDeltaTime)));
    // Gravity is still on, so the vertical speed is cleared every frame. Forward speed is 307.5
    // clamped to 250, and sideways speed is left as it is.
    if (rb) rb->velocity = Vector3(rb->velocity.x, 0.0f, std::clamp(vel.z, 0.0f, 250.0f));
    t += Time::deltaTime;
    co_await NextFrame();
  }

  // Glide end: gravity takes over.
  if (particleFly) particleFly->SetActive(false);
  if (ca2) ca2->idle = false;
  if (rb) {
    rb->useGravity = true;
    rb->isKinematic = false;
    // A small push out of the level glide: about 5 up and 12.3 forward.
    rb->velocity += vel / 25.0f;
  }
  onControll = true;
  if (onMovement) {
    // The finger is still down: a moment without control, then steering
    // resumes from wherever the finger is.
    onMovement = false;
    onControll = false;
    if (ca2) ca2->blockRot = false;
    customWings = false;
    co_await WaitForSeconds(0.75);
    const Vector3 e = transform()->eulerAngles();
    // Only the heading is straightened; pitch and bank stay as they are.
    transform()->SetEulerAngles(Vector3(e.x, 0.0f, e.z));
    if (Input::GetMouseButton(0)) {
      onMovement = true;
      // Both positions start equal, so the finger's travel during the glide does not count as a
      // steering stroke.
      previousMousePosition = mousePosition = ReferencePixels(Vector3(Input::mousePosition(), 0.0f));
    }
  }
  if (ca2) ca2->blockRot = false;
  onControll = true;
  customWings = false;
  rotationX = rotationY = rotationZ = 0.0f;
  jumpedAlready = true;
  co_await NextFrame();
}

// Lays runs of coins one after another, all before the first wait, beginning 500 units ahead of
// startPos. The limit is tested before each step, so the last coin can land just beyond it, and a
// limit of 500 or less yields no coins.
Routine ControllerFly::GenCoins(Vector3 startPos, Vector3 finalPoint) {
  const float limit = startPos.z + jumpingValueStreng * 120.0f;
  Vector3 p = startPos + Vector3(0.0f, 0.0f, 500.0f);
  int count = 10;
  int g = 0;
  bool made = false;
  while (p.z < limit) {
    const int r = Random::Range(0, 3);
    const bool straight = g == 0 || r == 0;
    for (int j = 0; p.z < limit; ++j) {
      // The very first coin sits on the starting point itself; every later one steps forward
      // first.
      if (made) {
        if (straight) {
          p += Vector3(0.0f, 0.0f, 20.0f);
          count = 10;
        } else {
          // The sideways steps add up, but the sum of the sines stays small, so the run weaves
          // between its lane and roughly 10 units to the +x side.
          p += Vector3(0.0f, 0.0f, 20.0f) + Vector3(5.0f * std::sin(static_cast<float>(j)), 0.0f, 0.0f);
          count = 15;
        }
      }
      if (coinPref) {
        GameObject* coin = scene()->Instantiate(coinPref);
        if (coin) coin->transform.SetPosition(p);
      }
      made = true;
      if (j + 1 >= count) break;
    }
    const int r2 = Random::Range(0, 3);
    // Setting x outright drops the drift of a weaving run. With the next run's first step, the gap
    // between runs is 80 + 20 = 100 units.
    p.x = r2 == 0 ? -25.0f : (r2 == 1 ? 0.0f : 25.0f);
    p += Vector3(0.0f, 0.0f, 80.0f);
    g += 1;
  }
  co_await NextFrame();
}

void ControllerFly::CoinPickupFx() {
  if (!pickupFx) return;
  // A character with fewer than two children carries the effect itself.
  Transform* parent = transform()->childCount() > 1 ? transform()->GetChild(1) : transform();
  if (GameObject* fx = scene()->Instantiate(pickupFx, parent)) lastSpawned = fx->handle();
}
