#pragma once
// The rigid-body world of one game: bodies, colliders, triggers, contacts and
// ray casts. The frame loop calls Step(dt) once per fixed step, after
// FixedUpdate of all components; each Step is exactly one simulation step of
// `dt` seconds (the game changes the step length at run time for its
// slow-motion window, and every Step follows it).
//
// Inside Step, in this order:
//   1. read the scene: new layers, trigger flags, shapes, scales, moved
//      transforms (teleports), kinematic poses, velocities, forces and drag;
//   2. one simulation step (continuous collision keeps fast bodies out of
//      the ground);
//   3. write dynamic bodies' poses to their transforms;
//   4. find trigger overlaps at the new poses, plus the triggers a fast body
//      swept through during the step;
//   5. dispatch trigger enter/stay/exit, then collision enter/stay/exit, each
//      in the creation order of the two colliders. Handlers may change
//      layers, velocities, kinematic state, hide or destroy objects and
//      switch colliders off; such changes are read at the next step.
//
// Events go to every enabled component of both colliders' objects, and of
// the objects of their bodies when those differ; each call carries the other
// collider. A collider that is switched off or hidden while it overlaps or
// touches reports its exit at the next step; one that is destroyed reports
// nothing more. Two static colliders never meet, nor a kinematic body and a
// static solid.
//
// This header carries no simulation library types; see PhysicsWorld.cpp.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/FrameLoop.h"
#include "engine/MathTypes.h"
#include "physics/RaycastHit.h"

class Collider;
class Rigidbody;

class PhysicsWorld : public PhysicsStepper {
 public:
  /// A new world becomes the current one; the previous one is current again
  /// when this one is destroyed.
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// The world colliders and bodies join when they are enabled.
  static PhysicsWorld* current() { return current_; }
  static void SetCurrent(PhysicsWorld* world) { current_ = world; }

  /// One step of `dt` scaled seconds; dt <= 0 does nothing.
  void Step(float dt) override;
  /// Bodies with `interpolate` set are drawn `alpha` of the way through their last step.
  void InterpolateDrawnPoses(float alpha) override;

  /// World gravity, units/s^2; default (0, -9.81, 0).
  Vector3 gravity() const { return gravity_; }
  void SetGravity(const Vector3& g) { gravity_ = g; }

  /// Closest hit of a ray from `origin` along `direction` (any length, not
  /// zero) within `maxDistance`, against colliders whose object's layer is in
  /// `layerMask`; triggers count unless `hitTriggers` is false. Sees the
  /// poses of the last step (and colliders added since). A ray that starts
  /// inside a solid shape reports it at distance 0.
  bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t layerMask,
               RaycastHit& hit, bool hitTriggers = true) const;

  /// Counts for tests and the developer menu.
  int bodyCount() const;
  int colliderCount() const;
  /// The static colliders in the order the world reads them (the order they joined).
  std::vector<const Collider*> staticColliders() const;
  /// Steps taken since the world was made.
  uint64_t stepCount() const { return steps_; }
  /// Triangle-mesh collision shapes. A tree (the costly part) is built once
  /// per mesh version and kept while the mesh lives, so colliders on the
  /// same mesh, and those of the next scene load, reuse it; a mesh made
  /// afresh with exactly the triangles of a tree still held (by a collider,
  /// a live mesh, or a mesh freed by the reload under way) takes that tree.
  /// Colliders at the same scale share one shape over it. Trees of freed or
  /// changed meshes are dropped at the next step.
  struct MeshShapeStats {
    uint64_t treesBuilt = 0;   ///< since the world was made
    uint64_t shapesBuilt = 0;  ///< scaled shapes, since the world was made
    int treesKept = 0;         ///< in the cache now
    int meshesKnown = 0;       ///< meshes the cache holds an entry for now
  };
  MeshShapeStats meshShapeStats() const;
  /// For tests: a number that follows the broadphase pairs of the dynamics
  /// world, in their order, and where its broadphase next checks pairs for
  /// removal. Two worlds built and stepped alike have the same one exactly
  /// when the rigid-body library sees the same pairs. (The query world's
  /// answers are sorted before use; its pairs' order changes nothing.)
  uint64_t pairFingerprint() const;
  /// For tests: a static collider's broadphase searches (when it joins or
  /// moves) are left to the library itself instead of the world's own,
  /// cheaper form of them; the two must give the very same pairs. Off by default.
  static void UseLibrarySearches(bool on) { librarySearches_ = on; }
  static bool librarySearches() { return librarySearches_; }
  /// For a scene reload, once the old scene is gone: forgets the meshes it
  /// freed, so reloads with no step between them hold no more each time.
  /// Their trees stay held until the next step, for the new scene to take.
  void ForgetFreedMeshes();

  // Called by the components.
  void Register(Collider* c);
  /// `isTrigger` or the shape changed: read at the next step.
  void ColliderChanged(Collider* c);
  void Unregister(Collider* c, bool destroyed);
  void Register(Rigidbody* rb);
  void Unregister(Rigidbody* rb, bool destroyed);
  bool IsSleeping(const Rigidbody* rb) const;
  /// False once the world is destroyed (components keep a pointer to theirs).
  static bool IsLive(const PhysicsWorld* world);

  struct Impl;

 private:
  static inline PhysicsWorld* current_ = nullptr;
  static inline bool librarySearches_ = false;
  PhysicsWorld* previous_ = nullptr;
  std::unique_ptr<Impl> impl_;
  Vector3 gravity_{0, -9.81f, 0};
  uint64_t steps_ = 0;
};
