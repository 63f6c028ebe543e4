// The physics world on the rigid-body library.
//
// Sections:
//   1. conversions and records (what the world keeps per collider and body)
//   2. pair filters (layers, static/kinematic rules)
//   3. shapes (primitive shapes, shared triangle-mesh trees)
//   4. registration of colliders and bodies (with the broadphase searches
//      of static colliders)
//   5. the step: read the scene, simulate, write back
//   6. event dispatch
//   7. the step itself: overlaps, swept triggers, contacts, events
//   8. ray casts
// (Drawn poses of interpolated bodies sit with the step's read and write-back.)
//
// Two worlds are kept. The dynamics world holds the solid shapes and moves
// the bodies. The query world holds a proxy of every collider (triggers and
// solids) at its pose after the step: trigger overlaps are found there with
// real shapes and exact contact points, triggers can never push a body, and
// ray casts see every collider.
#include "physics/PhysicsWorld.h"

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "physics/Collider.h"
#include "physics/Collision.h"
#include "physics/MeshCollider.h"
#include "physics/Physics.h"
#include "physics/Rigidbody.h"

// ===================================================== 1. conversions, records

namespace {

inline btVector3 ToBt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
inline Vector3 FromBt(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }
inline btTransform Pose(const Vector3& p, const Quaternion& q) { return btTransform(ToBt(q), ToBt(p)); }

// Shapes never shrink below this (a character scaled to zero while it
// teleports must not give the solver a degenerate shape).
constexpr float kMinExtent = 1e-3f;
// Solid contacts count while the surfaces are this close (world units).
constexpr float kContactOffset = 0.01f;
// Motion classes kept in a collision object's user index.
constexpr int kStatic = 0, kKinematic = 1, kDynamic = 2;
// What a collision object's user pointer refers to (user index 3).
constexpr int kColliderObject = 0, kBodyObject = 1;

enum EventKind : uint8_t { kEnter = 0, kStay = 1, kExit = 2 };

int GroupOf(int layer) { return static_cast<int>(1u << (layer & 31)); }
int MaskOf(int layer) { return static_cast<int>(Physics::LayerCollisionMask(layer)); }

// Contact smoothing over the inner edges of triangle meshes, so a ball rolls
// over the terrain's triangles without bumping on their seams.
bool SmoothMeshContact(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int partId0, int index0,
                       const btCollisionObjectWrapper* w1, int partId1, int index1) {
  btAdjustInternalEdgeContacts(cp, w1, w0, partId1, index1);
  btAdjustInternalEdgeContacts(cp, w0, w1, partId0, index0);
  return true;
}

}  // namespace

/// A collision tree built from one set of triangles, with the scaled shapes
/// over it; shared by every collider on a mesh with these triangles. The
/// world's cache keeps it while a mesh that had them at its last build
/// lives unchanged (so a scene reload over shared scenery meshes builds no
/// tree); each collider using it keeps it alive too.
struct MeshShapeData {
  uint64_t hash = 0;  // of `vertices` and `indices`
  std::vector<float> vertices;
  std::vector<int> indices;
  std::unique_ptr<btTriangleIndexVertexArray> array;
  std::unique_ptr<btBvhTriangleMeshShape> tree;
  std::unique_ptr<btTriangleInfoMap> edges;
  /// One shape per collider scale seen; a collision object holds its shape
  /// by the record's shared pointer, so dropping one here never frees a
  /// shape in use.
  struct Scaled {
    Vector3 scale{1};
    std::shared_ptr<btCollisionShape> shape;
  };
  std::vector<Scaled> scaled;
};

// A static collider's record watches its transform: a move of the object or
// of one above it, or a new layer of its object, queues the record to be read
// at the next step.
struct PhysicsColliderRecord final : TransformWatcher {
  void OnTransformChanged() override;
  PhysicsWorld::Impl* world = nullptr;
  Collider* collider = nullptr;
  PhysicsBodyRecord* body = nullptr;
  bool trigger = false;
  int layer = 0;
  ColliderShape desc;
  Vector3 scale{1};
  // Declared before the shape so a scaled mesh shape goes before its tree.
  std::shared_ptr<MeshShapeData> mesh;
  // Null: nothing to collide with (bad mesh). Mesh shapes are shared with
  // other colliders through the world's cache; every other shape is this
  // record's own.
  std::shared_ptr<btCollisionShape> shape;
  bool convex = false;
  // Pose of the shape relative to the body (body colliders).
  btTransform local = btTransform::getIdentity();
  bool onBodyObject = true;
  Vector3 relPos{0};
  Quaternion relRot{1, 0, 0, 0};
  // World pose of the collider's object (static colliders).
  Vector3 objPos{0};
  Quaternion objRot{1, 0, 0, 0};
  std::unique_ptr<btRigidBody> solid;        // static solid in the dynamics world
  std::unique_ptr<btCollisionObject> query;  // proxy in the query world
  int solidIndex = -1;                       // child of the body's compound
  uint64_t filterVersion = 0;
  // A static collider that moved while no body was near: its query object
  // has the new pose, its broadphase box still the old one (see 5.).
  bool boundsStale = false;
  // Static colliders: place in the order they joined, and whether the record
  // waits in the world's list of those to read at the next step.
  uint64_t staticOrder = 0;
  bool queued = false;
  // A static collider's query object waits to join its world, at the place
  // `pendingSlot` of the world's list (see 4.).
  bool queryPending = false;
  size_t pendingSlot = 0;
  // The query object has a broadphase box but is not in its world's list of
  // objects (see 4.).
  bool queryUnlisted = false;
  // Places in the world's lists of records and of static colliders.
  size_t slot = 0, staticSlot = 0;
};

struct PhysicsBodyRecord {
  Rigidbody* rb = nullptr;
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btSphereShape> placeholder;  // a body with no solid collider
  std::vector<PhysicsColliderRecord*> colliders;
  std::vector<PhysicsColliderRecord*> solids;
  bool dirty = true;
  bool inWorld = false;
  bool kinematic = false;
  float mass = 1;
  uint32_t constraints = 0;
  Vector3 appliedGravity{NAN};
  int group = 0, mask = 0;
  float minExtent = 0.5f;
  Vector3 syncedPos{NAN};
  Quaternion syncedRot{1, 0, 0, 0};
  Vector3 pulledVelocity{0};
  Vector3 preVelocity{0};
  btTransform sweepStart = btTransform::getIdentity();
};

namespace {

struct Pair {
  Collider* a;
  Collider* b;
  uint64_t sa, sb;
  bool operator<(const Pair& o) const { return sa != o.sa ? sa < o.sa : sb < o.sb; }
  bool operator==(const Pair& o) const { return sa == o.sa && sb == o.sb; }
};

Pair MakePair(Collider* x, Collider* y) {
  if (x->serial() > y->serial()) std::swap(x, y);
  return Pair{x, y, x->serial(), y->serial()};
}

struct ContactPair {
  Pair pair;
  Vector3 velA{0}, velB{0};
  int count = 0;
  ContactPoint points[Collision::kMaxContacts];  // normals point towards a
  bool operator<(const ContactPair& o) const { return pair < o.pair; }
};

struct Event {
  Collider* a = nullptr;
  Collider* b = nullptr;
  Rigidbody* rbA = nullptr;
  Rigidbody* rbB = nullptr;
  uint64_t sa = 0, sb = 0;
  EventKind kind = kStay;
  bool collision = false;
  int contact = -1;  // index into the step's contact pairs
};

PhysicsColliderRecord* RecordOf(const btCollisionObject* o) {
  return static_cast<PhysicsColliderRecord*>(o->getUserPointer());
}

}  // namespace

// ============================================================ 2. pair filters

namespace {

bool LayersMeet(const btBroadphaseProxy* a, const btBroadphaseProxy* b) {
  return (a->m_collisionFilterGroup & b->m_collisionFilterMask) != 0 &&
         (b->m_collisionFilterGroup & a->m_collisionFilterMask) != 0;
}

// Solid contacts: layers meet and at least one side is a dynamic body.
struct DynamicsFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    if (!LayersMeet(a, b)) return false;
    const auto* oa = static_cast<const btCollisionObject*>(a->m_clientObject);
    const auto* ob = static_cast<const btCollisionObject*>(b->m_clientObject);
    return std::max(oa->getUserIndex(), ob->getUserIndex()) == kDynamic;
  }
};

// Trigger overlaps: layers meet, one side is a trigger, one side belongs to
// a body, and the two are not parts of the same body.
struct QueryFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    if (!LayersMeet(a, b)) return false;
    const PhysicsColliderRecord* ra = RecordOf(static_cast<const btCollisionObject*>(a->m_clientObject));
    const PhysicsColliderRecord* rb = RecordOf(static_cast<const btCollisionObject*>(b->m_clientObject));
    if (!ra->trigger && !rb->trigger) return false;
    if (!ra->body && !rb->body) return false;
    return ra->body != rb->body;
  }
};

}  // namespace

// ================================================================= the impl

struct PhysicsWorld::Impl {
  DynamicsFilter dynFilter;
  QueryFilter queryFilter;
  btDefaultCollisionConfiguration dynConfig;
  btCollisionDispatcher dynDispatcher{&dynConfig};
  btDbvtBroadphase dynBroadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld dyn{&dynDispatcher, &dynBroadphase, &solver, &dynConfig};

  btDefaultCollisionConfiguration queryConfig;
  btCollisionDispatcher queryDispatcher{&queryConfig};
  btDbvtBroadphase queryBroadphase;
  btCollisionWorld query{&queryDispatcher, &queryBroadphase, &queryConfig};

