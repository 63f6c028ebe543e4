#include "world/TerrainGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// stb's Perlin noise, compiled here too for its tables and gradients (the
// noise on the z = 0 plane below); its entry points take names of their own,
// so the library's keep theirs.
#define stb_perlin_noise3 TerrainGenerator_stb_perlin_noise3
#define stb_perlin_noise3_seed TerrainGenerator_stb_perlin_noise3_seed
#define stb_perlin_ridge_noise3 TerrainGenerator_stb_perlin_ridge_noise3
#define stb_perlin_fbm_noise3 TerrainGenerator_stb_perlin_fbm_noise3
#define stb_perlin_turbulence_noise3 TerrainGenerator_stb_perlin_turbulence_noise3
#define stb_perlin_noise3_wrap_nonpow2 TerrainGenerator_stb_perlin_noise3_wrap_nonpow2
#define stb_perlin_noise3_internal TerrainGenerator_stb_perlin_noise3_internal
#define STB_PERLIN_IMPLEMENTATION
#include <stb/stb_perlin.h>
#undef STB_PERLIN_IMPLEMENTATION

#include "engine/Log.h"
#include "engine/Scene.h"
#include "physics/MeshCollider.h"
#include "render/MeshRenderer.h"

namespace {

// Everything a tile's build reads, so two builds with equal inputs (bit for
// bit) make the very same meshes.
struct TileInputs {
  int xSize = 0, sibling = 0;
  float d = 0, maxHeight = 0, xNoise = 0, zNoise = 0, maxDistToHole = 0;
  Matrix4 toWorld{1.0f};
  std::vector<Vector3> holes;  // those within reach, in their order

  bool operator==(const TileInputs& o) const {
    auto same = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof(a)) == 0; };
    return xSize == o.xSize && sibling == o.sibling && same(d, o.d) && same(maxHeight, o.maxHeight) &&
           same(xNoise, o.xNoise) && same(zNoise, o.zNoise) && same(maxDistToHole, o.maxDistToHole) &&
           same(toWorld, o.toWorld) && holes.size() == o.holes.size() &&
           (holes.empty() || std::memcmp(holes.data(), o.holes.data(), holes.size() * sizeof(Vector3)) == 0);
  }
};

// A grid kept for a later scene load, with its version when it was built (a
// grid changed since is not taken).
struct KeptBuild {
  TileInputs inputs;
  MeshPtr grid;
  uint64_t gridVersion = 0;
  uint64_t lastUse = 0;
};

// Enough for the tiles of a scene load and the one before.
constexpr size_t kKeptBuilds = 48;

std::vector<KeptBuild>& KeptBuilds() {
  static std::vector<KeptBuild> kept;
  return kept;
}
uint64_t buildCounter = 0;

}  // namespace

void TerrainGenerator::ForgetKeptBuilds() { KeptBuilds().clear(); }

namespace {

// stb_perlin_noise3(x, y, 0, 0, 0, 0), worked out on the z = 0 face of the
// noise cell only: the library blends that face with the one above by
// ease(0) = 0, which leaves each value as it is (up to the sign of a zero).
float PlaneNoise(float x, float y) {
  const int px = stb__perlin_fastfloor(x), py = stb__perlin_fastfloor(y);
  const int x0 = px & 255, x1 = (px + 1) & 255;
  const int y0 = py & 255, y1 = (py + 1) & 255;
  x -= static_cast<float>(px);
  y -= static_cast<float>(py);
  const float u = stb__perlin_ease(x), v = stb__perlin_ease(y);
  const int r0 = stb__perlin_randtab[x0], r1 = stb__perlin_randtab[x1];
  const int r00 = stb__perlin_randtab[r0 + y0], r01 = stb__perlin_randtab[r0 + y1];
  const int r10 = stb__perlin_randtab[r1 + y0], r11 = stb__perlin_randtab[r1 + y1];
  const float n000 = stb__perlin_grad(stb__perlin_randtab_grad_idx[r00], x, y, 0.0f);
  const float n010 = stb__perlin_grad(stb__perlin_randtab_grad_idx[r01], x, y - 1, 0.0f);
  const float n100 = stb__perlin_grad(stb__perlin_randtab_grad_idx[r10], x - 1, y, 0.0f);
  const float n110 = stb__perlin_grad(stb__perlin_randtab_grad_idx[r11], x - 1, y - 1, 0.0f);
  const float n0 = stb__perlin_lerp(n000, n010, v);
  const float n1 = stb__perlin_lerp(n100, n110, v);
  return stb__perlin_lerp(n0, n1, u);
}

}  // namespace

