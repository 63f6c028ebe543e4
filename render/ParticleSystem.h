#pragma once
// A simple CPU particle effect. While playing it emits `rateOverTime`
// particles a second plus the bursts at their times into the effect's cycle
// of `duration` seconds (repeated while `looping`), from its object's
// position into a cone around the object's forward axis, in world space.
// Each particle lives startLifetime seconds, moves at startSpeed, falls with
// gravityModifier x 9.81, and goes from startSize x startColor to
// startSize x endSizeMultiplier, startColor x endColor over its life.
// Time is scaled game time. Particles are held in a buffer of maxParticles
// reserved once, so a playing effect does not allocate.
//
// Shown again (its object or the component), an effect with playOnAwake
// restarts from an empty state.
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/MathTypes.h"
#include "render/Material.h"

class ParticleSystem : public Component {
 public:
  struct Burst {
    float time = 0;  ///< seconds into the cycle
    int count = 10;
  };
  struct Particle {
    Vector3 position{0};
    Vector3 velocity{0};
    float age = 0;       ///< seconds
    float lifetime = 1;  ///< seconds
  };

  float duration = 5.0f;        ///< seconds of one cycle
  bool looping = true;
  bool playOnAwake = true;
  float startLifetime = 1.0f;   ///< seconds
  float startSpeed = 5.0f;      ///< world units per second
  float startSize = 0.5f;       ///< world units
  Color startColor = Color::White();
  float endSizeMultiplier = 1.0f;
  Color endColor{1, 1, 1, 0};   ///< multiplies startColor at the end of life
  float gravityModifier = 0.0f;
  float rateOverTime = 10.0f;   ///< particles per second
  std::vector<Burst> bursts;
  float coneAngle = 25.0f;      ///< degrees around forward; 180 = every way
  float shapeRadius = 0.0f;     ///< emission from a sphere of this radius
  int maxParticles = 500;
  /// Drawn with this unlit transparent material as round soft dots; none =
  /// plain alpha blending.
  MaterialPtr material;

  /// Starts (or resumes) emitting from the beginning of a cycle.
  void Play();
  /// Stops emitting; live particles finish their lives unless `clear`.
  void Stop(bool clear = false);
  /// Removes every live particle.
  void Clear() { particles_.clear(); }
  /// Emits `count` particles at once (even when stopped).
  void Emit(int count);
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return playing_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  /// Size and colour of a particle at its age.
  float SizeOf(const Particle& p) const;
  Color ColorOf(const Particle& p) const;
  /// Seconds into the current cycle.
  float cycleTime() const { return cycleTime_; }

  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { OnDisable(); }

  /// Advances the effect by `dt` seconds (Update uses the scaled frame time).
  void Simulate(float dt);

 private:
  float Random01();
  void EmitOne(const Vector3& origin, const Quaternion& rotation);
  std::vector<Particle> particles_;
  bool playing_ = false;
  float cycleTime_ = 0;
  float emitCarry_ = 0;
  uint32_t rng_ = 0x9E3779B9u;  // the effect's own draws leave the game's random sequence alone
};