  // Every registered collider, and the static ones, in the order they
  // joined. A collider that leaves leaves an empty place (closing it at once
  // would shift the rest, so tearing down a scene would take time growing
  // with the square of its colliders); the places close in one pass that
  // keeps the order, once half the list is empty or at the next step.
  std::vector<std::unique_ptr<PhysicsColliderRecord>> records;
  std::vector<PhysicsColliderRecord*> statics;
  size_t vacant = 0;  // empty places in `records`
  // Static colliders whose transform, layer, shape or trigger flag changed
  // since the last step; the others are not read at all. Changes that may
  // touch any of them (the layer matrix, a colliding mesh) read them all.
  std::vector<PhysicsColliderRecord*> changedStatics, scratchStatics;
  uint64_t nextStaticOrder = 0;
  uint64_t seenMatrixVersion = 0, seenMeshChanges = 0;
  std::vector<std::unique_ptr<PhysicsBodyRecord>> bodies;
  // The tree of each mesh at the version it was last read (the weak
  // pointer tells a live mesh from a freed one that left its address to a
  // new mesh).
  struct MeshEntry {
    std::weak_ptr<Mesh> source;
    uint64_t version = 0;
    std::shared_ptr<MeshShapeData> data;
  };
  std::unordered_map<const Mesh*, MeshEntry> meshes;
  // Every tree alive, by the hash of its triangles: a mesh built afresh
  // with the triangles of one in use (or of one just freed by a reload,
  // before the next step) takes its tree.
  std::unordered_multimap<uint64_t, std::weak_ptr<MeshShapeData>> trees;
  bool meshesToPrune = false;  // a mesh was read or a mesh collider left
  // Trees of the meshes the scene reload under way freed, held until the
  // next step so the scene being built can take them again.
  std::vector<std::shared_ptr<MeshShapeData>> carried;
  PhysicsWorld::MeshShapeStats meshStats;

  // Overlaps and contacts of the last step, sorted by pair.
  std::vector<Pair> triggers, newTriggers, swept, lastSwept;
  std::vector<ContactPair> contacts, newContacts;
  std::vector<Event> events, pendingExits;
  bool dispatching = false;
  uint64_t matrixVersion = 0;
  ColliderShape scratchDesc;
  std::vector<Collider*> scratchColliders;
  // Moving static colliders whose broadphase boxes wait for a body to come
  // near, and the boxes (min, max pairs) bodies may reach in this step.
  std::vector<PhysicsColliderRecord*> staleBounds;
  std::vector<btVector3> reach;
  bool reachKnown = false;
  // The body proxies a static collider's box met in a broadphase search,
  // and the search's stack (see 4.).
  std::vector<btDbvtProxy*> met;
  std::vector<const btDbvtNode*> searchStack;
  // Static query objects waiting to join the query world, and their boxes as
  // they join (see 4.).
  std::vector<PhysicsColliderRecord*> pendingQuery;
  struct Placed {
    btVector3 centre;
    uint64_t order;
    btDbvtProxy* proxy;
  };
  std::vector<Placed> placed;

  Impl() {
    dyn.setForceUpdateAllAabbs(false);
    query.setForceUpdateAllAabbs(false);
    dynBroadphase.getOverlappingPairCache()->setOverlapFilterCallback(&dynFilter);
    queryBroadphase.getOverlappingPairCache()->setOverlapFilterCallback(&queryFilter);
    dyn.getDispatchInfo().m_allowedCcdPenetration = 0.01f;
  }
};

void PhysicsColliderRecord::OnTransformChanged() {
  if (body || queued || !world) return;
  queued = true;
  world->changedStatics.push_back(this);
}

// ================================================================ 3. shapes

namespace {

float MaxAbs(const Vector3& v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }

// An FNV-style step per 8 bytes (a last 4 bytes count as one more step).
// Only a key for finding trees: a tree found by it is compared in full.
uint64_t HashWords(const void* data, size_t bytes, uint64_t h) {
  const auto* p = static_cast<const unsigned char*>(data);
  size_t i = 0;
  for (; i + 8 <= bytes; i += 8) {
    uint64_t word;
    std::memcpy(&word, p + i, 8);
    h = (h ^ word) * 0x100000001b3ull;
  }
  if (i + 4 <= bytes) {
    uint32_t word;
    std::memcpy(&word, p + i, 4);
    h = (h ^ word) * 0x100000001b3ull;
  }
  return h ^ (h >> 29);
}

// The collision tree of the mesh's current triangles: the one it had, one
// with the very same triangles, or a new one. Null for a mesh that cannot
// make one (logged).
std::shared_ptr<MeshShapeData> BuildMesh(PhysicsWorld::Impl& w, const MeshPtr& mesh) {
  if (!mesh) return nullptr;
  const auto found = w.meshes.find(mesh.get());
  if (found != w.meshes.end() && found->second.version == mesh->version() && found->second.source.lock() == mesh)
    return found->second.data;
  const size_t nv = mesh->vertices.size();
  const size_t ni = mesh->triangles.size();
  if (nv < 3 || ni < 3 || ni % 3 != 0) {
    Log::Error("Mesh collider: the mesh has {} vertices and {} indices; it needs whole triangles. No collision shape.",
               nv, ni);
    return nullptr;
  }
  // The tree's copies hold the very bytes of the mesh's corners and indices.
  static_assert(sizeof(Vector3) == 3 * sizeof(float) && sizeof(int) == sizeof(uint32_t));
  for (const Vector3& v : mesh->vertices) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
      Log::Error("Mesh collider: the mesh has a vertex that is not a finite number. No collision shape.");
      return nullptr;
    }
  }
  for (uint32_t i : mesh->triangles) {
    if (i >= nv) {
      Log::Error("Mesh collider: triangle index {} is outside the {} vertices. No collision shape.", i, nv);
      return nullptr;
    }
  }
  const size_t vertexBytes = nv * sizeof(Vector3), indexBytes = ni * sizeof(int);
  uint64_t hash = HashWords(mesh->vertices.data(), vertexBytes, 0xcbf29ce484222325ull);
  hash = HashWords(mesh->triangles.data(), indexBytes, hash ^ nv);
  w.meshesToPrune = true;

  // Colliders still on an older version's tree keep it until they rebuild.
  auto remember = [&](std::shared_ptr<MeshShapeData> d) {
    w.meshes[mesh.get()] = PhysicsWorld::Impl::MeshEntry{mesh, mesh->version(), d};
    return d;
  };
  // Same hash, then the very same numbers bit for bit.
  for (auto [it, last] = w.trees.equal_range(hash); it != last; ++it)
    if (std::shared_ptr<MeshShapeData> d = it->second.lock())
      if (d->vertices.size() == 3 * nv && d->indices.size() == ni &&
          std::memcmp(d->vertices.data(), mesh->vertices.data(), vertexBytes) == 0 &&
          std::memcmp(d->indices.data(), mesh->triangles.data(), indexBytes) == 0)
        return remember(std::move(d));

  auto d = std::make_shared<MeshShapeData>();
  d->hash = hash;
  d->vertices.resize(3 * nv);
  std::memcpy(d->vertices.data(), mesh->vertices.data(), vertexBytes);
  d->indices.resize(ni);
  std::memcpy(d->indices.data(), mesh->triangles.data(), indexBytes);
  d->array = std::make_unique<btTriangleIndexVertexArray>(static_cast<int>(ni / 3), d->indices.data(),
                                                          static_cast<int>(3 * sizeof(int)), static_cast<int>(nv),
                                                          d->vertices.data(), static_cast<int>(3 * sizeof(float)));
  d->tree = std::make_unique<btBvhTriangleMeshShape>(d->array.get(), true, true);
  d->edges = std::make_unique<btTriangleInfoMap>();
  btGenerateInternalEdgeInfo(d->tree.get(), d->edges.get());
  w.trees.emplace(hash, d);
  ++w.meshStats.treesBuilt;
  return remember(std::move(d));
}

// The shape over `d`'s tree at `scale`, shared by the colliders at that scale.
std::shared_ptr<btCollisionShape> ScaledMeshShape(PhysicsWorld::Impl& w, MeshShapeData& d, const Vector3& scale) {
  for (const MeshShapeData::Scaled& s : d.scaled)
    if (s.scale == scale) return s.shape;
  // A collider whose scale keeps changing must not pile up shapes: past a
  // few, those no collider holds any more go.
  if (d.scaled.size() >= 8)
    d.scaled.erase(std::remove_if(d.scaled.begin(), d.scaled.end(), [](const auto& s) { return s.shape.use_count() == 1; }),
                   d.scaled.end());
  auto shape = std::make_shared<btScaledBvhTriangleMeshShape>(d.tree.get(), ToBt(scale));
  d.scaled.push_back({scale, shape});
  ++w.meshStats.shapesBuilt;
  return shape;
}

// Drops the cached trees of meshes that were freed or changed since, and
// the index entries of trees that are gone. Colliders still on such a tree
// hold it themselves.
// Forgets the meshes that are gone or changed; with `carry` their trees are
// held (until the next prune) instead of let go.
void PruneMeshes(PhysicsWorld::Impl& w, bool carry = false) {
  w.meshesToPrune = false;
  w.carried.clear();
  for (auto it = w.meshes.begin(); it != w.meshes.end();) {
    const MeshPtr m = it->second.source.lock();
    if (!m || m->version() != it->second.version) {
      if (carry && it->second.data) w.carried.push_back(std::move(it->second.data));
      it = w.meshes.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = w.trees.begin(); it != w.trees.end();) {
    if (it->second.expired()) it = w.trees.erase(it);
    else ++it;
  }
}

// Builds the shape for the record's description at its scale.
void BuildShape(PhysicsWorld::Impl& w, PhysicsColliderRecord& r) {
  r.shape.reset();
  r.mesh.reset();
  r.convex = true;
  const Vector3 s = glm::abs(r.scale);
  const ColliderShape& d = r.desc;
  switch (d.kind) {
    case ColliderShape::Kind::Box: {
      const Vector3 he = glm::max(glm::abs(d.size) * s * 0.5f, Vector3(kMinExtent));
      auto box = std::make_unique<btBoxShape>(ToBt(he));
      box->setMargin(std::min(0.04f, 0.2f * std::min({he.x, he.y, he.z})));
      r.shape = std::move(box);
      break;
    }
    case ColliderShape::Kind::Sphere:
      r.shape = std::make_unique<btSphereShape>(std::max(std::fabs(d.radius) * MaxAbs(s), kMinExtent));
      break;
    case ColliderShape::Kind::Capsule: {
      const int a = d.direction;
      const float radial = std::max(s[(a + 1) % 3], s[(a + 2) % 3]);
      const float radius = std::max(std::fabs(d.radius) * radial, kMinExtent);
      const float height = std::max(std::fabs(d.height) * s[a], 2 * radius);
      const float cyl = height - 2 * radius;
      if (a == 0) r.shape = std::make_unique<btCapsuleShapeX>(radius, cyl);
      else if (a == 2) r.shape = std::make_unique<btCapsuleShapeZ>(radius, cyl);
      else r.shape = std::make_unique<btCapsuleShape>(radius, cyl);
      break;
    }
    case ColliderShape::Kind::Mesh: {
      r.convex = false;
      r.mesh = BuildMesh(w, static_cast<MeshCollider*>(r.collider)->sharedMesh);
      if (!r.mesh) break;
      Vector3 sc = r.scale;
      for (int i = 0; i < 3; ++i)
        if (std::fabs(sc[i]) < kMinExtent) sc[i] = sc[i] < 0 ? -kMinExtent : kMinExtent;
      r.shape = ScaledMeshShape(w, *r.mesh, sc);
      break;
    }
  }
}

// Pose of the collider's shape in world space from its object's pose.
btTransform ShapeWorldPose(const PhysicsColliderRecord& r, const Vector3& objPos, const Quaternion& objRot) {
  return Pose(objPos + objRot * (r.desc.center * r.scale), objRot);
}

}  // namespace

