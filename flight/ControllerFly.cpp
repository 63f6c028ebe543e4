// Flight controller: creation, first frame, per-frame steering, after-frame
// measurements, flight money, floor probe, ground bounce, slow-motion window
// and contacts. Launches, relaunches and the bonus flight are in the
// ControllerFly*.cpp files beside this one.
#include "flight/ControllerFly.h"

#include <cmath>

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/SplineProjector.h"
#include "engine/Time.h"
#include "flight/ControllerFlyDetail.h"
#include "game/ABTests.h"
#include "game/GameTypes.h"
#include "game/PhysicsLayers.h"
#include "game/WorldGeneration.h"
#include "physics/Collider.h"
#include "physics/Collision.h"
#include "physics/Physics.h"
#include "physics/Rigidbody.h"
#include "platform/Haptics.h"
#include "platform/Audio.h"
#include "platform/Services.h"
#include "shop/SkinsManager.h"
#include "shop/Wing.h"
#include "upgrades/UpgradeManager.h"

using flight_detail::LerpAngle;

// ---------------------------------------------------------------- helpers

Cahort ControllerFly::Cohort() const { return ABTests::ABManager ? ABTests::ABManager->cahort : Cahort::BASE; }

bool ControllerFly::InGame() const { return worldGeneration && worldGeneration->state == GameState::Game; }

Wing* ControllerFly::CurrentWing() const { return skinsManager ? skinsManager->GetCurrentWing() : nullptr; }

void ControllerFly::ApplyEuler() { transform()->SetEulerAngles(Vector3(rotationX, rotationY, rotationZ)); }

void ControllerFly::RelaxBank() {
  // Frame time x 4 per frame at 60 fps, eased alike at any frame rate.
  rotationZ = LerpAngle(rotationZ, 0.0f, gmath::FrameFactor(4.0f / 60.0f, Time::deltaTime));
  ApplyEuler();
}

Vector3 ControllerFly::ReferencePixels(Vector3 screenPixels) {
  // The steering is tuned in the pixels of the 1080-wide reference canvas, so
  // a thumb's motion steers alike on a small phone and on a tablet.
  const float perPixel = Screen::width > 0 ? kReferenceWidth / static_cast<float>(Screen::width) : 1.0f;
  return screenPixels * perPixel;
}

float ControllerFly::GetDistance(float d) const { return distanceFactor.Evaluate(d / 1000.0f) * d; }

// ---------------------------------------------------------- creation, first frame

void ControllerFly::Awake() {
  controller = this;
  if (splineProjector) splineProjector->SetTarget(transform());
}

void ControllerFly::Start() {
  if (splineProjector && splineProjector->spline) splineLenght = splineProjector->spline->CalculateLength(0.0f, 1.0f);
  thisDistance = startDistance;
  if (splineProjector) splineProjector->SetDistance(startDistance);
  worldGeneration = WorldGeneration::instance;
  // Every wing folds, worn or not: one bought in the menu is then worn closed.
  if (skinsManager)
    for (Wing* w : skinsManager->wings)
      if (w) w->CloseWing(false);
}

void ControllerFly::OnDestroy() {
  if (controller == this) controller = nullptr;
}

// ---------------------------------------------------------- input and steering

