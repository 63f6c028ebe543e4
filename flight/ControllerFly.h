#pragma once
// The flight controller on the player character: owns one run's flight.
//
// It turns the finger into steering (sideways on the launch path, turning and
// banking in the air), sets the character's velocity and orientation, probes
// for the floor, bounces off the ground in the dune cohort, measures the
// distance flown and pays the flight money, opens a short slow-motion window
// after take-off and watches the ground and boost contacts. Its flags tell the
// rest of the game what the character is doing.
//
// Sections (and files):
//   ControllerFly.cpp        creation, first frame, per-frame steering,
//                            after-frame measurements, flight money, floor
//                            probe, ground bounce, slow motion, contacts
//   ControllerFlyLaunch.cpp  launch choice, launch grade, SplineFly,
//                            JumpWithDirFly, course heading, Revive
//   ControllerFlyBoost.cpp   trampoline and boost relaunches
//   ControllerFlyCollect.cpp bonus collect flight, coin layout, pickup effect
#include <cstdint>

#include "engine/AnimationCurve.h"
#include "engine/Component.h"
#include "engine/MathTypes.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "game/GameTypes.h"

class Collider;
class GameObject;
class PowerBarAnimation;
class Rigidbody;
class SkinsManager;
class SplineProjector;
class Transform;
class Wing;
class WorldGeneration;

class ControllerFly : public Component {
 public:
  // ---- Fields, in declaration order -------------------------------------
  /// Most ground bounces per run (dune cohort).
  int maxCountJump = 3;
  /// Bounce effect, hidden and shown again on each bounce (optional).
  GameObject* particleBounce = nullptr;
  /// Force of a tap-bounce when the player presses on the floor (tap-bounce cart).
  float bounceControllerValue = 1.0f;
  /// Money paid per flight-money step (income cart).
  float countMoney = 1.0f;
  /// Forward travel along world z, in units, that earns one payment.
  float distanceAddMoney = 0.1f;
  /// Launch strength (launch cart); scales path speed and take-off velocity.
  float jumpingValueStreng = 1.0f;
  /// Lift while steering (lift cart), units/s before speedFly.
  float roFlight = 1.0f;
  /// Sink subtracted from roFlight while steering.
  float fallingSpeed = 0.0f;
  /// The skins owner; its worn wing is the one opened and closed.
  SkinsManager* skinsManager = nullptr;
  /// Multiplier of the steering target velocity.
  float speedFly = 5.0f;
  /// Maps raw distance / 1000 to the multiplier of the displayed distance.
  AnimationCurve distanceFactor;
  /// Straight-line distance from the take-off point, world units.
  float distanceFly = 0.0f;
  /// Displayed distance: distanceFly * distanceFactor(distanceFly / 1000).
  float distanceEvaluate = 0.0f;
  /// Take-off point, set when the character leaves the launch path.
  Vector3 startJumpPos{0, 0, 0};
  /// The course marker: its forward axis is the launch heading.
  Transform* direction = nullptr;
  /// The launch power bar.
  PowerBarAnimation* powerBar = nullptr;
  /// Distance along the launch path where the character waits before the launch.
  float startDistance = 0.0f;
  /// Multiplier of the speed along the launch path and of the take-off velocity.
  float startSpeedSpline = 1.0f;
  /// Origin of the floor probe.
  Transform* pointRayFloor = nullptr;
  /// Length of the floor probe, world units.
  float distanceFloor = 1.5f;
  /// Layers that count as floor.
  uint32_t layerMaskFloor = 0;
  /// The body collider switched off during the slow-motion window.
  Collider* colliderBody = nullptr;
  /// The character's rigid body; holes and teleports set its velocity directly.
  Rigidbody* rb = nullptr;
  /// Carries the character along the launch path.
  SplineProjector* splineProjector = nullptr;
  /// Length of the launch path, measured at the first frame.
  float splineLenght = 0.0f;
  /// State flags (see the class comment of each reader).
  bool onFloor = false;     ///< the floor probe hit this frame
  bool onJump = false;      ///< on the launch path
  bool onFly = false;       ///< left the launch path; never cleared within a run
  bool onMovement = false;  ///< the finger steers the flight
  bool onControll = true;   ///< the finger may steer at all
  /// Highest height reached while flying in state Game.
  float maxPosY = 0.0f;
  /// Speed factor along the launch path by path fraction 0..1.
  AnimationCurve jumpAnimationCurve;
  /// Euler angles in degrees applied to the character: pitch, heading, bank.
  float rotationX = 0.0f;
  float rotationY = 0.0f;
  float rotationZ = 0.0f;
  /// Rate factor of heading changes.
  float turningFactor = 1.0f;
  /// Bonus-flight effect (optional).
  GameObject* particleFly = nullptr;
  /// Coin template and coin pickup effect template (bonus flight).
  Template coinPref;
  Template pickupFx;
  /// The last copy of the pickup effect made (it may have removed itself).
  ObjectHandle lastSpawned;
  /// In the collect cohort the bonus flight is chosen when jumpingValueStreng > strengthForBonusMode * 8.
  float strengthForBonusMode = 1.0f;

