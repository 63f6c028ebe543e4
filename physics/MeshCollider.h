#pragma once
// A triangle-mesh collider (terrain tiles, hole cups). Always static: it
// follows its own transform and ignores any Rigidbody above it. Both faces of
// every triangle collide. The mesh is shared by pointer; the physics world
// rebuilds its collision tree when the mesh's version changes (call
// Mesh::MarkChanged after editing it), and colliders sharing one mesh share
// one tree. A mesh with no triangles or with bad indices gives no shape and
// an error in the log.
#include <memory>

#include "physics/Collider.h"
#include "render/Mesh.h"

class MeshCollider : public Collider {
 public:
  const MeshPtr& sharedMesh{sharedMesh_};
  void SetSharedMesh(MeshPtr mesh);
  void DescribeShape(ColliderShape& out) const override;

 private:
  MeshPtr sharedMesh_;
};
