#pragma once
// Mesh data built at run time: positions, normals, texture coordinates,
// vertex colours and triangle indices. Plain data with no GPU state: the
// renderer uploads it when `version` changes, the physics layer builds
// triangle-mesh colliders from it, and headless runs use it as it is.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/MathTypes.h"

class Mesh {
 public:
  std::string name;               ///< for logs and tools
  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;   ///< empty, or one per vertex
  std::vector<Vector2> uv;        ///< empty, or one per vertex
  std::vector<Color> colors;      ///< empty, or one per vertex
  std::vector<Vector4> tangents;  ///< empty, or one per vertex: xyz along +u, w = bitangent sign
  /// Three indices per triangle; the front is the side cross(b - a, c - a) points to
  /// (clockwise as seen from the front on screen, since +Z runs into the screen).
  std::vector<uint32_t> triangles;
  /// Index ranges of `triangles` drawn with one material each (material i of a
  /// MeshRenderer draws range i); empty = one range holding every triangle.
  struct SubMesh {
    uint32_t start = 0;  ///< first index into `triangles`
    uint32_t count = 0;  ///< number of indices (a multiple of 3)
  };
  std::vector<SubMesh> subMeshes;

  /// Call after changing the arrays; the renderer re-uploads on a new version.
  void MarkChanged() {
    ++version_;
    if (colliding_) ++collidingChanges_;
  }
  uint64_t version() const { return version_; }
  /// The physics world builds collision from this mesh: its changes count in
  /// collidingChanges() from now on.
  void MarkColliding() const { colliding_ = true; }
  /// Changes of meshes marked colliding, all together (the physics world
  /// reads its mesh colliders again when this moves).
  static uint64_t collidingChanges() { return collidingChanges_; }
  /// Smooth normals from the triangles (area-weighted).
  void RecalculateNormals();
  /// Axis-aligned bounds of the vertices.
  void Bounds(Vector3& min, Vector3& max) const;
  /// Opaque slot the renderer keeps its GPU copy in.
  std::shared_ptr<void> gpuCache;

 private:
  uint64_t version_ = 1;
  mutable bool colliding_ = false;
  static inline uint64_t collidingChanges_ = 0;
};

using MeshPtr = std::shared_ptr<Mesh>;
