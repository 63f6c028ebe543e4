#pragma once
// One ground tile of the course: a square grid whose heights come from 2D
// Perlin noise, faded to level ground around the landing holes, with a vertex
// sunk deep under each hole so the character can drop into it.
//
// The grid lies in the tile's own frame: columns across (x), rows along the
// course (z), vertex i = z * (n + 1) + x at ((x - floor(n / 2)) * d, height, z * d).
// Heights are at or below the tile's plane. Neighbouring tiles of one strip
// sample one continuous noise field, so they meet without a seam.
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/MathTypes.h"
#include "render/Mesh.h"

class TerrainGenerator : public Component {
 public:
  /// The tile's current grid mesh, shared vertices, smooth normals; the collision
  /// shape of the tile. Another mesh replaces it at every build (null before the
  /// first): a new one, or one that a tile of an earlier scene load built from
  /// the very same inputs and that nothing holds any more (see Generate).
  MeshPtr mesh;
  /// Vertex positions of the last build, in the tile's frame ((n + 1)^2 entries).
  std::vector<Vector3> vertices;
  /// Holder whose children mark the holes (only their world x and z count).
  /// Empty or gone: the tile is built without any hole fade.
  ObjectHandle holesParent;
  /// Radius in world units around a hole within which the noise fades out.
  float maxDistToHole = 0;

  /// What the tile is drawn with: `mesh` with every triangle given its own three
  /// vertices and its face normal, for the flat-shaded ground. Rebuilt with `mesh`.
  MeshPtr flatMesh;
  /// Called at the end of every successful build, after the meshes went to the
  /// tile's own renderer and collider; for whatever else shows or uses the tile.
  std::function<void(TerrainGenerator&)> onMeshesBuilt;

  /// Name every grid mesh carries.
  static constexpr const char* kMeshName = "Procedural Grid";
  /// Largest accepted quads per side; larger grids are refused (memory, index range).
  static constexpr int kMaxQuadsPerSide = 4096;

  /// Builds the tile: `xSize` quads per side (1..kMaxQuadsPerSide), vertices
  /// `interVerticesDistance` apart, noise depth `maxHeight`, noise frequency
  /// `xNoiseScaler` across and `zNoiseScaler` along the course (which is also the
  /// noise offset from one tile to the next). The tile's place among its parent's
  /// children picks its stretch of the noise field. Hole distances are measured in
  /// world space at the time of the build. Then the tile's MeshCollider gets `mesh`
  /// and its MeshRenderer `flatMesh` (either may be absent). Out-of-range sizes log an error and keep the old mesh.
  /// The last builds' grids are kept (a few dozen tiles): a scene load that
  /// lays the same course again (a retried level) takes the grid of the same
  /// inputs instead of working out the same numbers again, when nothing else
  /// holds it and nothing changed it since. `flatMesh` is made afresh and
  /// `onMeshesBuilt` runs, as after any build.
  void Generate(int xSize, float interVerticesDistance, float maxHeight, float xNoiseScaler, float zNoiseScaler);
  /// Forgets the kept builds (for tests).
  static void ForgetKeptBuilds();
  /// Kept for the developer save key; the generated tiles are not written anywhere.
  void Save() {}

  /// Two-dimensional Perlin noise in [0, 1]: stb's gradient noise (about -1..1) on
  /// the z = 0 plane, mapped by 0.5 + 0.5 * n and clamped. 0.5 at whole coordinates.
  static float PerlinNoise(float x, float y);
  /// A copy of `grid` with three vertices of its own per triangle (positions, uv and
  /// tangents copied) and the triangle's unit face normal on each of them.
  static MeshPtr BuildFlatMesh(const Mesh& grid);

 private:
  void AttachMeshes();
};