void ControllerFly::Update() {
  const float dt = Time::deltaTime;
  const bool collect = Cohort() == Cahort::CollectValue;
  const bool bonusPhase = collect && !jumpedAlready;
  Wing* w = CurrentWing();
  const Vector3 pointer = ReferencePixels(Vector3(Input::mousePosition(), 0.0f));

  // 1. The bonus glide holds the wings open.
  if (collect && customWings && w) w->OpenWing();

  // 2. Press.
  if (Input::GetMouseButtonDown(0)) {
    if (!onJump && onFly && !onFloor && onControll) onMovement = true;
    if (onFloor) BounceBall(bounceControllerValue);
    if (onFixStartJump) EnableColliders();
    previousMousePosition = pointer;
  }

  const bool held = Input::GetMouseButton(0);
  // 3. Held: sideways on the path, or turning and banking in the air.
  if (held && onControll) {
    if (onJump && !onFly) {
      mousePosition = pointer;
      deltaMousePosition = pointer - previousMousePosition;
      // The offset follows the finger's motion, as a 60 fps frame time per
      // pixel: the finger's path, not the frame rate, sets how far it shifts.
      offcetPosX = std::clamp(offcetPosX + Time::timeScale / 60.0f * deltaMousePosition.x, -5.0f, 5.0f);
      if (splineProjector) splineProjector->motionOffset = Vector2(offcetPosX, splineProjector->motionOffset.y);
      previousMousePosition = pointer;
    } else if (!onJump && onFly && onMovement && !onFloor) {
      if (!customWings && w) w->OpenWing();
      // The reference stays at the press point: the delta is the finger's
      // whole displacement, so holding it aside keeps turning.
      mousePosition = pointer;
      deltaMousePosition = pointer - previousMousePosition;
      const float turn = std::clamp(deltaMousePosition.x / 300.0f * 45.0f, -45.0f, 45.0f);
      rotationY += turn * turningFactor * dt;
      rotationZ = std::clamp(deltaMousePosition.x / -300.0f * 45.0f, -45.0f, 45.0f);
      if (bonusPhase) {
        // The bonus glide banks and slides; its velocity is held by the glide.
        const Vector3 e = transform()->eulerAngles();
        transform()->SetEulerAngles(Vector3(e.x, e.y, rotationZ));
        transform()->Translate(Vector3(-rotationZ * 2.0f * dt, 0.0f, 0.0f));
      } else {
        ApplyEuler();
        if (rb) {
          const Vector3 goal = (transform()->forward() * 1.25f + Vector3(0.0f, roFlight - fallingSpeed, 0.0f)) * speedFly;
          rb->velocity = gmath::Lerp(rb->velocity, goal, gmath::FrameFactor(0.1f, Time::unscaledDeltaTime));
        }
      }
    }
  }

  // 4. Not held, or no control: the bank relaxes and the wings fold.
  if (!held || !onControll) {
    if (!bonusPhase) RelaxBank();
    if (!onJump && onFly && !onMovement && !customWings && w) w->CloseWing(true);
  }

  // 5. On the floor the bank relaxes as well.
  if (onFloor && !bonusPhase) RelaxBank();

  // 6. Release.
  if (Input::GetMouseButtonUp(0)) onMovement = false;
}

// ---------------------------------------------------------- after the frame

void ControllerFly::LateUpdate() {
  if (EndRunOnBrokenPose()) return;
  if (onFly) {
    if (InGame()) {
      const Vector3 pos = transform()->position();
      distanceFly = glm::distance(pos, startJumpPos);
      distanceEvaluate = distanceFly * distanceFactor.Evaluate(distanceFly / 1000.0f);
      const bool collect = Cohort() == Cahort::CollectValue;
      if ((!collect && distanceFly >= 70.0f) || (collect && jumpedAlready))
        worldGeneration->UpdateRecordLine(*transform(), distanceEvaluate);
      maxPosY = std::max(maxPosY, pos.y);
    }
    UpdateDistanceAddMoney();
    EndRunStuckAtRest();
    EndRunOutsideTheWorld();
  }
  OnFloorDetect();
}

bool ControllerFly::EndRunOnBrokenPose() {
  if (!InGame()) return false;
  auto finite = [](const auto& v) {
    for (int i = 0; i < v.length(); ++i)
      if (!std::isfinite(v[i])) return false;
    return true;
  };
  const Vector3 p = transform()->position();
  if (finite(p) && finite(transform()->rotation()) && (!rb || finite(rb->velocity))) {
    lastFinitePosition_ = p;
    return false;
  }
  Log::Error("Run ends: the character's position, turn or speed is no longer a finite number.");
  if (rb) {
    rb->velocity = Vector3(0);
    rb->angularVelocity = Vector3(0);
    rb->isKinematic = true;
  }
  transform()->SetPosition(lastFinitePosition_);
  transform()->SetRotation(Quaternion(1, 0, 0, 0));
  rotationX = rotationY = rotationZ = 0.0f;
  worldGeneration->GameOver();
  return true;
}

