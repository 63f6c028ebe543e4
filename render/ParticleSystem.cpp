/*
 * Steps a particle effect on the CPU: live particles age and move, then new ones come from the
 * bursts and the steady rate while it plays. Update passes the frame time to Simulate, which, like
 * Play, makes particles through Emit; Emit reads the object's drawn pose once and adds them one by
 * one up to maxParticles. The cycle time and the carried fraction of a particle link one step to
 * the next. Enabling and disabling put the effect on the renderer's list and take it off.
 */
#include "render/ParticleSystem.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "render/RenderRegistry.h"

// Xorshift needs a state other than zero, which would repeat zero for ever. The top 24 bits over
// 2^24 give a value from 0 up to but not including 1.
float ParticleSystem::Random01() {
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  return static_cast<float>(rng_ >> 8) * (1.0f / 16777216.0f);
}

void ParticleSystem::Play() {
  if (playing_) return;
  playing_ = true;
  cycleTime_ = 0;
  emitCarry_ = 0;
  particles_.reserve(static_cast<size_t>(std::max(maxParticles, 0)));
  for (const Burst& b : bursts)
    if (b.time <= 0) Emit(b.count);
}

void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  if (clear) Clear();
}

void ParticleSystem::EmitOne(const Vector3& origin, const Quaternion& rotation) {
  if (static_cast<int>(particles_.size()) >= maxParticles) return;
  // A direction in the cone: uniform over the cap's solid angle.
  const float cosMax = std::cos(std::clamp(coneAngle, 0.0f, 180.0f) * gmath::kDeg2Rad);
  const float z = 1.0f - Random01() * (1.0f - cosMax);
  const float phi = Random01() * 6.2831853f;
  const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  const Vector3 dir = rotation * Vector3(r * std::cos(phi), r * std::sin(phi), z);
  Particle p;
  p.position = origin + dir * (shapeRadius * Random01());
  p.velocity = dir * startSpeed;
  p.lifetime = std::max(startLifetime, 1e-3f);
  particles_.push_back(p);
}

void ParticleSystem::Emit(int count) {
  if (count <= 0 || !gameObject()) return;
  particles_.reserve(static_cast<size_t>(std::max(maxParticles, 0)));
  const Vector3 origin = transform()->drawnPosition();
  const Quaternion rotation = transform()->drawnRotation();
  for (int i = 0; i < count; ++i) EmitOne(origin, rotation);
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0) return;
  // Age, move, and drop the dead (order does not matter for soft dots).
  const Vector3 gravity(0, -9.81f * gravityModifier * dt, 0);
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // The last particle fills the gap and `i` stays put, so the one moved in is still stepped
      // this time.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    p.velocity += gravity;
    p.position += p.velocity * dt;
    ++i;
  }
  if (!playing_) return;
  const float before = cycleTime_;
  cycleTime_ += dt;
  // `before` is excluded, so bursts at time 0, already fired by Play, do not fire twice.
  for (const Burst& b : bursts)
    if (b.time > before && b.time <= cycleTime_) Emit(b.count);
  // At 10 a second and steps of 0.016 s, 0.16 is added per step; the seventh reaches 1.12, emits
  // one and keeps 0.12.
  emitCarry_ += rateOverTime * dt;
  const int n = static_cast<int>(emitCarry_);
  emitCarry_ -= static_cast<float>(n);
  Emit(n);
  if (cycleTime_ >= duration) {
    if (looping && duration > 0) {
      cycleTime_ = std::fmod(cycleTime_, duration);
      for (const Burst& b : bursts)
        if (b.time <= cycleTime_) Emit(b.count);
    } else {
      playing_ = false;
    }
  }
}

float ParticleSystem::SizeOf(const Particle& p) const {
  const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
  return startSize * (1.0f + (endSizeMultiplier - 1.0f) * t);
}

Color ParticleSystem::ColorOf(const Particle& p) const {
  const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
  const Color m = gmath::LerpColor(Color::White(), endColor, t);
  return Color(startColor.r * m.r, startColor.g * m.g, startColor.b * m.b, startColor.a * m.a);
}

void ParticleSystem::Update() { Simulate(Time::deltaTime); }

void ParticleSystem::OnEnable() {
  RenderRegistry::Add(RenderRegistry::particleSystems, this);
  if (playOnAwake) {
    Clear();
    // Play returns at once while playing_ is set, so it is cleared to force the restart.
    playing_ = false;
    Play();
  }
}

void ParticleSystem::OnDisable() { RenderRegistry::Remove(RenderRegistry::particleSystems, this); }