float TerrainGenerator::PerlinNoise(float x, float y) {
  // Wrap 0 keeps stb's own 256-cell period, far beyond any course. The sign
  // of a zero the plane may differ in goes in 0.5 + 0.5 * n.
  const float n = PlaneNoise(x, y);
  return gmath::Clamp01(0.5f + 0.5f * n);
}

void TerrainGenerator::Generate(int xSize, float interVerticesDistance, float maxHeight, float xNoiseScaler,
                                float zNoiseScaler) {
  if (xSize < 1 || xSize > kMaxQuadsPerSide) {
    Log::Error("Terrain tile '{}': {} quads per side is outside 1..{}; the tile is left as it was.",
               gameObject()->name, xSize, kMaxQuadsPerSide);
    return;
  }
  if (!std::isfinite(interVerticesDistance) || !std::isfinite(maxHeight) || !std::isfinite(xNoiseScaler) ||
      !std::isfinite(zNoiseScaler)) {
    Log::Error("Terrain tile '{}': a build parameter is not a finite number; the tile is left as it was.",
               gameObject()->name);
    return;
  }

  const int n = xSize;
  const float d = interVerticesDistance;
  const int h = n / 2;
  const int s = transform()->GetSiblingIndex();
  const size_t side = static_cast<size_t>(n) + 1;
  const size_t count = side * side;

  vertices.assign(count, Vector3(0));
  std::vector<Vector2> uv(count);
  std::vector<Vector4> tangents(count, Vector4(1, 0, 0, -1));

  // Hole marks and the tile's placement are read once per build.
  std::vector<Vector3> holes;
  GameObject* holder = holesParent ? scene()->Resolve(holesParent) : nullptr;
  if (holder) {
    holes.reserve(static_cast<size_t>(holder->transform.childCount()));
    for (Transform* child : holder->transform.children()) {
      const Vector3 w = child->position();
      holes.emplace_back(w.x, 0.0f, w.z);
    }
  } else {
    Log::Info("Terrain tile '{}' has no hole holder; it is built without hole fade.", gameObject()->name);
  }
  const Matrix4 toWorld = transform()->localToWorldMatrix();
  const float rowOffset = static_cast<float>(s) * zNoiseScaler;
  const float nf = static_cast<float>(n);
  // Only the holes within reach of the tile can fade it: the others are left
  // out before the vertex loop (in their order, so each vertex sees the same
  // holes in the same order). The reach is the tile's world box, widened by
  // the fade radius and a unit for rounding.
  if (!holes.empty()) {
    Vector3 lo(1e30f), hi(-1e30f);
    for (float cx : {0.0f, 1.0f})
      for (float cz : {0.0f, 1.0f}) {
        const Vector3 corner = Vector3(toWorld * Vector4(static_cast<float>(cx * nf - static_cast<float>(h)) * d, 0.0f,
                                                        cz * nf * d, 1.0f));
        lo = glm::min(lo, corner);
        hi = glm::max(hi, corner);
      }
    const float reach = std::fabs(maxDistToHole) + 1.0f;
    std::erase_if(holes, [&](const Vector3& hole) {
      return hole.x < lo.x - reach || hole.x > hi.x + reach || hole.z < lo.z - reach || hole.z > hi.z + reach;
    });
  }

  // A grid of these very inputs that nothing holds any more (the tile of an
  // earlier scene load is gone) and nothing changed is the grid this build
  // would make; the drawn copy is made from it afresh.
  TileInputs inputs{xSize, s, d, maxHeight, xNoiseScaler, zNoiseScaler, maxDistToHole, toWorld, std::move(holes)};
  std::vector<KeptBuild>& kept = KeptBuilds();
  for (KeptBuild& k : kept) {
    if (!(k.inputs == inputs)) continue;
    if (k.grid.use_count() != 1 || k.grid->version() != k.gridVersion) break;
    k.lastUse = ++buildCounter;
    mesh = k.grid;
    vertices = mesh->vertices;
    flatMesh = BuildFlatMesh(*mesh);
    AttachMeshes();
    if (onMeshesBuilt) onMeshesBuilt(*this);
    return;
  }
  const std::vector<Vector3>& holesNear = inputs.holes;

  auto built = std::make_shared<Mesh>();
  built->name = kMeshName;
  mesh = built;

  // A hole farther than the fade radius from a vertex leaves it as it is. The
  // holes are sorted out per row before the vertices look at them: a row's
  // vertices lie in its world box, and a hole that fades one of them lies
  // within the radius (and a unit for rounding) of that box. Of those, a hole
  // whose squared distance is at least the radius squared (the exact square,
  // in double) is not nearer than the radius, whatever the rounding of the root.
  const float reach = std::fabs(maxDistToHole) + 1.0f;
  const double reachSquared = static_cast<double>(maxDistToHole) * static_cast<double>(maxDistToHole);
  std::vector<Vector3> rowWorld(holesNear.empty() ? 0 : side);
  std::vector<Vector3> rowHoles;
  rowHoles.reserve(holesNear.size());
  for (int z = 0, i = 0; z <= n; ++z) {
    if (!holesNear.empty()) {
      Vector3 lo(1e30f), hi(-1e30f);
      for (int x = 0; x <= n; ++x) {
        const Vector3 p(static_cast<float>(x - h) * d, 0.0f, static_cast<float>(z) * d);
        const Vector3 world = Vector3(toWorld * Vector4(p, 1.0f));
        rowWorld[static_cast<size_t>(x)] = world;
        lo = glm::min(lo, world);
        hi = glm::max(hi, world);
      }
      rowHoles.clear();
      // Along the course first: most holes lie in other rows.
      const Vector3 from = lo - reach, to = hi + reach;
      for (const Vector3& hole : holesNear)
        if (!(hole.z < from.z || hole.z > to.z || hole.x < from.x || hole.x > to.x || hole.y < from.y || hole.y > to.y))
          rowHoles.push_back(hole);
    }
    for (int x = 0; x <= n; ++x, ++i) {
      const float noise = PerlinNoise(static_cast<float>(x) / nf * xNoiseScaler,
                                      static_cast<float>(z) / nf * zNoiseScaler + rowOffset);
      const Vector3 p(static_cast<float>(x - h) * d, 0.0f, static_cast<float>(z) * d);

      float k = 1.0f;
      bool holeVertex = false;
      if (!holesNear.empty()) {
        const Vector3 world = rowWorld[static_cast<size_t>(x)];
        for (const Vector3& hole : rowHoles) {
          // glm::distance(hole, world), its root taken only when it can matter.
          const Vector3 apart = world - hole;
          const float squared = glm::dot(apart, apart);
          if (static_cast<double>(squared) >= reachSquared) continue;
          const float m = std::sqrt(squared);
          if (m < maxDistToHole) {
            if (m < 1.0f) {
              holeVertex = true;
              break;
            }
            k = m / maxDistToHole;
          }
        }
      }

      const float height = holeVertex ? -100.0f : -(noise * maxHeight * k);
      vertices[static_cast<size_t>(i)] = Vector3(p.x, height, p.z);
      uv[static_cast<size_t>(i)] = Vector2(static_cast<float>(x) / nf, static_cast<float>(z) / nf);
    }
  }

  built->vertices = vertices;
  built->uv = std::move(uv);
  built->tangents = std::move(tangents);

  // Two triangles per quad, clockwise seen from above, so the surface faces up.
  std::vector<uint32_t>& tri = built->triangles;
  tri.resize(6 * static_cast<size_t>(n) * static_cast<size_t>(n));
  const uint32_t row = static_cast<uint32_t>(n) + 1;
  size_t t = 0;
  for (int z = 0; z < n; ++z) {
    for (int x = 0; x < n; ++x, t += 6) {
      const uint32_t v = static_cast<uint32_t>(z) * row + static_cast<uint32_t>(x);
      tri[t] = v;
      tri[t + 1] = v + row;
      tri[t + 2] = v + 1;
      tri[t + 3] = v + 1;
      tri[t + 4] = v + row;
      tri[t + 5] = v + row + 1;
    }
  }
  built->RecalculateNormals();

  // Kept as built, before anything else sees it.
  const uint64_t builtVersion = built->version();
  flatMesh = BuildFlatMesh(*built);
  AttachMeshes();
  if (onMeshesBuilt) onMeshesBuilt(*this);

  // Kept in the place of a build of the same inputs, else of the least recently used.
  KeptBuild* slot = nullptr;
  for (KeptBuild& k : kept)
    if (k.inputs == inputs) slot = &k;
  if (!slot && kept.size() < kKeptBuilds) slot = &kept.emplace_back();
  if (!slot)
    slot = &*std::min_element(kept.begin(), kept.end(),
                              [](const KeptBuild& a, const KeptBuild& b) { return a.lastUse < b.lastUse; });
  slot->inputs = std::move(inputs);
  slot->grid = built;
  slot->gridVersion = builtVersion;
  slot->lastUse = ++buildCounter;
}