void ControllerFly::OnTargetStay() { lastTargetStay_ = Time::time; }

void ControllerFly::EndRunStuckAtRest() {
  // The ground loses a run and the targets finish it, but a character can come
  // to rest on neither (the rim around a hole, a ledge of scenery) and the run
  // would never end. After a few still seconds it counts as lying on the ground.
  const bool inHole = gameObject()->layer() == PhysicsLayers::PlayerInHole;
  const bool onGround = Time::time - lastGroundTouch_ < 0.1;  // the ground's own rules apply
  const bool onTarget = Time::time - lastTargetStay_ < 0.1;   // and so do the target's
  if (!InGame() || !rb || rb->isKinematic || inHole || onGround || onTarget || !IsAtRest(rb->velocity)) {
    restingElsewhere_ = 0.0f;
    return;
  }
  restingElsewhere_ += Time::deltaTime;
  if (restingElsewhere_ > kStuckAtRestSeconds) {
    Log::Info("Run ends: the character lies still outside the ground and the targets.");
    restingElsewhere_ = 0.0f;
    worldGeneration->GameOver();
  }
}

void ControllerFly::EndRunOutsideTheWorld() {
  // However far a launch throws the character, past the end of every ground
  // it would fall for ever; below the world it lies nowhere, and loses.
  if (!InGame() || transform()->position().y >= worldBottomY) return;
  Log::Info("Run ends: the character left the world at z {}.", transform()->position().z);
  worldGeneration->GameOver();
}
void ControllerFly::FixedUpdate() { ++stepsSinceMoney_; }

void ControllerFly::UpdateDistanceAddMoney() {
  // One check per physics step of this frame (the body only moves in steps),
  // at the step's position spread evenly from last frame's: a frame of several
  // steps pays as those steps would one by one, so the flight earns the same
  // at any frame rate. A frame with no step checks once (a sequence may have
  // moved the character).
  const int steps = std::max(1, stepsSinceMoney_);
  stepsSinceMoney_ = 0;
  const Vector3 from = moneyFramePos_;
  const Vector3 pos = moneyFramePos_ = transform()->position();
  if (!InGame()) return;
  for (int k = 1; k <= steps; ++k) {
    const Vector3 at = k == steps ? pos : from + (pos - from) * (static_cast<float>(k) / static_cast<float>(steps));
    if (at.z - endPointAddMoney.z <= distanceAddMoney) continue;
    if (Cohort() == Cahort::CollectValue && !jumpedAlready)
      worldGeneration->AddMoneyWithoutUI(countMoney);
    else
      worldGeneration->AddMoney(countMoney);
    endPointAddMoney = at;
    if (!InGame()) return;
  }
}

void ControllerFly::OnFloorDetect() {
  if (!pointRayFloor) {
    onFloor = false;
    return;
  }
  RaycastHit hit;
  onFloor = Physics::Raycast(pointRayFloor->position(), Vector3(0, -1, 0), distanceFloor, layerMaskFloor, hit, false);
}

// ---------------------------------------------------------- ground bounce

void ControllerFly::BounceBall(float force) {
  if (Cohort() != Cahort::DuneBouncing || !onControll || !InGame() || countJumpBounce >= maxCountJump) return;
  countJumpBounce += 1;
  const Vector3 g = transform()->forward();
  const float fy = direction ? direction->forward().y : 0.0f;
  if (rb) rb->velocity = Vector3(g.x, fy, g.z) * 50.0f * force / bounceValueCurve;
  Services::haptics().Play(HapticKind::SoftImpact);
  Services::audio().Play(SoundEffect::LandingThump, 1.3f);
  if (particleBounce) {
    particleBounce->SetActive(false);
    particleBounce->SetActive(true);
  }
  Log::Error("Start Bounce = {}", force);
  timeDeath = 0.0f;
  bounceValueCurve += 0.5f;
}

