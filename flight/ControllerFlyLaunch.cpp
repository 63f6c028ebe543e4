// Flight controller: the launch choice, the launch grade, the two launch
// sequences along the launch path, the course heading and the revive.
#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SplineProjector.h"
#include "engine/Time.h"
#include "flight/ABJumpWithDir.h"
#include "flight/ControllerFly.h"
#include "flight/PowerBarAnimation.h"
#include "game/WorldGeneration.h"
#include "physics/Rigidbody.h"
#include "platform/Haptics.h"
#include "platform/Audio.h"
#include "platform/Services.h"
#include "targets/Perfects.h"
#include "upgrades/UpgradeManager.h"

// ---------------------------------------------------------------- launch choice

void ControllerFly::StartJump() {
  // Between them the two flags span the launch from its first step through the flight, so a later
  // call starts no second sequence.
  if (onJump || onFly) return;
  switch (Cohort()) {
    case Cahort::JumpWithDirection:
      StartRoutine(JumpWithDirFly());
      break;
    case Cahort::CollectValue:
      Log::Info("JMPPWR / {}", jumpingValueStreng);
      // With strengthForBonusMode at 1 the strength must exceed 8; exactly 8 still takes the
      // ordinary launch.
      if (jumpingValueStreng > strengthForBonusMode * 8.0f) {
        StartRoutine(CollectValueFly());
      } else {
        StartRoutine(SplineFly());
        // Set as soon as the ordinary launch is started, whereas the bonus flight sets it only
        // when it ends.
        jumpedAlready = true;
      }
      break;
    default:
      StartRoutine(SplineFly());
      break;
  }
}

// ---------------------------------------------------------------- launch grade

int ControllerFly::LaunchGrade(float time) {
  // Rows tested in order, bounds exactly as the grade table has them.
  if ((time >= 0.0f && time < 0.16255f) || (time > 0.8113854f && time <= 1.0f)) return 0;
  // A stop exactly on a bound between two grades gets the better one on either side of the bar:
  // 0.16255 and 0.8113854 are both grade 1.
  if ((time >= 0.16255f && time < 0.3047407f) || (time > 0.6639232f && time <= 0.8113854f)) return 1;
  if ((time >= 0.3047407f && time < 0.4335088f) || (time > 0.5333114f && time <= 0.6639232f)) return 2;
  // What remains is the centre band, 0.4335088 to 0.5333114 with both ends included. A time
  // outside 0..1 matches no row and lands here too.
  return 3;
}

int ControllerFly::ShowGrade(float time) {
  const int grade = LaunchGrade(time);
  static constexpr HapticKind kHaptic[4] = {HapticKind::LightImpact, HapticKind::LightImpact, HapticKind::MediumImpact,
                                            HapticKind::HeavyImpact};
  Services::haptics().Play(kHaptic[grade]);
  Services::audio().Play(SoundEffect::PowerTick, 1.0f + 0.25f * static_cast<float>(grade));
  if (Perfects::perfect) Perfects::perfect->OpenPerfect(grade);
  return grade;
}

// ---------------------------------------------------------------- the bar

void ControllerFly::ShowBar(bool shown) {
  if (powerBar) powerBar->gameObject()->SetActive(shown);
}

float ControllerFly::StopBar() { return powerBar ? powerBar->Stop() : 1.0f; }

// ---------------------------------------------------------------- common steps

float ControllerFly::BeginLaunch(float& distance) {
  onJump = true;
  onFly = false;
  ShowBar(true);
  float t = StopBar();
  // The grade follows where the bar really stopped, even where the first
  // levels force the force of the centre.
  const float stoppedAt = powerBar ? powerBar->time : 0.5f;
  if (powerBar && worldGeneration && worldGeneration->levelIDText <= 1) {
    t = powerBar->animationCurveForce.Evaluate(0.5f);
    powerBar->time = 0.5f;
  }
  ShowGrade(stoppedAt);
  // The body is kinematic while the projector places the character, so forces don't pull it off
  // the path; LeaveLaunchPath undoes this.
  if (rb) rb->isKinematic = true;
  distance = thisDistance = startDistance;
  return t;
}

float ControllerFly::AdvanceDistance(float distance, float t) const {
  // The speed curve is read at the fraction already reached. Strength adds a bounded factor: 2
  // gives 1.0, 6 gives 1.5, and 7.2 or more stays at 1.8.
  const float fraction = splineProjector ? splineProjector->GetPercent() : 1.0f;
  return distance + Time::deltaTime * startSpeedSpline * t * jumpAnimationCurve.Evaluate(fraction) *
                        std::clamp(jumpingValueStreng * 0.25f, 1.0f, 1.8f);
}

void ControllerFly::PlaceOnLaunchPath(float distance) {
  // The caller's distance runs past the end, which is what stops its loop. That last step is
  // dropped here, so thisDistance and the character stay at the last valid place.
  if (distance <= splineLenght) {
    thisDistance = distance;
    if (splineProjector) splineProjector->SetDistance(distance);
  }
}

void ControllerFly::LeaveLaunchPath() {
  ShowBar(false);
  if (splineProjector) splineProjector->ClearTarget();
  // The launch sequences set the take-off velocity after this call, once the body is dynamic
  // again.
  if (rb) rb->isKinematic = false;
}

void ControllerFly::TakeOff(float t) {
  Services::haptics().Play(t < 1.0f ? HapticKind::LightImpact : HapticKind::MediumImpact);
  Services::audio().Play(SoundEffect::LaunchWhoosh);
  endPointAddMoney = startJumpPos = moneyFramePos_ = transform()->position();
  if (rb) takeOffDrag_ = rb->drag;
  onJump = false;
  onFly = true;
}