// ======================================================= 4. registration

namespace {
std::vector<PhysicsWorld*>& LiveWorlds() {
  static std::vector<PhysicsWorld*> worlds;
  return worlds;
}
template <class T>
void EraseValue(std::vector<T>& v, const T& x) {
  v.erase(std::remove(v.begin(), v.end(), x), v.end());
}
void RemoveObjects(PhysicsWorld::Impl& w, PhysicsColliderRecord& r);

void CloseVacantPlaces(PhysicsWorld::Impl& w) {
  if (w.vacant == 0) return;
  size_t n = 0;
  for (size_t i = 0; i < w.records.size(); ++i) {
    if (!w.records[i]) continue;
    if (i != n) w.records[n] = std::move(w.records[i]);
    w.records[n]->slot = n;
    ++n;
  }
  w.records.resize(n);
  n = 0;
  for (PhysicsColliderRecord* r : w.statics) {
    if (!r) continue;
    r->staticSlot = n;
    w.statics[n++] = r;
  }
  w.statics.resize(n);
  w.vacant = 0;
}
}  // namespace

bool PhysicsWorld::IsLive(const PhysicsWorld* world) {
  for (PhysicsWorld* w : LiveWorlds())
    if (w == world) return true;
  return false;
}


PhysicsWorld::PhysicsWorld() : previous_(current_), impl_(std::make_unique<Impl>()) {
  current_ = this;
  LiveWorlds().push_back(this);
  gContactAddedCallback = SmoothMeshContact;
}

PhysicsWorld::~PhysicsWorld() {
  Impl& w = *impl_;
  for (auto& b : w.bodies) {
    if (b->inWorld) w.dyn.removeRigidBody(b->body.get());
    b->inWorld = false;
    b->rb->record_ = nullptr;
  }
  for (auto& r : w.records) {
    if (!r) continue;
    RemoveObjects(w, *r);
    r->collider->record_ = nullptr;
    r->collider->attached_ = nullptr;
  }
  w.records.clear();
  w.bodies.clear();
  EraseValue(LiveWorlds(), this);
  if (current_ == this) current_ = previous_;
}

void PhysicsWorld::ForgetFreedMeshes() {
  CloseVacantPlaces(*impl_);
  PruneMeshes(*impl_, true);
}

int PhysicsWorld::bodyCount() const { return static_cast<int>(impl_->bodies.size()); }
int PhysicsWorld::colliderCount() const { return static_cast<int>(impl_->records.size() - impl_->vacant); }
std::vector<const Collider*> PhysicsWorld::staticColliders() const {
  std::vector<const Collider*> out;
  for (const PhysicsColliderRecord* r : impl_->statics)
    if (r) out.push_back(r->collider);
  return out;
}
uint64_t PhysicsWorld::pairFingerprint() const {
  uint64_t h = 0xcbf29ce484222325ull;
  auto mix = [&h](uint64_t v) { h = (h ^ v) * 0x100000001b3ull; };
  const btDbvtBroadphase& bp = impl_->dynBroadphase;
  const btBroadphasePairArray& pairs = bp.m_paircache->getOverlappingPairArray();
  mix(static_cast<uint64_t>(pairs.size()));
  for (int i = 0; i < pairs.size(); ++i)
    mix(static_cast<uint64_t>(pairs[i].m_pProxy0->m_uniqueId) << 32 | static_cast<uint32_t>(pairs[i].m_pProxy1->m_uniqueId));
  mix(static_cast<uint64_t>(bp.m_cid));
  return h;
}

PhysicsWorld::MeshShapeStats PhysicsWorld::meshShapeStats() const {
  MeshShapeStats s = impl_->meshStats;
  for (const auto& [hash, tree] : impl_->trees) s.treesKept += !tree.expired();
  s.meshesKnown = static_cast<int>(impl_->meshes.size());
  return s;
}