  /// The live flight controller, or null.
  static inline ControllerFly* controller = nullptr;

  // Beyond the declared fields.
  /// Real seconds a revived character hangs in place under the get-ready
  /// count before it flies on and the finger steers again.
  float reviveGetReadySeconds = 1.5f;
  /// Height below every ground of the world (the world floor lies at -31):
  /// a character below it has left the world, and its run ends as lost.
  float worldBottomY = -60.0f;

  // ---- Engine callbacks ---------------------------------------------------
  /// Publishes `controller`; the projector starts carrying this character.
  void Awake() override;
  /// Measures the path, parks the character at startDistance, closes the wings.
  void Start() override;
  /// Input and steering.
  void Update() override;
  /// Counts the physics steps between two flight-money checks.
  void FixedUpdate() override;
  /// Distance, record line, height, flight money, floor probe.
  void LateUpdate() override;
  void OnDestroy() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void OnCollisionEnter(const Collision& collision) override;

  // ---- Operations ---------------------------------------------------------
  /// Starts the launch of the run; ignored while a launch or flight is under way.
  void StartJump();
  /// The displayed distance of a raw distance: distanceFactor(d / 1000) * d.
  float GetDistance(float d) const;
  /// One ground bounce (dune cohort, in Game, with control, bounces left).
  void BounceBall(float force);
  /// Trampoline relaunch; range 1.6 in the all-speed cohort, else `directionRange`.
  void StartTrampoline(float directionRange);
  /// The launch grade 0 (weak) .. 3 (best) of a power-bar stop position 0..1.
  static int LaunchGrade(float time);

  // ---- Timed sequences ------------------------------------------------------
  /// Ordinary launch: along the path, then the take-off.
  Routine SplineFly();
  /// Direction launch (direction cohort): aims by the direction pointer.
  Routine JumpWithDirFly();
  /// Continues the flight after a revive, after the get-ready count; runs on
  /// the game-flow controller.
  Routine Revive();
  /// Trampoline relaunch along the course marker and heading turn.
  Routine TrampolineDelay(float directionRange);
  /// Boost along world axes `directionForce` (z scaled by range) and heading turn.
  Routine BoostDelay(Vector3 directionForce, float directionRange);
  /// Bonus launch of the collect cohort: cruise at a fixed height over coins.
  Routine CollectValueFly();
  /// Lays the coin field ahead of `startPos` in its first step; `finalPoint` is unused.
  Routine GenCoins(Vector3 startPos, Vector3 finalPoint);
  /// Copies the pickup effect under the character's second child.
  void CoinPickupFx();
  /// Slow-motion window of `delay` scaled seconds after take-off.
  Routine DelayColliderDisable(float delay);

  // ---- Read-outs for tests and tools -----------------------------------------
  int countJumpBounceValue() const { return countJumpBounce; }
  float timeDeathValue() const { return timeDeath; }
  bool slowMotionOpen() const { return onFixStartJump; }
  bool jumpedAlreadyValue() const { return jumpedAlready; }
  float offcetPosXValue() const { return offcetPosX; }
  /// Real seconds left of a revive's get-ready count; 0 when none is under way.
  float reviveGetReadyLeft() const { return getReadyLeft_; }

