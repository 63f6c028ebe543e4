/*
 * Describes a mesh collider's shape; no mesh gives null and version 0.
 */
#include "physics/MeshCollider.h"

void MeshCollider::DescribeShape(ColliderShape& out) const {
  out = ColliderShape{};
  out.kind = ColliderShape::Kind::Mesh;
  out.mesh = sharedMesh.get();
  out.meshVersion = sharedMesh ? sharedMesh->version() : 0;
}