namespace {

void RemoveObjects(PhysicsWorld::Impl& w, PhysicsColliderRecord& r) {
  if (r.queued) {
    EraseValue(w.changedStatics, &r);
    r.queued = false;
  }
  if (r.boundsStale) {
    EraseValue(w.staleBounds, &r);
    r.boundsStale = false;
  }
  if (r.solid) {
    w.dyn.removeRigidBody(r.solid.get());
    r.solid.reset();
  }
  if (r.queryPending) {
    PhysicsColliderRecord* last = w.pendingQuery.back();
    w.pendingQuery[r.pendingSlot] = last;
    last->pendingSlot = r.pendingSlot;
    w.pendingQuery.pop_back();
    r.queryPending = false;
    r.query.reset();
  }
  if (r.query && r.queryUnlisted) {
    if (btBroadphaseProxy* p = r.query->getBroadphaseHandle()) {
      w.queryBroadphase.getOverlappingPairCache()->cleanProxyFromPairs(p, &w.queryDispatcher);
      w.queryBroadphase.destroyProxy(p, &w.queryDispatcher);
      r.query->setBroadphaseHandle(nullptr);
    }
    r.queryUnlisted = false;
    r.query.reset();
  }
  if (r.query) {
    w.query.removeCollisionObject(r.query.get());
    r.query.reset();
  }
}

// The collider's object pose relative to its body's object.
void ReadRelativePose(PhysicsColliderRecord& r, const Transform& bodyT) {
  const Transform* t = r.collider->transform();
  r.onBodyObject = t == &bodyT;
  if (r.onBodyObject) {
    r.relPos = Vector3(0);
    r.relRot = Quaternion(1, 0, 0, 0);
  } else {
    const Quaternion inv = glm::inverse(bodyT.rotation());
    r.relPos = inv * (t->position() - bodyT.position());
    r.relRot = glm::normalize(inv * t->rotation());
  }
}

void UpdateLocal(PhysicsColliderRecord& r) {
  r.local = Pose(r.relPos + r.relRot * (r.desc.center * r.scale), r.relRot);
}

// ---- Broadphase searches of static colliders
//
// When a box joins a broadphase or its box moves, the library searches both
// of the broadphase's trees for every box it meets, offers each meeting to
// the pair filter and counts it. A static collider's box can pair only with a
// body's (the filters turn down every pair of two static ones), yet a scene
// load joins thousands of static boxes lying on thousands of others, so those
// searches were most of a reload. For a static collider the world lets the
// library join or move the box without its search, then does all that the
// search would have changed, in the same order:
//   - each body box it meets is offered to the pair cache, in the order the
//     search meets them: the tree it searches first (the dynamic tree on a
//     join, the fixed tree on a move), and within a tree a node's second
//     child before its first;
//   - the count of meetings, which the library reads at its next pair pass
//     (how many pairs it checks for removal: all of them once the count
//     reaches their number), is raised for the static boxes met only while it
//     is below the number of pairs; past it, a larger count changes nothing
//     up to that pass (every new pair raises both alike).
// So the pair cache, and with it the simulation, is the very same as with the
// library's own search.

bool IsBodySide(const btCollisionObject* o, const btCollisionWorld& world, const PhysicsWorld::Impl& w) {
  if (&world == &w.dyn) return o->getUserIndex3() == kBodyObject;
  return RecordOf(o)->body != nullptr;
}

int Depth(const btDbvtNode* n) {
  int d = 0;
  for (; n->parent; n = n->parent) ++d;
  return d;
}

// Whether a search of one tree meets leaf `a` before leaf `b` (its stack
// takes a node's second child before its first).
bool MetBefore(const btDbvtNode* a, const btDbvtNode* b) {
  int da = Depth(a), db = Depth(b);
  for (; da > db; --da) a = a->parent;
  for (; db > da; --db) b = b->parent;
  if (a == b) return false;
  while (a->parent != b->parent) {
    a = a->parent;
    b = b->parent;
  }
  return a->parent->childs[1] == a;
}

// What the library's search for `p`'s box (a static collider's, just joined
// or just moved) would have done; see above.
void SearchForStatic(PhysicsWorld::Impl& w, const btCollisionWorld& world, btDbvtBroadphase& bp, btDbvtProxy* p,
                     bool joined) {
  const btDbvtVolume& box = p->leaf->volume;
  std::vector<btDbvtProxy*>& met = w.met;
  met.clear();
  const bool queryWorld = &world == &w.query;
  for (const auto& b : w.bodies) {
    if (!queryWorld) {
      if (!b->inWorld) continue;
      auto* m = static_cast<btDbvtProxy*>(b->body->getBroadphaseHandle());
      if (m && Intersect(m->leaf->volume, box)) met.push_back(m);
      continue;
    }
    for (const PhysicsColliderRecord* r : b->colliders) {
      if (!r->query) continue;
      auto* m = static_cast<btDbvtProxy*>(r->query->getBroadphaseHandle());
      if (m && Intersect(m->leaf->volume, box)) met.push_back(m);
    }
  }
  if (met.size() > 1) {
    // The tree searched first: the dynamic one on a join, the fixed one on a move.
    const int firstTree = joined ? btDbvtBroadphase::DYNAMIC_SET : btDbvtBroadphase::FIXED_SET;
    auto rank = [&](const btDbvtProxy* m) {
      const int tree = m->stage == btDbvtBroadphase::STAGECOUNT ? btDbvtBroadphase::FIXED_SET : btDbvtBroadphase::DYNAMIC_SET;
      return tree == firstTree ? 0 : 1;
    };
    std::sort(met.begin(), met.end(), [&](const btDbvtProxy* x, const btDbvtProxy* y) {
      const int rx = rank(x), ry = rank(y);
      return rx != ry ? rx < ry : MetBefore(x->leaf, y->leaf);
    });
  }
  for (btDbvtProxy* m : met) {
    bp.m_paircache->addOverlappingPair(m, p);
    ++bp.m_newpairs;
  }
  // The static boxes met, counted only while the count is below the pairs.
  const int pairs = bp.m_paircache->getNumOverlappingPairs();
  std::vector<const btDbvtNode*>& stack = w.searchStack;
  for (int tree = 0; tree < 2 && bp.m_newpairs < pairs; ++tree) {
    if (!bp.m_sets[tree].m_root) continue;
    stack.clear();
    stack.push_back(bp.m_sets[tree].m_root);
    while (!stack.empty() && bp.m_newpairs < pairs) {
      const btDbvtNode* n = stack.back();
      stack.pop_back();
      if (!Intersect(n->volume, box)) continue;
      if (n->isinternal()) {
        stack.push_back(n->childs[0]);
        stack.push_back(n->childs[1]);
      } else if (n != p->leaf) {
        const auto* o = static_cast<const btCollisionObject*>(static_cast<const btDbvtProxy*>(n->data)->m_clientObject);
        if (!IsBodySide(o, world, w)) ++bp.m_newpairs;
      }
    }
  }
}

// Adds a static collider's object to a world (`add` does it) with the
// search done as above.
template <class Add>
void JoinStatic(PhysicsWorld::Impl& w, btCollisionWorld& world, btDbvtBroadphase& bp, btCollisionObject* o, Add&& add) {
  if (PhysicsWorld::librarySearches()) return add();
  const bool deferred = bp.m_deferedcollide;
  bp.m_deferedcollide = true;
  add();
  bp.m_deferedcollide = deferred;
  if (!deferred) SearchForStatic(w, world, bp, static_cast<btDbvtProxy*>(o->getBroadphaseHandle()), true);
}

// Brings a static collider's broadphase box to its object's pose, with the
// search done as above when the library would search (the box left the
// room its tree leaf had, or left the fixed tree).
void MoveStatic(PhysicsWorld::Impl& w, btCollisionWorld& world, btDbvtBroadphase& bp, btCollisionObject* o) {
  auto* p = static_cast<btDbvtProxy*>(o->getBroadphaseHandle());
  if (!p) return;
  if (PhysicsWorld::librarySearches()) return world.updateSingleAabb(o);
  const int stage = p->stage;
  const unsigned done = bp.m_updates_done;
  const bool deferred = bp.m_deferedcollide;
  bp.m_deferedcollide = true;
  world.updateSingleAabb(o);
  bp.m_deferedcollide = deferred;
  const bool searched = bp.m_updates_done != done || (stage == btDbvtBroadphase::STAGECOUNT && p->stage != stage);
  if (searched && !deferred) SearchForStatic(w, world, bp, p, false);
}

// ---- Static colliders joining the query world
//
// The query world answers rays, sweeps and trigger overlaps, and every answer
// is sorted before use, so the shape of its trees changes no result, only
// what a search costs. A scene load joins its static colliders one after the
// other along the course, and a tree grown a box at a time in that order grows
// a long spine that every later join walks down (a load's thousand boxes came
// out 75 deep on average, and those walks were a third of a reload). So a
// static collider's query object waits, and the waiting ones join together
// before the world is next asked (a step or a ray), at their poses of then:
// they are built into a balanced tree of their own (split at the middle box
// along the longest side, again and again), which hangs under the root of the
// tree of boxes at rest, where the library would have moved them one by one
// two steps later. Their broadphase boxes are made here, as the library makes
// them, and the objects stay out of the world's list of objects: the library
// walks that list every step only to re-bound moving objects, and the world
// re-bounds a static collider itself when it moves. The dynamics world is left
// as it was: its pair order feeds the solver.

btDbvtNode* NewNode(btDbvtNode* parent) {
  // Freed by the library like its own nodes.
  auto* node = new (btAlignedAlloc(sizeof(btDbvtNode), 16)) btDbvtNode();
  node->parent = parent;
  node->childs[0] = node->childs[1] = nullptr;
  return node;
}

// A balanced tree over the proxies of [first, last), each proxy's leaf its
// own box.
btDbvtNode* BuildTree(PhysicsWorld::Impl::Placed* first, PhysicsWorld::Impl::Placed* last, btDbvtNode* parent) {
  btDbvtNode* node = NewNode(parent);
  if (last - first == 1) {
    btDbvtProxy* p = first->proxy;
    node->volume = btDbvtVolume::FromMM(p->m_aabbMin, p->m_aabbMax);
    node->data = p;
    node->childs[1] = nullptr;  // a leaf
    p->leaf = node;
    return node;
  }
  btVector3 lo = first->centre, hi = first->centre;
  for (auto* i = first + 1; i != last; ++i) {
    lo.setMin(i->centre);
    hi.setMax(i->centre);
  }
  const int axis = (hi - lo).maxAxis();
  auto* middle = first + (last - first) / 2;
  std::nth_element(first, middle, last, [axis](const auto& x, const auto& y) {
    return x.centre[axis] != y.centre[axis] ? x.centre[axis] < y.centre[axis] : x.order < y.order;
  });
  node->childs[0] = BuildTree(first, middle, node);
  node->childs[1] = BuildTree(middle, last, node);
  Merge(node->childs[0]->volume, node->childs[1]->volume, node->volume);
  return node;
}

void JoinPendingQueryObjects(PhysicsWorld::Impl& w) {
  if (w.pendingQuery.empty()) return;
  btDbvtBroadphase& bp = w.queryBroadphase;
  w.placed.clear();
  for (PhysicsColliderRecord* r : w.pendingQuery) {
    r->queryPending = false;
    r->queryUnlisted = true;
    btCollisionObject* o = r->query.get();
    btVector3 mn, mx;
    o->getCollisionShape()->getAabb(o->getWorldTransform(), mn, mx);
    // The library's own proxy (it frees it so), in the resting list.
    auto* p = new (btAlignedAlloc(sizeof(btDbvtProxy), 16)) btDbvtProxy(mn, mx, o, GroupOf(r->layer), MaskOf(r->layer));
    p->m_uniqueId = ++bp.m_gid;
    p->stage = btDbvtBroadphase::STAGECOUNT;
    btDbvtProxy*& resting = bp.m_stageRoots[btDbvtBroadphase::STAGECOUNT];
    p->links[1] = resting;
    if (resting) resting->links[0] = p;
    resting = p;
    o->setBroadphaseHandle(p);
    w.placed.push_back({(mn + mx) * 0.5f, r->staticOrder, p});
  }
  w.pendingQuery.clear();
  btDbvt& tree = bp.m_sets[btDbvtBroadphase::FIXED_SET];
  btDbvtNode* batch = BuildTree(w.placed.data(), w.placed.data() + w.placed.size(), nullptr);
  if (!tree.m_root) {
    tree.m_root = batch;
  } else {
    btDbvtNode* root = NewNode(nullptr);
    root->childs[0] = tree.m_root;
    root->childs[1] = batch;
    Merge(tree.m_root->volume, batch->volume, root->volume);
    tree.m_root->parent = batch->parent = root;
    tree.m_root = root;
  }
  tree.m_leaves += static_cast<int>(w.placed.size());
  if (bp.m_deferedcollide) return;
  for (const auto& placed : w.placed) SearchForStatic(w, w.query, bp, placed.proxy, true);
}

// (Re)creates the record's collision objects from its shape, layer and trigger flag.
void CreateObjects(PhysicsWorld::Impl& w, PhysicsColliderRecord& r) {
  RemoveObjects(w, r);
  if (!r.shape) return;
  const int group = GroupOf(r.layer), mask = MaskOf(r.layer);
  btTransform pose = r.body ? r.body->body->getWorldTransform() * r.local : ShapeWorldPose(r, r.objPos, r.objRot);
  if (r.body && !r.body->inWorld) {
    const Transform* bt = r.body->rb->transform();
    pose = Pose(bt->position(), bt->rotation()) * r.local;
  }

  r.query = std::make_unique<btCollisionObject>();
  r.query->setCollisionShape(r.shape.get());
  r.query->setWorldTransform(pose);
  r.query->setUserPointer(&r);
  r.query->setUserIndex(r.body ? kDynamic : kStatic);
  r.query->setUserIndex2(r.trigger ? 1 : 0);
  r.query->setUserIndex3(kColliderObject);
  r.query->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE |
                             (r.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT));
  // Static proxies are left out of the per-step bounding-box update; the
  // world updates one only when its collider moves.
  r.query->forceActivationState(r.body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  if (r.body) {
    w.query.addCollisionObject(r.query.get(), group, mask);
  } else if (PhysicsWorld::librarySearches()) {
    JoinStatic(w, w.query, w.queryBroadphase, r.query.get(), [&] { w.query.addCollisionObject(r.query.get(), group, mask); });
  } else {
    r.queryPending = true;
    r.pendingSlot = w.pendingQuery.size();
    w.pendingQuery.push_back(&r);
  }

  if (!r.body && !r.trigger) {
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, r.shape.get());
    info.m_friction = 0.6f;
    info.m_rollingFriction = 0.0f;
    r.solid = std::make_unique<btRigidBody>(info);
    r.solid->setWorldTransform(pose);
    r.solid->setUserPointer(&r);
    r.solid->setUserIndex(kStatic);
    r.solid->setUserIndex3(kColliderObject);
    int flags = r.solid->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT;
    if (r.mesh) flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    r.solid->setCollisionFlags(flags);
    JoinStatic(w, w.dyn, w.dynBroadphase, r.solid.get(), [&] { w.dyn.addRigidBody(r.solid.get(), group, mask); });
  }
  r.filterVersion = Physics::layerMatrixVersion();
}