// ---------------------------------------------------------- slow-motion window

Routine ControllerFly::DelayColliderDisable(float delay) {
  SetTimeScaleFix();
  onFixStartJump = true;
  // The body passes through the launch path's scenery for the window but
  // never through the ground: a landing inside the window must end the run.
  if (colliderBody && colliderBody->gameObject()->layer() == PhysicsLayers::Player)
    colliderBody->gameObject()->SetLayer(PhysicsLayers::PlayerTakeOff);
  co_await WaitForSeconds(delay);
  EnableColliders();
}

void ControllerFly::SetTimeScaleFix() {
  const int L = UpgradeManager::LaunchCartLevel();
  if (L <= 200 || Cohort() == Cahort::CollectValue) return;
  const float a = static_cast<float>(std::clamp(L - 200, 0, 1100)) / 1100.0f;
  const float standardScale = worldGeneration ? worldGeneration->standartTimeScale : 1.0f;
  const float standardStep = worldGeneration ? worldGeneration->standartFixedTimestep : 0.02f;
  Time::timeScale = standardScale + (0.15f - standardScale) * a;
  Time::fixedDeltaTime = standardStep + (0.002f - standardStep) * a;
  Log::Error("TIME = {} | timeScale = {} | fixedDeltaTime = {}", a, Time::timeScale, Time::fixedDeltaTime);
}

void ControllerFly::EnableColliders() {
  // A hole entered during the window has put the body on its own layer; that stays.
  if (colliderBody && colliderBody->gameObject()->layer() == PhysicsLayers::PlayerTakeOff)
    colliderBody->gameObject()->SetLayer(PhysicsLayers::Player);
  onFixStartJump = false;
  if (worldGeneration) {
    worldGeneration->UpdateTimeGame();
  } else {
    Time::timeScale = 1.0f;
    Time::fixedDeltaTime = 0.02f;
  }
  Log::Error("Enable Colliders");
}

// ---------------------------------------------------------- contacts

void ControllerFly::OnTriggerEnter(Collider& other) {
  if (other.tag() != "Trampoline") return;
  // Every collider of the character enters the same pad in the same step;
  // one pad gives one boost.
  if (&other == lastBoostPad_ && Time::fixedTime == lastBoostTime_) return;
  lastBoostPad_ = &other;
  lastBoostTime_ = Time::fixedTime;
  StartRoutine(BoostDelay(Vector3(0.0f, 0.7f, 1.0f), Cohort() == Cahort::AllSpeed ? 1.6f : 1.0f));
}

void ControllerFly::OnTriggerStay(Collider& other) {
  if (other.tag() != "Plane" || !InGame()) return;
  lastGroundTouch_ = Time::time;
  if (rb) rb->drag = 1.0f;
  timeDeath += Time::deltaTime * 1.5f;
  if (Cohort() != Cahort::DuneBouncing) {
    const float sq = rb ? rb->sqrSpeed() : 0.0f;
    if (sq * 100.0f <= 700.0f || timeDeath > 2.0f) worldGeneration->GameOver();
  } else if (timeDeath > 5.0f) {
    worldGeneration->GameOver();
  }
}

void ControllerFly::OnTriggerExit(Collider& other) {
  if (other.tag() == "Plane" && Cohort() == Cahort::DuneBouncing && InGame()) timeDeath = 0.0f;
}

void ControllerFly::OnCollisionEnter(const Collision& collision) {
  if (collision.layer == 12) return;
  if (!onFly && worldGeneration && worldGeneration->state == GameState::Death) return;
  Services::haptics().Play(HapticKind::LightImpact);
  Services::audio().Play(SoundEffect::LandingThump);
}
