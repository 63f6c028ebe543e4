/*
 * Describes a shared triangle mesh by pointer and version, so an edited mesh compares as a new
 * shape.
 */
#include "physics/MeshCollider.h"

void MeshCollider::SetSharedMesh(MeshPtr mesh) {
  sharedMesh_ = std::move(mesh);
  ShapeChanged();
}

void MeshCollider::DescribeShape(ColliderShape& out) const {
  out = ColliderShape{};
  out.kind = ColliderShape::Kind::Mesh;
  out.mesh = sharedMesh_.get();
  out.meshVersion = sharedMesh_ ? sharedMesh_->version() : 0;
}