MeshPtr TerrainGenerator::BuildFlatMesh(const Mesh& grid) {
  auto flat = std::make_shared<Mesh>();
  flat->name = grid.name;
  const size_t vertexCount = grid.vertices.size();
  const bool hasUv = grid.uv.size() == vertexCount;
  const bool hasTangents = grid.tangents.size() == vertexCount;
  const bool hasColors = grid.colors.size() == vertexCount;

  // Triangles with an index out of range are dropped, as the grid mesh's own normals do.
  size_t kept = 0;
  const size_t corners = grid.triangles.size() - grid.triangles.size() % 3;
  for (size_t i = 0; i < corners; i += 3)
    if (grid.triangles[i] < vertexCount && grid.triangles[i + 1] < vertexCount && grid.triangles[i + 2] < vertexCount)
      kept += 3;
  const uint32_t* tri = grid.triangles.data();
  const Vector3* from = grid.vertices.data();
  // Each of the grid's per-vertex arrays is copied in a pass of its own,
  // straight from the kept triangles' corners.
  auto copyCorners = [&](const auto& source, auto& target) {
    target.reserve(kept);
    for (size_t i = 0; i < corners; i += 3) {
      const uint32_t a = tri[i], b = tri[i + 1], c = tri[i + 2];
      if (kept != corners && (a >= vertexCount || b >= vertexCount || c >= vertexCount)) continue;
      target.push_back(source[a]);
      target.push_back(source[b]);
      target.push_back(source[c]);
    }
  };
  copyCorners(grid.vertices, flat->vertices);
  if (hasUv) copyCorners(grid.uv, flat->uv);
  if (hasTangents) copyCorners(grid.tangents, flat->tangents);
  if (hasColors) copyCorners(grid.colors, flat->colors);

  // Face normals and indices in one pass.
  flat->normals.resize(kept);
  flat->triangles.resize(kept);
  Vector3* normal = flat->normals.data();
  uint32_t* index = flat->triangles.data();
  uint32_t out = 0;
  for (size_t i = 0; i < corners; i += 3) {
    const uint32_t a = tri[i], b = tri[i + 1], c = tri[i + 2];
    if (a >= vertexCount || b >= vertexCount || c >= vertexCount) continue;
    const Vector3 pa = from[a], pb = from[b], pc = from[c];
    const Vector3 cr = glm::cross(pb - pa, pc - pa);
    const float len2 = glm::dot(cr, cr);
    const Vector3 n = len2 > 1e-24f ? cr * (1.0f / std::sqrt(len2)) : Vector3(0, 1, 0);
    normal[out] = normal[out + 1] = normal[out + 2] = n;
    index[out] = out, index[out + 1] = out + 1, index[out + 2] = out + 2;
    out += 3;
  }
  flat->MarkChanged();
  return flat;
}

void TerrainGenerator::AttachMeshes() {
  // The collider takes the grid itself: the ground the character lands on is
  // exactly the design's vertex layout. The physics world rebuilds its shape
  // at its next step because the mesh is a new one.
  if (auto* collider = gameObject()->GetComponent<MeshCollider>()) collider->SetSharedMesh(mesh);
  // The ground is drawn from the split copy, for its flat-shaded facets.
  if (auto* renderer = gameObject()->GetComponent<MeshRenderer>()) renderer->mesh = flatMesh;
}