// ---------------------------------------------------------------- SplineFly

Routine ControllerFly::SplineFly() {
  float distance = 0.0f;
  const float t = BeginLaunch(distance);
  while (distance <= splineLenght) {
    distance = AdvanceDistance(distance, t);
    PlaceOnLaunchPath(distance);
    co_await NextFrame();
  }

  // Take-off.
  LeaveLaunchPath();
  const int L = UpgradeManager::LaunchCartLevel();
  const float s = jumpingValueStreng;
  const Vector3 f = direction ? direction->forward() : Vector3(0, 0, 1);
  const float A = L < 200 ? 2.0f : 3.0f;
  const float B = L < 200 ? 8.0f : 6.0f;
  if (rb)
    rb->velocity = Vector3(f.x, f.y * (std::clamp(s * 0.5f, 1.0f, A) - std::clamp(s * 0.01f, 0.0f, B)), f.z * s) *
                   startSpeedSpline * t;
  TakeOff(t);
  if (L >= 51) {
    const float delay = L <= 1389 ? static_cast<float>(300 + L) / 200.0f : static_cast<float>(200 + L) / 300.0f;
    StartRoutine(DelayColliderDisable(delay));
  }
  co_await NextFrame();
}

// ---------------------------------------------------------------- JumpWithDirFly

Routine ControllerFly::JumpWithDirFly() {
  if (particleFly) particleFly->SetActive(false);
  onControll = false;
  float distance = 0.0f;
  const float t = BeginLaunch(distance);
  Transform* pointer = ABJumpWithDir::Instance ? ABJumpWithDir::Instance->GetPointer() : nullptr;
  const float powerBarCenterX = pointer ? pointer->localPosition.x * 0.002f : 0.0f;
  while (distance <= splineLenght) {
    distance = AdvanceDistance(distance, t);
    if (splineProjector) {
      const Vector2 current = splineProjector->motionOffset;
      const Vector2 goal(powerBarCenterX * 30.0f, current.y);
      const float k = gmath::FrameFactor(distance * 0.00005f, Time::unscaledDeltaTime);
      splineProjector->motionOffset = current + (goal - current) * k;
    }
    PlaceOnLaunchPath(distance);
    co_await NextFrame();
  }

  LeaveLaunchPath();
  const int L = UpgradeManager::LaunchCartLevel();
  const float s = jumpingValueStreng;
  const Vector3 f = direction ? direction->forward() : Vector3(0, 0, 1);
  const float losePlayerValue = worldGeneration ? worldGeneration->losePlayerValue : 1.0f;
  if (rb)
    rb->velocity = Vector3(powerBarCenterX * std::clamp(s * 0.1f, 1.0f, 999.0f),
                           f.y * (std::clamp(s * 0.5f, 1.0f, 2.0f) - std::clamp(s * 0.01f, 0.0f, 8.0f)), f.z * s) *
                   startSpeedSpline * t * losePlayerValue;
  TakeOff(t);
  StartRoutine(DelayColliderDisable(static_cast<float>(L + 350) / 200.0f));
  onControll = true;
  co_await NextFrame();
}

// ---------------------------------------------------------------- course heading

float ControllerFly::CourseHeading() {
  GameObject* heading = scene()->CreateObject("Point Angle Trampoline");
  heading->transform.SetPosition(transform()->position());
  heading->transform.SetRotation(transform()->rotation());
  const Vector3 f = direction ? direction->forward() : Vector3(0, 0, 1);
  const Vector3 flat(f.x, 0.0f, f.z);
  // A marker pointing straight up or down has no heading; keep the current one.
  if (glm::dot(flat, flat) > 1e-12f) heading->transform.SetForward(flat);
  return heading->transform.eulerAngles().y;
}

// ---------------------------------------------------------------- Revive

Routine ControllerFly::Revive() {
  onControll = false;
  onMovement = false;
  const Vector3 p = transform()->position();
  transform()->SetPosition(Vector3(p.x * 0.5f, maxPosY - 10.0f, p.z - 100.0f));
  if (rb) {
    // Held still in the air while the player gets ready.
    rb->isKinematic = true;
    rb->velocity = Vector3(0);
    rb->angularVelocity = Vector3(0);
    // The ground's braking of the lost attempt stays behind with it.
    rb->drag = takeOffDrag_;
  }
  // The revived flight starts afresh: no ground time carried over, and it
  // earns for its own forward travel from where it starts.
  timeDeath = 0.0f;
  restingElsewhere_ = 0.0f;
  lastGroundTouch_ = -1.0;
  endPointAddMoney = moneyFramePos_ = transform()->position();
  rotationY = CourseHeading();
  rotationZ = 0.0f;
  ApplyEuler();

  // Get ready: the character hangs where it will fly on from, in real time
  // (a slowed game does not stretch it), counted only while the game runs
  // (a game sent away mid-count takes it up again on its return). The time is
  // summed in double and met within a hundredth of a millisecond, so 30, 60
  // and 120 fps let go on the same moment.
  double left = reviveGetReadySeconds;
  getReadyLeft_ = static_cast<float>(left);
  while (left > 1e-5) {
    co_await NextFrame();
    if (Time::timeScale > 0.0f) left -= Time::unscaledDeltaTime;
    getReadyLeft_ = static_cast<float>(std::max(0.0, left));
  }
  getReadyLeft_ = 0.0f;

  if (rb) {
    rb->isKinematic = false;
    rb->velocity = (direction ? direction->forward() : Vector3(0, 0, 1)) * 40.0f;
  }
  onControll = true;
  // A finger put down during the count glides from the first moment.
  if (Input::GetMouseButton(0) && !onFloor) onMovement = true;
  co_await NextFrame();
}
