#pragma once
// A body moved by the physics world. Put colliders on its object or below it.
//
// Game code reads and writes the public fields directly between steps, as the
// rest of the game does. The world reads them before each step and writes
// `velocity` and `angularVelocity` (and the transform) back after it:
//   before: forces are added, then drag: v <- v * max(0, 1 - drag * dt)
//           (angularDrag likewise); a changed transform moves the body
//           (teleport); kinematic bodies take their transform's pose;
//   after:  dynamic bodies write their pose to the transform.
// A kinematic body is moved only by its transform (or MovePosition), pushes
// dynamic bodies and never sleeps.
#include <cstdint>

#include "engine/Component.h"
#include "engine/MathTypes.h"
#include "engine/Transform.h"

class PhysicsWorld;
struct PhysicsBodyRecord;

enum class ForceMode : uint8_t {
  Force,           ///< mass * units/s^2, applied over the next step
  Acceleration,    ///< units/s^2 over the next step, mass ignored
  Impulse,         ///< mass * units/s, at once at the next step
  VelocityChange,  ///< units/s, at once at the next step, mass ignored
};

/// Bits of Rigidbody::constraints.
enum RigidbodyConstraints : uint32_t {
  FreezeNone = 0,
  FreezePositionX = 1u << 1,
  FreezePositionY = 1u << 2,
  FreezePositionZ = 1u << 3,
  FreezeRotationX = 1u << 4,
  FreezeRotationY = 1u << 5,
  FreezeRotationZ = 1u << 6,
  FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
  FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
  FreezeAll = FreezePosition | FreezeRotation,
};

class Rigidbody final : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  Vector3 velocity{0};         ///< units/s, world space
  Vector3 angularVelocity{0};  ///< radians/s, world space
  float drag = 0.0f;           ///< per-second linear damping, see the law above; >= 0
  float angularDrag = 0.05f;   ///< per-second angular damping; >= 0
  float mass = 1.0f;           ///< > 0; values <= 0 are read as 1e-4
  bool useGravity = true;
  bool isKinematic = false;
  uint32_t constraints = FreezeNone;  ///< RigidbodyConstraints bits
  /// Drawn between its last two physics steps rather than at the last one,
  /// so it moves smoothly however the frames fall between steps (the
  /// simulation is unchanged). For bodies the player watches.
  bool interpolate = false;

  /// Adds a force for the next step (see ForceMode). Ignored on kinematic bodies.
  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  /// Moves the body to `position` at the next step: a kinematic body travels
  /// there (pushing what is in the way), a dynamic one is placed there.
  void MovePosition(const Vector3& position);
  void MoveRotation(const Quaternion& rotation);

  /// Squared speed, units^2/s^2.
  float sqrSpeed() const { return glm::dot(velocity, velocity); }
  /// Asleep in the world (no motion for a while); any change of velocity or pose wakes it.
  bool IsSleeping() const;
  void WakeUp();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void ForgetDrawnPose();
  friend class PhysicsWorld;
  friend struct PhysicsWorldAccess;
  PhysicsWorld* world_ = nullptr;
  PhysicsBodyRecord* record_ = nullptr;
  Vector3 pendingForce_{0};     // mass * units/s^2
  Vector3 pendingAccel_{0};     // units/s^2
  Vector3 pendingDeltaV_{0};    // units/s (impulses already divided by mass at the step)
  Vector3 pendingImpulse_{0};   // mass * units/s
  bool hasPendingForce_ = false;
  bool hasMovePosition_ = false;
  bool hasMoveRotation_ = false;
  bool wakeRequested_ = false;
  Vector3 movePosition_{0};
  Quaternion moveRotation_{1, 0, 0, 0};
  // The pose before and after the last step, and the drawn pose between them.
  bool stepped_ = false;
  Vector3 stepFromPosition_{0}, stepToPosition_{0};
  Quaternion stepFromRotation_{1, 0, 0, 0}, stepToRotation_{1, 0, 0, 0};
  Transform::DrawnPose drawnPose_;
};