// Moving static colliders (the spinning disc) are re-bounded in the query
// world only while a body may reach them. Far from every body their boxes
// could only meet other static colliders, which never pair, so re-bounding
// them every step (a search of the static tree each time) buys nothing;
// their objects always hold the true pose, and a ray cast first re-bounds
// any whose box it might cross. The query world's overlaps are sorted before
// use, so when its pairs are found does not matter; the dynamics world's
// pair order feeds the solver, so its boxes follow every move as before.
void Rebound(PhysicsWorld::Impl& w, PhysicsColliderRecord& r) {
  if (r.query) MoveStatic(w, w.query, w.queryBroadphase, r.query.get());
  if (r.boundsStale) {
    EraseValue(w.staleBounds, &r);
    r.boundsStale = false;
  }
}

bool Overlaps(const btVector3& aMin, const btVector3& aMax, const btVector3& bMin, const btVector3& bMax) {
  return TestAabbAgainstAabb2(aMin, aMax, bMin, bMax);
}

// The collider's box at its true pose, or its broadphase box (where pairs
// would be found), meets the reach of a body.
bool NearABody(const PhysicsWorld::Impl& w, const PhysicsColliderRecord& r) {
  const btCollisionObject* o = r.query.get();
  if (!o) return false;
  btVector3 mn, mx;
  o->getCollisionShape()->getAabb(o->getWorldTransform(), mn, mx);
  const btBroadphaseProxy* proxy = o->getBroadphaseHandle();
  for (size_t i = 0; i + 1 < w.reach.size(); i += 2) {
    if (Overlaps(mn, mx, w.reach[i], w.reach[i + 1])) return true;
    if (proxy && Overlaps(proxy->m_aabbMin, proxy->m_aabbMax, w.reach[i], w.reach[i + 1])) return true;
  }
  return false;
}

// Reads everything about the collider from the scene; builds what changed.
// Returns true when the body's compound must be rebuilt.
bool PollCollider(PhysicsWorld::Impl& w, PhysicsColliderRecord& r, bool first) {
  Collider* c = r.collider;
  const Transform* t = c->transform();
  c->DescribeShape(w.scratchDesc);
  if (w.scratchDesc.mesh) w.scratchDesc.mesh->MarkColliding();
  const Vector3 scale = t->lossyScale();
  const bool shapeChanged = first || !(w.scratchDesc == r.desc) || scale != r.scale;
  const int layer = c->gameObject()->layer();
  const bool filterChanged = first || layer != r.layer || c->isTrigger != r.trigger ||
                             r.filterVersion != Physics::layerMatrixVersion();
  bool poseChanged = false;
  if (r.body) {
    if (first || !r.onBodyObject || t != r.body->rb->transform()) {
      const Vector3 oldPos = r.relPos;
      const Quaternion oldRot = r.relRot;
      ReadRelativePose(r, *r.body->rb->transform());
      poseChanged = first || oldPos != r.relPos || oldRot != r.relRot;
    }
  } else {
    const Vector3 p = t->position();
    const Quaternion q = t->rotation();
    poseChanged = first || p != r.objPos || q != r.objRot;
    r.objPos = p;
    r.objRot = q;
  }
  if (!shapeChanged && !filterChanged && !poseChanged) return false;

  const bool wasSolidChild = r.body && r.solidIndex >= 0;
  // The old shape outlives the collision objects that still point at it
  // (they leave the worlds in CreateObjects below).
  const std::shared_ptr<btCollisionShape> oldShape = shapeChanged ? r.shape : nullptr;
  if (shapeChanged) {
    r.desc = w.scratchDesc;
    r.scale = scale;
    BuildShape(w, r);
  }
  r.layer = layer;
  r.trigger = c->isTrigger;
  if (r.body) UpdateLocal(r);

  if (shapeChanged || filterChanged) {
    CreateObjects(w, r);
    // A body's solid children live in its compound: any change of shape,
    // layer or trigger flag rebuilds it.
    return r.body && (wasSolidChild || (!r.trigger && r.shape));
  }
  // Only the pose moved.
  if (r.body) {
    // The body's shape changes its frame: rebuild (rare: a collider on a
    // moving child object of a body).
    return r.solidIndex >= 0;
  }
  const btTransform pose = ShapeWorldPose(r, r.objPos, r.objRot);
  if (r.query) r.query->setWorldTransform(pose);
  if (r.solid) {
    r.solid->setWorldTransform(pose);
    MoveStatic(w, w.dyn, w.dynBroadphase, r.solid.get());
  }
  if (!w.reachKnown || NearABody(w, r)) {
    Rebound(w, r);
  } else if (!r.boundsStale) {
    r.boundsStale = true;
    w.staleBounds.push_back(&r);
  }
  return false;
}

// An object's Rigidbody. The class is final, so comparing types finds it
// without a dynamic cast of every component of every object up the chain
// of each collider that joins (a scene load joins thousands).
Rigidbody* RigidbodyOn(const GameObject& g) {
  for (const auto& c : g.components()) {
    const Component& component = *c;  // named, so typeid reads no call
    if (typeid(component) == typeid(Rigidbody)) return static_cast<Rigidbody*>(c.get());
  }
  return nullptr;
}

// The body a collider belongs to: the nearest enabled Rigidbody at or above it.
Rigidbody* leaving = nullptr;  // a body on its way out of the world
Rigidbody* FindBodyFor(Collider* c) {
  for (const Transform* t = c->transform(); t; t = t->parent())
    if (Rigidbody* rb = RigidbodyOn(*t->gameObject()))
      if (rb->isActiveAndEnabled() && !rb->isDestroyed() && !rb->gameObject()->destroyed() && rb != leaving)
        return rb;
  return nullptr;
}

}  // namespace

void PhysicsWorld::Register(Collider* c) {
  Impl& w = *impl_;
  if (c->record_) return;
  c->DescribeShape(w.scratchDesc);
  Rigidbody* rb = w.scratchDesc.kind == ColliderShape::Kind::Mesh ? nullptr : FindBodyFor(c);
  // The body joins first (it takes over the colliders already below it; this
  // one is not among them yet).
  if (rb && !rb->record_) Register(rb);
  if (c->record_) return;
  auto rec = std::make_unique<PhysicsColliderRecord>();
  PhysicsColliderRecord& r = *rec;
  r.world = &w;
  r.collider = c;
  c->record_ = &r;
  c->world_ = this;
  if (rb && rb->record_) {
    r.body = rb->record_;
    c->attached_ = rb;
    r.body->colliders.push_back(&r);
  } else {
    r.staticOrder = ++w.nextStaticOrder;
    r.staticSlot = w.statics.size();
    w.statics.push_back(&r);
    c->transform()->AddWatcher(&r);
  }
  r.slot = w.records.size();
  w.records.push_back(std::move(rec));
  PollCollider(w, r, true);
  if (r.body && !r.trigger && r.shape) r.body->dirty = true;
}

namespace {

// Pairs of `c` in `pairs` move to the pending exits (delivered at the next
// step) unless `drop`; they leave `pairs` either way.
template <class P, class GetPair>
void TakePairs(std::vector<P>& pairs, Collider* c, bool collision, bool drop, std::vector<Event>& exits,
               GetPair get) {
  auto it = std::remove_if(pairs.begin(), pairs.end(), [&](const P& p) {
    const Pair& q = get(p);
    if (q.a != c && q.b != c) return false;
    if (!drop) {
      Event e;
      e.a = q.a;
      e.b = q.b;
      e.rbA = q.a->attachedRigidbody();
      e.rbB = q.b->attachedRigidbody();
      e.sa = q.sa;
      e.sb = q.sb;
      e.kind = kExit;
      e.collision = collision;
      exits.push_back(e);
    }
    return true;
  });
  pairs.erase(it, pairs.end());
}

void ForgetInEvents(std::vector<Event>& events, const void* gone) {
  for (Event& e : events) {
    if (e.a == gone || e.b == gone) e.a = e.b = nullptr;
    if (e.rbA == gone) e.rbA = nullptr;
    if (e.rbB == gone) e.rbB = nullptr;
  }
}

}  // namespace

void PhysicsWorld::Unregister(Collider* c, bool destroyed) {
  Impl& w = *impl_;
  if (destroyed) {
    ForgetInEvents(w.pendingExits, c);
    ForgetInEvents(w.events, c);
  }
  PhysicsColliderRecord* r = c->record_;
  if (!r) return;
  TakePairs(w.triggers, c, false, destroyed, w.pendingExits, [](const Pair& p) -> const Pair& { return p; });
  TakePairs(w.contacts, c, true, destroyed, w.pendingExits, [](const ContactPair& p) -> const Pair& { return p.pair; });
  RemoveObjects(w, *r);
  if (r->mesh) w.meshesToPrune = true;
  if (r->body) {
    EraseValue(r->body->colliders, r);
    if (r->solidIndex >= 0) {
      // The compound must not keep the shape that goes with this record.
      if (r->body->compound && r->shape) r->body->compound->removeChildShape(r->shape.get());
      r->body->dirty = true;
    }
  } else {
    w.statics[r->staticSlot] = nullptr;
  }
  c->record_ = nullptr;
  c->attached_ = nullptr;
  w.records[r->slot].reset();
  if (++w.vacant * 2 > w.records.size()) CloseVacantPlaces(w);
}