  /// Width in pixels of the reference canvas the steering is tuned in.
  static constexpr float kReferenceWidth = 1080.0f;
  /// Screen pixels as pixels of the 1080-wide reference canvas.
  static Vector3 ReferencePixels(Vector3 screenPixels);

 private:
  void UpdateDistanceAddMoney();
  void OnFloorDetect();
  void SetTimeScaleFix();
  void EnableColliders();
  /// Euler angles (rotationX, rotationY, rotationZ) as the world orientation.
  void ApplyEuler();
  /// Bank relaxes towards 0 and the angles are applied.
  void RelaxBank();
  Wing* CurrentWing() const;
  Cahort Cohort() const;
  bool InGame() const;
  /// Common first step of both launch sequences; returns the launch force t.
  float BeginLaunch(float& distance);
  /// One advance step along the launch path; returns the new distance.
  float AdvanceDistance(float distance, float t) const;
  /// Puts the character at `distance` along the launch path; past its end it stays where it was.
  void PlaceOnLaunchPath(float distance);
  /// Off the launch path: the bar goes, the path lets go, the body falls freely.
  void LeaveLaunchPath();
  /// The moment of take-off after the velocity is set: haptic by force `t`,
  /// money and distance counted from here, flight state on.
  void TakeOff(float t);
  /// Grade of the bar's `time`: haptic and caption.
  int ShowGrade(float time);
  /// Yaw in degrees of the course marker's forward axis, through a heading object.
  float CourseHeading();
  /// The shared heading turn of the relaunches.
  Routine HeadingTurn();
  /// The launch force of the stopped bar (1 without a bar).
  float StopBar();
  void ShowBar(bool shown);

  int countJumpBounce = 0;
  float bounceValueCurve = 1.0f;
  Vector3 endPointAddMoney{0, 0, 0};
  float thisDistance = 0.0f;
  float offcetPosX = 0.0f;
  // Pointer, its reference at the press and their difference, in pixels of
  // the reference canvas (see ReferencePixels).
  Vector3 mousePosition{0, 0, 0};
  Vector3 previousMousePosition{0, 0, 0};
  Vector3 deltaMousePosition{0, 0, 0};
  WorldGeneration* worldGeneration = nullptr;
  bool onFixStartJump = false;
  float timeDeath = 0.0f;
  bool jumpedAlready = false;
  bool customWings = false;
  // Physics steps since the last flight-money check, and the character's
  // position at that check.
  int stepsSinceMoney_ = 0;
  // The body's drag as the flight began; a revive restores it.
  float takeOffDrag_ = 0.0f;
  Vector3 moneyFramePos_{0, 0, 0};
  // The pad and physics time of the last boost, so that the character's
  // several colliders entering one pad in one step boost once.
  const Collider* lastBoostPad_ = nullptr;
  double lastBoostTime_ = -1.0;
  // Scaled seconds the character has lain still outside the ground's and the
  // targets' reach (on a hole's rim, say): such a run would never end.
  float restingElsewhere_ = 0.0f;
  float getReadyLeft_ = 0.0f;
  double lastGroundTouch_ = -1.0;
  double lastTargetStay_ = -1.0;
  void EndRunStuckAtRest();
  void EndRunOutsideTheWorld();
  // A flight pushed past float range (an outsized tuning value) has no
  // finite pose left to repair: the run is lost from the last finite one.
  Vector3 lastFinitePosition_{0};
  bool EndRunOnBrokenPose();

 public:
  /// A character at rest this long, neither on the ground nor in a target, loses the run.
  static constexpr float kStuckAtRestSeconds = 3.0f;
  float restingElsewhereSeconds() const { return restingElsewhere_; }
  /// A landing target that holds the character calls this every physics step
  /// while it does: a rest there waits for the target (a disc still braking)
  /// and never counts as lying nowhere.
  void OnTargetStay();
};