void PhysicsWorld::Register(Rigidbody* rb) {
  Impl& w = *impl_;
  if (rb->record_) return;
  auto rec = std::make_unique<PhysicsBodyRecord>();
  PhysicsBodyRecord& b = *rec;
  b.rb = rb;
  b.placeholder = std::make_unique<btSphereShape>(0.05f);
  btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, b.placeholder.get(), btVector3(1, 1, 1));
  info.m_friction = 0.6f;
  info.m_linearDamping = 0;
  info.m_angularDamping = 0;
  b.body = std::make_unique<btRigidBody>(info);
  b.body->setUserPointer(&b);
  b.body->setUserIndex3(kBodyObject);
  b.body->setSleepingThresholds(0.1f, 0.1f);
  const Transform* t = rb->transform();
  b.body->setWorldTransform(Pose(t->position(), t->rotation()));
  b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
  b.syncedPos = t->position();
  b.syncedRot = t->rotation();
  b.pulledVelocity = rb->velocity;
  rb->record_ = &b;
  rb->world_ = this;
  w.bodies.push_back(std::move(rec));
  b.dirty = true;

  // Colliders already in the world below this body now belong to it.
  w.scratchColliders.clear();
  rb->gameObject()->GetComponentsInChildren<Collider>(w.scratchColliders, false);
  const std::vector<Collider*> found = w.scratchColliders;
  for (Collider* c : found)
    if (c->record_ && c->attached_ != rb && FindBodyFor(c) == rb &&
        c->record_->desc.kind != ColliderShape::Kind::Mesh) {
      Unregister(c, false);
      Register(c);
    }
}

void PhysicsWorld::Unregister(Rigidbody* rb, bool destroyed) {
  Impl& w = *impl_;
  if (destroyed) {
    ForgetInEvents(w.pendingExits, rb);
    ForgetInEvents(w.events, rb);
  }
  PhysicsBodyRecord* b = rb->record_;
  if (!b) return;
  std::vector<Collider*> owned;
  for (PhysicsColliderRecord* r : b->colliders) owned.push_back(r->collider);
  for (Collider* c : owned) Unregister(c, false);
  if (b->inWorld) w.dyn.removeRigidBody(b->body.get());
  rb->record_ = nullptr;
  w.bodies.erase(std::find_if(w.bodies.begin(), w.bodies.end(), [b](const auto& p) { return p.get() == b; }));
  // Its colliders fall back to a body above or become static.
  leaving = rb;
  for (Collider* c : owned)
    if (c->isActiveAndEnabled() && !c->isDestroyed() && !c->gameObject()->destroyed()) Register(c);
  leaving = nullptr;
}

void PhysicsWorld::ColliderChanged(Collider* c) {
  if (c->record_) c->record_->OnTransformChanged();
}

bool PhysicsWorld::IsSleeping(const Rigidbody* rb) const {
  return rb->record_ && rb->record_->inWorld && rb->record_->body->getActivationState() == ISLAND_SLEEPING;
}

// ============================================================== 5. the step

namespace {

void ApplyConstraints(btRigidBody& body, uint32_t c) {
  body.setLinearFactor(btVector3((c & FreezePositionX) ? 0 : 1, (c & FreezePositionY) ? 0 : 1,
                                 (c & FreezePositionZ) ? 0 : 1));
  body.setAngularFactor(btVector3((c & FreezeRotationX) ? 0 : 1, (c & FreezeRotationY) ? 0 : 1,
                                  (c & FreezeRotationZ) ? 0 : 1));
}

float SafeMass(float m) { return std::isfinite(m) && m > 1e-4f ? m : 1e-4f; }

// Rebuilds the body's compound, mass, motion type and filters, and puts it
// back into the dynamics world.
void RebuildBody(PhysicsWorld::Impl& w, PhysicsBodyRecord& b) {
  Rigidbody* rb = b.rb;
  if (b.inWorld) w.dyn.removeRigidBody(b.body.get());
  b.inWorld = false;
  b.solids.clear();
  b.compound = std::make_unique<btCompoundShape>(false);
  int group = 0, mask = 0;
  for (PhysicsColliderRecord* r : b.colliders) {
    r->solidIndex = -1;
    if (r->trigger || !r->shape) continue;
    r->solidIndex = static_cast<int>(b.solids.size());
    b.solids.push_back(r);
    b.compound->addChildShape(r->local, r->shape.get());
    group |= GroupOf(r->layer);
    mask |= MaskOf(r->layer);
  }
  b.group = group;
  b.mask = mask;
  b.kinematic = rb->isKinematic;
  b.mass = rb->mass;
  b.constraints = rb->constraints;
  const float m = SafeMass(rb->mass);

  btVector3 inertia(0, 0, 0);
  if (b.solids.empty()) {
    b.body->setCollisionShape(b.placeholder.get());
    inertia = btVector3(1, 1, 1) * (0.1f * m);
    b.minExtent = 0.05f;
  } else {
    const PhysicsColliderRecord* only = b.solids.size() == 1 ? b.solids[0] : nullptr;
    const bool centred = only && only->convex && only->local.getOrigin().length2() < 1e-12f &&
                         only->local.getBasis() == btMatrix3x3::getIdentity();
    // A single centred shape is the body's shape itself: continuous collision
    // only runs on convex body shapes, and the character is one sphere or capsule.
    b.body->setCollisionShape(centred ? only->shape.get() : static_cast<btCollisionShape*>(b.compound.get()));
    if (centred)
      only->shape->calculateLocalInertia(m, inertia);
    else
      b.compound->calculateLocalInertia(m, inertia);
    btVector3 mn, mx;
    b.compound->getAabb(btTransform::getIdentity(), mn, mx);
    const btVector3 ext = (mx - mn) * 0.5f;
    b.minExtent = std::max(kMinExtent, std::min({ext.x(), ext.y(), ext.z()}));
  }

  int flags = b.body->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (b.kinematic) {
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    b.body->setMassProps(0, btVector3(0, 0, 0));
  } else {
    b.body->setMassProps(m, inertia);
  }
  b.body->setCollisionFlags(flags);
  b.body->updateInertiaTensor();
  b.body->setUserIndex(b.kinematic ? kKinematic : kDynamic);
  ApplyConstraints(*b.body, b.constraints);
  // Continuous collision: a body moving more than a fraction of its size in
  // one step sweeps a sphere inside its shape along the move.
  b.body->setCcdMotionThreshold(b.kinematic ? 0 : b.minExtent * 0.5f);
  b.body->setCcdSweptSphereRadius(b.minExtent * 0.8f);
  b.body->setDamping(0, 0);
  w.dyn.addRigidBody(b.body.get(), group, mask);
  b.inWorld = true;
  b.appliedGravity = Vector3(NAN);  // adding resets it
  b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
  if (b.kinematic) {
    b.body->forceActivationState(DISABLE_DEACTIVATION);  // or it stops reading its pose
  } else {
    b.body->forceActivationState(ACTIVE_TAG);
    b.body->setDeactivationTime(0);
  }
  b.dirty = false;
}

bool SamePose(const Vector3& p, const Quaternion& q, const Vector3& p2, const Quaternion& q2) {
  return p == p2 && q == q2;
}

}  // namespace

// Reads and writes a body's scene state around the simulation step.
struct PhysicsWorldAccess {
  static void PreStepBody(PhysicsWorld::Impl& w, PhysicsBodyRecord& b, float dt, const Vector3& gravity);
  static void PostStepBody(PhysicsBodyRecord& b);
  static bool ComputeReach(PhysicsWorld::Impl& w, float dt);
  static void InterpolateDrawnPose(PhysicsBodyRecord& b, float alpha);
};

// Room around a body's box that a moving static collider must be in for its
// broadphase box to follow it: well beyond any box margin, plus three times
// what the body covers in one step.
constexpr float kReachPad = 10.0f;

// Fills the boxes the bodies may reach in this step. False when one cannot
// be told (a body joining or changing its shape, a speed that is not a
// number): then every moved collider is re-bounded, as if all were near.
bool PhysicsWorldAccess::ComputeReach(PhysicsWorld::Impl& w, float dt) {
  w.reach.clear();
  for (const auto& bp : w.bodies) {
    const PhysicsBodyRecord& b = *bp;
    const Rigidbody* rb = b.rb;
    if (!b.inWorld || b.dirty) return false;
    btVector3 mn, mx;
    b.body->getAabb(mn, mx);
    // Also where the scene puts the body for this step (a teleport or a kinematic target).
    const Vector3 target = rb->hasMovePosition_ ? rb->movePosition_ : rb->transform()->position();
    const btVector3 shift = ToBt(target) - b.body->getWorldTransform().getOrigin();
    const float speed = std::max(glm::length(rb->velocity), glm::length(b.preVelocity));
    const float pad = kReachPad + 3.0f * speed * dt;
    if (!std::isfinite(pad) || !std::isfinite(shift.length2())) return false;
    const btVector3 p(pad, pad, pad);
    btVector3 lo = mn, hi = mx;
    lo.setMin(mn + shift);
    hi.setMax(mx + shift);
    w.reach.push_back(lo - p);
    w.reach.push_back(hi + p);
  }
  return true;
}

void PhysicsWorldAccess::PreStepBody(PhysicsWorld::Impl& w, PhysicsBodyRecord& b, float dt, const Vector3& gravity) {
  Rigidbody* rb = b.rb;
  for (PhysicsColliderRecord* r : b.colliders)
    if (PollCollider(w, *r, false)) b.dirty = true;
  if (rb->isKinematic != b.kinematic || rb->mass != b.mass || rb->constraints != b.constraints) b.dirty = true;

  Transform* t = rb->transform();
  const Vector3 pos = rb->hasMovePosition_ ? rb->movePosition_ : t->position();
  const Quaternion rot = rb->hasMoveRotation_ ? rb->moveRotation_ : t->rotation();
  rb->stepFromPosition_ = pos;
  rb->stepFromRotation_ = rot;
  const bool moved = !SamePose(pos, rot, b.syncedPos, b.syncedRot);
  if (moved) {
    // Teleport (or the kinematic target): the body takes the new pose.
    btTransform pose = Pose(pos, glm::normalize(rot));
    b.body->setWorldTransform(pose);
    if (!b.kinematic) b.body->setInterpolationWorldTransform(pose);
  }
  if (b.dirty) RebuildBody(w, b);

  const Vector3 g = rb->useGravity ? gravity : Vector3(0);
  if (g != b.appliedGravity) {
    b.body->setGravity(ToBt(g));
    b.appliedGravity = g;
  }

  if (!b.kinematic) {
    Vector3 v = rb->velocity;
    const float m = SafeMass(rb->mass);
    bool wake = moved || rb->wakeRequested_ || v != b.pulledVelocity || rb->angularVelocity != FromBt(b.body->getAngularVelocity());
    if (rb->hasPendingForce_) {
      v += (rb->pendingForce_ / m + rb->pendingAccel_) * dt + rb->pendingImpulse_ / m + rb->pendingDeltaV_;
      rb->pendingForce_ = rb->pendingAccel_ = rb->pendingImpulse_ = rb->pendingDeltaV_ = Vector3(0);
      rb->hasPendingForce_ = false;
      wake = true;
    }
    v *= std::max(0.0f, 1.0f - rb->drag * dt);
    Vector3 av = rb->angularVelocity * std::max(0.0f, 1.0f - rb->angularDrag * dt);
    const uint32_t c = rb->constraints;
    if (c & FreezePositionX) v.x = 0;
    if (c & FreezePositionY) v.y = 0;
    if (c & FreezePositionZ) v.z = 0;
    if (c & FreezeRotationX) av.x = 0;
    if (c & FreezeRotationY) av.y = 0;
    if (c & FreezeRotationZ) av.z = 0;
    if (!std::isfinite(v.x + v.y + v.z)) {
      Log::Error("Rigidbody on '{}': velocity is not a finite number; set to zero.", rb->gameObject()->name);
      v = Vector3(0);
    }
    if (!std::isfinite(av.x + av.y + av.z)) av = Vector3(0);
    if (wake) b.body->activate(true);
    b.body->setLinearVelocity(ToBt(v));
    b.body->setAngularVelocity(ToBt(av));
    rb->velocity = v;
    rb->angularVelocity = av;
    b.preVelocity = v;
  } else {
    b.preVelocity = FromBt(b.body->getLinearVelocity());
  }
  rb->wakeRequested_ = false;
  b.sweepStart = b.body->getWorldTransform();
}

void PhysicsWorldAccess::InterpolateDrawnPose(PhysicsBodyRecord& b, float alpha) {
  Rigidbody* rb = b.rb;
  if (!rb->interpolate) return;
  Transform::DrawnPose& d = rb->drawnPose_;
  d.active = rb->stepped_ && !b.kinematic && !rb->isKinematic;
  if (d.active) {
    d.simulatedPosition = rb->stepToPosition_;
    d.simulatedRotation = rb->stepToRotation_;
    d.position = rb->stepFromPosition_ + (rb->stepToPosition_ - rb->stepFromPosition_) * alpha;
    d.rotation = glm::slerp(rb->stepFromRotation_, rb->stepToRotation_, alpha);
  }
  rb->transform()->SetDrawnPose(&d);
}

void PhysicsWorldAccess::PostStepBody(PhysicsBodyRecord& b) {
  Rigidbody* rb = b.rb;
  Transform* t = rb->transform();
  const btTransform& wt = b.body->getWorldTransform();
  if (!b.kinematic) {
    if (b.body->isActive()) {
      t->SetPosition(FromBt(wt.getOrigin()));
      // A body that may not turn keeps the rotation game code gave it.
      if ((b.constraints & FreezeRotation) != FreezeRotation) t->SetRotation(glm::normalize(FromBt(wt.getRotation())));
    }
    rb->velocity = FromBt(b.body->getLinearVelocity());
    rb->angularVelocity = FromBt(b.body->getAngularVelocity());
  } else {
    if (rb->hasMovePosition_) t->SetPosition(rb->movePosition_);
    if (rb->hasMoveRotation_) t->SetRotation(rb->moveRotation_);
    rb->velocity = FromBt(b.body->getLinearVelocity());
    rb->angularVelocity = FromBt(b.body->getAngularVelocity());
  }
  rb->hasMovePosition_ = rb->hasMoveRotation_ = false;
  b.syncedPos = t->position();
  b.syncedRot = t->rotation();
  rb->stepToPosition_ = b.syncedPos;
  rb->stepToRotation_ = b.syncedRot;
  rb->stepped_ = !b.kinematic;
  b.pulledVelocity = rb->velocity;
  for (PhysicsColliderRecord* r : b.colliders)
    if (r->query) r->query->setWorldTransform(wt * r->local);
}

// ============================================================ 6. event dispatch

namespace {

template <class F>
void DeliverToObject(GameObject* obj, F&& call) {
  if (!obj || obj->destroyed() || !obj->activeInHierarchy()) return;
  const auto& comps = obj->components();
  for (size_t i = 0; i < comps.size(); ++i) {
    Component* c = comps[i].get();
    if (c->isDestroyed() || !c->enabled()) continue;
    call(*c);
    if (obj->destroyed() || !obj->activeInHierarchy()) return;
  }
}

// Tells one side of a pair: the components of `self`'s object and of its body's object.
void DispatchEvent(Collider* self, Rigidbody* selfRb, Collider* other, Rigidbody* otherRb, int kind, bool collision,
                   const ContactPair* cp, bool selfIsA) {
  GameObject* first = self->gameObject();
  GameObject* second = selfRb && !selfRb->isDestroyed() ? selfRb->gameObject() : nullptr;
  if (second == first) second = nullptr;
  if (!collision) {
    auto call = [&](Component& c) {
      if (kind == kEnter) c.OnTriggerEnter(*other);
      else if (kind == kStay) c.OnTriggerStay(*other);
      else c.OnTriggerExit(*other);
    };
    DeliverToObject(first, call);
    DeliverToObject(second, call);
    return;
  }
  Collision col;
  col.collider = other;
  col.gameObject = other->gameObject();
  col.rigidbody = otherRb;
  col.layer = other->gameObject()->layer();
  if (cp) {
    col.relativeVelocity = selfIsA ? cp->velB - cp->velA : cp->velA - cp->velB;
    col.contactCount = cp->count;
    for (int k = 0; k < cp->count; ++k) {
      col.contacts[k] = cp->points[k];
      if (!selfIsA) {
        col.contacts[k].normal = -cp->points[k].normal;
        std::swap(col.contacts[k].thisCollider, col.contacts[k].otherCollider);
      }
    }
  }
  auto call = [&](Component& c) {
    if (kind == kEnter) c.OnCollisionEnter(col);
    else if (kind == kStay) c.OnCollisionStay(col);
    else c.OnCollisionExit(col);
  };
  DeliverToObject(first, call);
  DeliverToObject(second, call);
}

}  // namespace

void PhysicsWorld::InterpolateDrawnPoses(float alpha) {
  for (auto& b : impl_->bodies) PhysicsWorldAccess::InterpolateDrawnPose(*b, gmath::Clamp01(alpha));
}

void PhysicsWorld::Step(float dt) {
  Impl& w = *impl_;
  if (!(dt > 0) || w.dispatching) return;
  ++steps_;
  CloseVacantPlaces(w);

  // 1. Read the scene: every static collider when a change may touch any,
  // else only those that changed, in the order they joined (the order the
  // dynamics world sees their boxes move in, as when all were read).
  w.reachKnown = PhysicsWorldAccess::ComputeReach(w, dt);
  const uint64_t matrix = Physics::layerMatrixVersion(), meshes = Mesh::collidingChanges();
  std::vector<PhysicsColliderRecord*>& changed = w.scratchStatics;
  changed.swap(w.changedStatics);
  for (PhysicsColliderRecord* r : changed) r->queued = false;
  if (matrix != w.seenMatrixVersion || meshes != w.seenMeshChanges) {
    w.seenMatrixVersion = matrix;
    w.seenMeshChanges = meshes;
    for (size_t i = 0; i < w.statics.size(); ++i)
      if (w.statics[i]) PollCollider(w, *w.statics[i], false);
  } else {
    std::sort(changed.begin(), changed.end(),
              [](const PhysicsColliderRecord* a, const PhysicsColliderRecord* b) { return a->staticOrder < b->staticOrder; });
    for (PhysicsColliderRecord* r : changed) PollCollider(w, *r, false);
  }
  changed.clear();
  // Moved colliders that waited far from the bodies catch up once one nears.
  for (size_t i = 0; i < w.staleBounds.size();) {
    PhysicsColliderRecord& r = *w.staleBounds[i];
    if (!w.reachKnown || NearABody(w, r))
      Rebound(w, r);  // leaves the list
    else
      ++i;
  }
  w.reachKnown = false;
  JoinPendingQueryObjects(w);
  for (auto& b : w.bodies) PhysicsWorldAccess::PreStepBody(w, *b, dt, gravity_);
  // Once after a scene (re)load or a mesh change, not every step.
  if (w.meshesToPrune) PruneMeshes(w);

  // 2. Simulate exactly one step of dt.
  w.dyn.stepSimulation(dt, 0, dt);

  // 3. Write back.
  for (auto& b : w.bodies) PhysicsWorldAccess::PostStepBody(*b);

  // 4. Overlaps and contacts at the new poses.
  w.query.performDiscreteCollisionDetection();

  w.newTriggers.clear();
  const int nq = w.queryDispatcher.getNumManifolds();
  for (int i = 0; i < nq; ++i) {
    const btPersistentManifold* m = w.queryDispatcher.getManifoldByIndexInternal(i);
    bool overlap = false;
    for (int j = 0; j < m->getNumContacts() && !overlap; ++j) overlap = m->getContactPoint(j).getDistance() < 0;
    if (!overlap) continue;
    PhysicsColliderRecord* ra = RecordOf(m->getBody0());
    PhysicsColliderRecord* rb = RecordOf(m->getBody1());
    if (!ra->trigger && !rb->trigger) continue;
    w.newTriggers.push_back(MakePair(ra->collider, rb->collider));
  }
  std::sort(w.newTriggers.begin(), w.newTriggers.end());
  w.newTriggers.erase(std::unique(w.newTriggers.begin(), w.newTriggers.end()), w.newTriggers.end());

  // Triggers a fast body went through between two steps.
  w.swept.clear();
  struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    PhysicsColliderRecord* self = nullptr;
    std::vector<Pair>* out = nullptr;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      if (!btCollisionWorld::ConvexResultCallback::needsCollision(proxy)) return false;
      const PhysicsColliderRecord* o = RecordOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
      return o->trigger && o->body != self->body;
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
      out->push_back(MakePair(self->collider, RecordOf(r.m_hitCollisionObject)->collider));
      return m_closestHitFraction;  // keep every hit along the sweep
    }
  };
  for (auto& bp : w.bodies) {
    PhysicsBodyRecord& b = *bp;
    if (b.kinematic) continue;
    const btTransform& end = b.body->getWorldTransform();
    const float moved = (end.getOrigin() - b.sweepStart.getOrigin()).length();
    if (moved < std::max(0.05f, 0.5f * b.minExtent)) continue;
    for (PhysicsColliderRecord* r : b.colliders) {
      if (!r->query || !r->convex) continue;
      SweepCallback cb;
      cb.self = r;
      cb.out = &w.swept;
      cb.m_collisionFilterGroup = GroupOf(r->layer);
      cb.m_collisionFilterMask = MaskOf(r->layer);
      btTransform from = b.sweepStart * r->local;
      btTransform to = end * r->local;
      to.setBasis(from.getBasis());
      w.query.convexSweepTest(static_cast<const btConvexShape*>(r->shape.get()), from, to, cb, 0.0f);
    }
  }
  std::sort(w.swept.begin(), w.swept.end());
  w.swept.erase(std::unique(w.swept.begin(), w.swept.end()), w.swept.end());

  // Solid contacts of the step.
  w.newContacts.clear();
  const int nd = w.dynDispatcher.getNumManifolds();
  auto resolve = [](const btCollisionObject* o, int index) -> PhysicsColliderRecord* {
    if (o->getUserIndex3() == kColliderObject) return RecordOf(o);
    auto* b = static_cast<PhysicsBodyRecord*>(o->getUserPointer());
    if (b->solids.empty()) return nullptr;
    return index >= 0 && index < static_cast<int>(b->solids.size()) ? b->solids[index] : b->solids[0];
  };
  auto velocityOf = [](const PhysicsColliderRecord* r) { return r->body ? r->body->preVelocity : Vector3(0); };
  for (int i = 0; i < nd; ++i) {
    const btPersistentManifold* m = w.dynDispatcher.getManifoldByIndexInternal(i);
    ContactPair cp{};
    bool any = false;
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      if (pt.getDistance() > kContactOffset) continue;
      PhysicsColliderRecord* r0 = resolve(m->getBody0(), pt.m_index0);
      PhysicsColliderRecord* r1 = resolve(m->getBody1(), pt.m_index1);
      if (!r0 || !r1 || r0 == r1) continue;
      if (!any) {
        cp.pair = MakePair(r0->collider, r1->collider);
        any = true;
      } else if (!(cp.pair == MakePair(r0->collider, r1->collider))) {
        continue;  // one manifold holds one pair of shapes
      }
      const bool zeroIsA = cp.pair.a == r0->collider;
      cp.velA = velocityOf(zeroIsA ? r0 : r1);
      cp.velB = velocityOf(zeroIsA ? r1 : r0);
      if (cp.count < Collision::kMaxContacts) {
        ContactPoint& c = cp.points[cp.count++];
        c.point = (FromBt(pt.getPositionWorldOnA()) + FromBt(pt.getPositionWorldOnB())) * 0.5f;
        const Vector3 n = FromBt(pt.m_normalWorldOnB);  // from body 1 towards body 0
        c.normal = zeroIsA ? n : -n;
        c.separation = pt.getDistance();
        c.thisCollider = cp.pair.a;
        c.otherCollider = cp.pair.b;
      }
    }
    if (any) w.newContacts.push_back(cp);
  }
  std::sort(w.newContacts.begin(), w.newContacts.end());
  // Several manifolds of one pair of colliders merge into one contact.
  if (!w.newContacts.empty()) {
    size_t out = 0;
    for (size_t i = 1; i < w.newContacts.size(); ++i) {
      ContactPair& dst = w.newContacts[out];
      ContactPair& src = w.newContacts[i];
      if (dst.pair == src.pair) {
        for (int k = 0; k < src.count && dst.count < Collision::kMaxContacts; ++k) dst.points[dst.count++] = src.points[k];
      } else {
        w.newContacts[++out] = src;
      }
    }
    w.newContacts.resize(out + 1);
  }

  // 5. Events: pending exits first, then triggers, then contacts, each in pair order.
  w.events.clear();
  w.events.insert(w.events.end(), w.pendingExits.begin(), w.pendingExits.end());
  w.pendingExits.clear();
  auto push = [&](const Pair& p, EventKind k, bool collision, int contact) {
    Event e;
    e.a = p.a;
    e.b = p.b;
    e.rbA = p.a->attachedRigidbody();
    e.rbB = p.b->attachedRigidbody();
    e.sa = p.sa;
    e.sb = p.sb;
    e.kind = k;
    e.collision = collision;
    e.contact = contact;
    w.events.push_back(e);
  };
  {
    size_t i = 0, j = 0, s = 0;
    const auto& olds = w.triggers;
    const auto& news = w.newTriggers;
    while (i < olds.size() || j < news.size() || s < w.swept.size()) {
      // The smallest pair among the three sorted lists goes next.
      const Pair* next = nullptr;
      if (i < olds.size()) next = &olds[i];
      if (j < news.size() && (!next || news[j] < *next)) next = &news[j];
      if (s < w.swept.size() && (!next || w.swept[s] < *next)) next = &w.swept[s];
      const Pair p = *next;
      const bool inOld = i < olds.size() && olds[i] == p;
      const bool inNew = j < news.size() && news[j] == p;
      const bool inSwept = s < w.swept.size() && w.swept[s] == p;
      if (inOld && inNew) push(p, kStay, false, -1);
      else if (inNew) push(p, kEnter, false, -1);
      else if (inOld) push(p, kExit, false, -1);
      else if (inSwept && !std::binary_search(w.lastSwept.begin(), w.lastSwept.end(), p)) {
        // Passed right through within the step. (A sweep that ended touching
        // a trigger starts touching it in the next step: the same pass, told once.)
        push(p, kEnter, false, -1);
        push(p, kExit, false, -1);
      }
      i += inOld;
      j += inNew;
      s += inSwept;
    }
  }
  {
    size_t i = 0, j = 0;
    const auto& olds = w.contacts;
    const auto& news = w.newContacts;
    while (i < olds.size() || j < news.size()) {
      if (j >= news.size() || (i < olds.size() && olds[i].pair < news[j].pair)) {
        push(olds[i++].pair, kExit, true, -1);
      } else if (i >= olds.size() || news[j].pair < olds[i].pair) {
        push(news[j].pair, kEnter, true, static_cast<int>(j));
        ++j;
      } else {
        push(news[j].pair, kStay, true, static_cast<int>(j));
        ++i;
        ++j;
      }
    }
  }
  w.triggers.swap(w.newTriggers);
  w.contacts.swap(w.newContacts);
  w.lastSwept.swap(w.swept);

  // 6. Dispatch. The contact list is copied for the calls so that handlers
  // that switch colliders off (and so edit w.contacts) cannot move it.
  w.newContacts = w.contacts;
  w.dispatching = true;
  for (size_t i = 0; i < w.events.size(); ++i) {
    const Event e = w.events[i];
    if (!e.a || !e.b) continue;
    // An enter or stay needs both colliders still in the world; an exit is
    // always told while both exist.
    if (e.kind != kExit && (!e.a->registered() || !e.b->registered())) continue;
    const ContactPair* cp = e.contact >= 0 ? &w.newContacts[static_cast<size_t>(e.contact)] : nullptr;
    DispatchEvent(e.a, e.rbA, e.b, e.rbB, e.kind, e.collision, cp, true);
    // The first side's handlers may have destroyed the second.
    const Event& again = w.events[i];
    if (!again.a || !again.b) continue;
    DispatchEvent(again.b, again.rbB, again.a, again.rbA, e.kind, e.collision, cp, false);
  }
  w.dispatching = false;
  w.events.clear();
}

// =========================================================== 8. ray casts

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t layerMask,
                           RaycastHit& hit, bool hitTriggers) const {
  const float len = glm::length(direction);
  if (!(len > 1e-12f) || !(maxDistance > 0) || !std::isfinite(len)) return false;
  const float dist = std::min(maxDistance, 1e6f);
  const Vector3 dir = direction / len;
  const btVector3 from = ToBt(origin), to = ToBt(origin + dir * dist);
  struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& f, const btVector3& t) : ClosestRayResultCallback(f, t) {}
    uint32_t mask = 0;
    bool triggers = true;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      const PhysicsColliderRecord* r = RecordOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
      if (!((1u << (r->layer & 31)) & mask)) return false;
      return triggers || !r->trigger;
    }
  } cb(from, to);
  cb.mask = layerMask;
  cb.triggers = hitTriggers;
  // Colliders that moved far from the bodies get their boxes where the ray may meet them.
  Impl& w = *impl_;
  JoinPendingQueryObjects(w);
  btVector3 rayMin = from, rayMax = from;
  rayMin.setMin(to);
  rayMax.setMax(to);
  for (size_t i = 0; i < w.staleBounds.size();) {
    PhysicsColliderRecord& r = *w.staleBounds[i];
    const btCollisionObject* o = r.query.get();
    btVector3 mn, mx;
    o->getCollisionShape()->getAabb(o->getWorldTransform(), mn, mx);
    if (Overlaps(mn, mx, rayMin, rayMax))
      Rebound(w, r);
    else
      ++i;
  }
  w.query.rayTest(from, to, cb);
  if (!cb.hasHit()) return false;
  hit.point = FromBt(cb.m_hitPointWorld);
  const Vector3 n = FromBt(cb.m_hitNormalWorld);
  const float nl = glm::length(n);
  hit.normal = nl > 0 ? n / nl : -dir;
  hit.distance = cb.m_closestHitFraction * dist;
  hit.collider = RecordOf(cb.m_collisionObject)->collider;
  return true;
}
