#include "content/course/CourseHoles.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "content/HoleNumberLabel.h"
#include "content/MeshObject.h"
#include "content/SceneryMeshCache.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Tuning.h"
#include "game/PhysicsLayers.h"
#include "physics/CapsuleCollider.h"
#include "physics/MeshCollider.h"
#include "render/MeshRenderer.h"
#include "render/TextLabel.h"
#include "targets/Hole.h"
#include "targets/LandingFieldLayout.h"
#include "targets/LandingMeshes.h"
#include "world/Biome.h"
#include "world/BiomeLoadNew.h"

namespace {

void Solid(GameObject* o, MeshPtr mesh) {
  o->SetLayer(PhysicsLayers::Hole);
  o->AddComponent<MeshCollider>()->SetSharedMesh(std::move(mesh));
}

// The pits of a row of holes are drawn as one mesh: one draw call for five
// pits, and a row still drops to its far copy and out of view on its own.
constexpr size_t kPitsPerPiece = 5;

// The pits at spots[first, first + kPitsPerPiece) merged into the holder's frame.
MeshPtr MergedPits(const Mesh& pit, const std::vector<Vector2>& spots, size_t first, float scale) {
  auto merged = std::make_shared<Mesh>();
  merged->name = "Pits";
  const size_t end = std::min(spots.size(), first + kPitsPerPiece);
  for (size_t i = first; i < end; ++i) {
    const Matrix4 at = glm::scale(glm::translate(Matrix4(1), Vector3(spots[i].x, 0, spots[i].y)), Vector3(scale, 1, scale));
    LandingMeshes::AppendPiece(*merged, pit, at, Color::White());
  }
  return merged;
}

// The merged pits of every piece of `spots`, the near copy and each copy for
// range (kit.pitRangeMeshes) of a piece one after the other.
std::vector<MeshPtr> PitPieces(const CourseHoleKit& kit, const std::vector<Vector2>& spots) {
  std::vector<MeshPtr> out;
  for (size_t first = 0; first < spots.size(); first += kPitsPerPiece) {
    out.push_back(MergedPits(*kit.pitMesh, spots, first, kit.holeScale));
    for (const MeshPtr& pit : kit.pitRangeMeshes) out.push_back(MergedPits(*pit, spots, first, kit.holeScale));
  }
  return out;
}

// Pits and rims are the most of the course's triangles: fewer sides at range
// (see LandingMeshes::kMiddleSides), and none past the fog's end, where they
// and the ground they lie on show only the fog's colour.
SharedDetailLevels PitLevels(const std::vector<MeshPtr>& pieces, size_t first) {
  DetailLevels levels;
  for (size_t i = 0; i < LandingMeshes::kPitSteps.size(); ++i)
    levels.push_back({pieces[first + i], LandingMeshes::kPitSteps[i].distance});
  return MakeDetailLevels(std::move(levels));
}

}  // namespace

std::shared_ptr<const CourseHoleKit> CourseHoleKit::Make(const Tuning& tuning, float spacing, float biomeLength) {
  auto kit = std::make_shared<CourseHoleKit>();
  const LandingFieldLayout f = LandingFieldLayout::Compute(tuning);
  // The strip sinks only the vertex under a hole, so its triangles next to
  // that vertex keep a corner half a diagonal (spacing / sqrt 2) from the
  // centre: the opening stays inside it, or grass would show in the pit.
  const float clear = spacing * 0.7071f - 0.05f;
  const float scale = std::clamp(tuning.Float("world.courseHoles.scale", 1.1f), 0.5f, clear / std::max(0.1f, f.holeRadius));
  for (const auto& e : f.palette) {
    MaterialPtr m = MakeMaterial(ShaderKind::LitOpaque, e.color, "X" + std::to_string(e.number));
    m->SetColor("_MidColor", e.color);
    kit->palette.push_back({e.number, m, nullptr, scale});
  }
  kit->pitMaterial = MakeMaterial(ShaderKind::LitOpaque, tuning.Color("targets.colors.pit", Color(0.10f, 0.11f, 0.16f)), "Pit");
  kit->holeRadius = f.holeRadius;
  kit->rimWidth = f.rimWidth;
  kit->holeScale = scale;
  kit->holeDepth = f.holeDepth;
  kit->magnetForce = f.magnetForce;
  // Within half the grid step, so two neighbours never pull a character to a standstill between them.
  kit->magnetDistance = std::min(f.magnetDistance, tuning.Float("world.courseHoles.magnetDistance", 4.0f));
  kit->fade = std::max(spacing * 1.5f, tuning.Float("world.courseHoles.fade", 10.0f));

  // Rows of five across the strip every two grid steps, on grid vertices:
  // wherever a flight comes to rest on the strip, a hole is within its pull
  // or its rim.
  const float across = std::max(spacing, std::round(tuning.Float("world.courseHoles.across", 8.0f) / spacing) * spacing);
  const float rowStep = std::max(spacing, std::round(tuning.Float("world.courseHoles.rowStep", 8.0f) / spacing) * spacing);
  kit->biomeSpots.clear();
  for (float z = spacing; z < biomeLength - spacing * 0.5f; z += rowStep)
    for (float k : {-2.0f, -1.0f, 0.0f, 1.0f, 2.0f}) kit->biomeSpots.push_back({k * across, z});

  // The same at every load: built once and shared by later loads, whose
  // renderer then keeps them uploaded.
  char key[160];
  std::snprintf(key, sizeof key, "course holes %g %g %g %g %g %g %g %g", f.holeRadius, f.holeDepth, f.rimWidth, scale,
                spacing, biomeLength, across, rowStep);
  kit->meshKey = key;
  const std::vector<MeshPtr>& meshes = SceneryMeshCache::GetOrBuild(key, [&] {
    CourseHoleKit& k = *kit;
    k.pitMesh = LandingMeshes::Pit(f.holeRadius, f.holeDepth, 32);
    k.rimMesh = LandingMeshes::Rim(f.holeRadius, f.holeRadius + f.rimWidth, 0.35f, 40);
    k.rimFloorMesh = LandingMeshes::Ring(f.holeRadius, f.holeRadius + f.rimWidth, 0.0f, 40);
    k.pitRangeMeshes = LandingMeshes::PitCopies(f.holeRadius, f.holeDepth);
    std::vector<MeshPtr> out{k.pitMesh, k.rimMesh, k.rimFloorMesh};
    out.insert(out.end(), k.pitRangeMeshes.begin(), k.pitRangeMeshes.end());
    for (MeshPtr& rim : LandingMeshes::RimCopies(f.holeRadius, f.holeRadius + f.rimWidth, 0.35f)) out.push_back(std::move(rim));
    for (MeshPtr& m : PitPieces(k, k.biomeSpots)) out.push_back(std::move(m));
    return out;
  });
  kit->pitMesh = meshes[0];
  kit->rimMesh = meshes[1];
  kit->rimFloorMesh = meshes[2];
  const auto pitsEnd = meshes.begin() + 3 + static_cast<long>(LandingMeshes::kPitSteps.size());
  const auto rimsEnd = pitsEnd + static_cast<long>(LandingMeshes::kRimSteps.size());
  kit->pitRangeMeshes.assign(meshes.begin() + 3, pitsEnd);
  kit->rimLevels = LandingMeshes::RimLevels(std::vector<MeshPtr>(pitsEnd, rimsEnd));
  kit->biomePitPieces.assign(rimsEnd, meshes.end());
  return kit;
}

GameObject* CourseHoleKit::AddHoles(Scene& s, Transform* parent, const std::vector<Vector2>& spots,
                                    const std::vector<int>& entries) const {
  GameObject* holder = s.CreateObject("Holes", parent);
  // The pits are drawn by the holder (their objects keep only the collider).
  // Spots of their own (a start area's) merge their pits once, like the kit's.
  const std::vector<MeshPtr>& pieces =
      spots == biomeSpots ? biomePitPieces
                          : SceneryMeshCache::GetOrBuild(
                                meshKey + "|pits|" +
                                    std::string(reinterpret_cast<const char*>(spots.data()), spots.size() * sizeof(Vector2)),
                                [&] { return PitPieces(*this, spots); });
  const size_t perPiece = 1 + LandingMeshes::kPitSteps.size();
  for (size_t i = 0; i + perPiece <= pieces.size(); i += perPiece)
    AddMeshPiece(holder, pieces[i], pitMaterial, PitLevels(pieces, i + 1))->hiddenInFog = true;
  const int top = static_cast<int>(palette.size()) - 1;
  for (size_t i = 0; i < spots.size(); ++i) {
    GameObject* hole = s.CreateObject("Hole " + std::to_string(i), &holder->transform);
    hole->transform.SetLocalPosition(Vector3(spots[i].x, 0, spots[i].y));
    auto* hn = hole->AddComponent<HoleNumber>();
    hn->numbers = palette;
    hn->idLoad = std::clamp(i < entries.size() ? entries[i] : 0, 0, std::max(0, top));
    hn->onRandomID = false;
    hn->onMagnetController = true;
    hn->force = magnetForce;
    hn->distanceMagnet = magnetDistance;

    GameObject* body = s.CreateObject("Scaled", &hole->transform);
    body->transform.SetLocalScale(Vector3(holeScale, 1, holeScale));
    hn->scaleTransform = body;
    Solid(s.CreateObject("Pit", &body->transform), pitMesh);
    GameObject* rim = MakeMeshObject(s, "Rim", &body->transform, rimMesh, palette.empty() ? pitMaterial : palette[0].material);
    MeshRenderer* rimRenderer = rim->GetComponent<MeshRenderer>();
    rimRenderer->detailLevels = rimLevels;  // drawn at range (DrawAtRange)
    rimRenderer->hiddenInFog = true;
    hn->meshRenderers.push_back(rimRenderer);
    Solid(s.CreateObject("Rim Floor", &body->transform), rimFloorMesh);
    hn->numberLabelV2 = AddHoleNumberLabel(s, &hole->transform, Tuning::Get());

    // The trigger fills the opening and stays inside the pit's wall: an
    // upright capsule a little narrower than the wall whose axis runs from the
    // pit's floor up to where a body lying on the rim has its middle. The
    // character it takes no longer meets the ground, so it takes only a body
    // that reaches over the opening, where the pit and the rim's floor carry
    // it: one lying on the ground beyond the rim, or skimming the ground up to
    // the pit's wall below the rim (the ground around a hole lies lower than
    // the rim: the strip's fade only levels it towards the hole), stays where
    // it is. A trigger reaching past the wall took such a body, and it sank
    // through the terrain.
    GameObject* trig = s.CreateObject("Hole Trigger", &hole->transform);
    trig->SetLayer(PhysicsLayers::Zones);
    auto* capsule = trig->AddComponent<CapsuleCollider>();
    capsule->SetIsTrigger(true);
    const float r = TriggerRadius();
    capsule->SetDirection(1);
    capsule->SetRadius(r);
    capsule->SetCenter(Vector3(0, 0.5f * (kTriggerTop - holeDepth), 0));
    capsule->SetHeight(kTriggerTop + holeDepth + 2.0f * r);
    trig->AddComponent<Hole>()->holeNumber = hn;
  }
  return holder;
}

MeshPtr CourseHoleKit::CutCover(const Mesh& grid) const {
  // A sunk vertex lies far below any relief.
  constexpr float kSunk = -50.0f;
  // Steps along each triangle's outer edge.
  constexpr int kSteps = 8;
  const float from = (holeRadius + rimWidth) * holeScale;
  // Where the edge lies under the rim the strip's own triangles are ground enough.
  const float clearOfRim = from + 0.01f;
  const std::vector<Vector3>& v = grid.vertices;
  const size_t count = v.size();

  // The triangles with exactly one sunk corner: the sunk one first, the winding kept.
  struct Cut {
    uint32_t sunk, a, b;
  };
  std::vector<Cut> cuts;
  // Which vertices are sunk, read once; a grid without any has no cut.
  std::vector<uint8_t> sunkVertex(count);
  size_t sunkCount = 0;
  for (size_t i = 0; i < count; ++i) sunkCount += sunkVertex[i] = v[i].y < kSunk;
  if (sunkCount == 0) return nullptr;
  // Six triangles meet at a vertex of the strip's grid.
  cuts.reserve(6 * sunkCount);
  const uint8_t* isSunk = sunkVertex.data();
  const uint32_t* tri = grid.triangles.data();
  const size_t corners = grid.triangles.size() - grid.triangles.size() % 3;
  for (size_t i = 0; i < corners; i += 3) {
    const uint32_t t[3] = {tri[i], tri[i + 1], tri[i + 2]};
    if (t[0] >= count || t[1] >= count || t[2] >= count) continue;
    if (isSunk[t[0]] + isSunk[t[1]] + isSunk[t[2]] != 1) continue;
    const int at = isSunk[t[0]] ? 0 : isSunk[t[1]] ? 1 : 2;
    cuts.push_back({t[at], t[(at + 1) % 3], t[(at + 2) % 3]});
  }
  if (cuts.empty()) return nullptr;

  auto cover = std::make_shared<Mesh>();
  cover->name = "Hole Cut Cover";
  // Room for one quad per step of every cut triangle.
  const size_t mostQuads = cuts.size() * kSteps;
  cover->vertices.reserve(4 * mostQuads);
  cover->normals.reserve(4 * mostQuads);
  cover->triangles.reserve(6 * mostQuads);
  // Smooth normals as Mesh::RecalculateNormals gives them: each quad's corners
  // are its own, so a corner's normal is the sum of the quad's faces at it,
  // added in triangle order from zero, made unit length.
  auto unit = [](const Vector3& n) {
    const float len = glm::length(n);
    return len > 1e-12f ? n / len : Vector3(0, 1, 0);
  };
  for (const Cut& cut : cuts) {
    const Vector3 c = v[cut.sunk];
    const Vector3 a = v[cut.a], b = v[cut.b];
    const Vector3 centre(c.x, 0.0f, c.z);
    // The points along the outer edge, each step's end the next one's start;
    // along each line from the centre to one of them the raised triangle is
    // straight: its inner end, at the rim's edge, is that line's point there.
    Vector3 edge[kSteps + 1], inner[kSteps + 1];
    float across[kSteps + 1];
    for (int k = 0; k <= kSteps; ++k) {
      edge[k] = a + (b - a) * (static_cast<float>(k) / kSteps);
      across[k] = glm::length(Vector2(edge[k].x - centre.x, edge[k].z - centre.z));
      inner[k] = across[k] > clearOfRim ? centre + (edge[k] - centre) * (from / across[k]) : edge[k];
    }
    // This triangle's quads, added to the cover together.
    Vector3 vertex[4 * kSteps], normal[4 * kSteps];
    uint32_t corner[6 * kSteps];
    int quads = 0;
    uint32_t first = static_cast<uint32_t>(cover->vertices.size());
    for (int k = 0; k < kSteps; ++k) {
      if (across[k] <= clearOfRim || across[k + 1] <= clearOfRim) continue;
      Vector3* q = vertex + 4 * quads;
      q[0] = inner[k], q[1] = edge[k], q[2] = edge[k + 1], q[3] = inner[k + 1];
      uint32_t* t = corner + 6 * quads;
      t[0] = first, t[1] = first + 1, t[2] = first + 2, t[3] = first, t[4] = first + 2, t[5] = first + 3;
      const Vector3 faceA = glm::cross(q[1] - q[0], q[2] - q[0]);
      const Vector3 faceB = glm::cross(q[2] - q[0], q[3] - q[0]);
      Vector3* n = normal + 4 * quads;
      n[0] = n[2] = unit(Vector3(0) + faceA + faceB);
      n[1] = unit(Vector3(0) + faceA);
      n[3] = unit(Vector3(0) + faceB);
      ++quads;
      first += 4;
    }
    cover->vertices.insert(cover->vertices.end(), vertex, vertex + 4 * quads);
    cover->normals.insert(cover->normals.end(), normal, normal + 4 * quads);
    cover->triangles.insert(cover->triangles.end(), corner, corner + 6 * quads);
  }
  if (cover->triangles.empty()) return nullptr;
  // As the normals' recalculation would have marked it.
  cover->MarkChanged();
  return cover;
}

void RiseHoleNumbersAlongCourse(const BiomeLoadNew& course, Biome& biome, int index, int lowEntry, int topEntry) {
  if (!biome.parentHoles) return;
  const int n = static_cast<int>(course.biomes.size());
  const int top = std::max(0, topEntry - 2);
  lowEntry = std::clamp(lowEntry, 0, top);
  const float along = n > 1 ? static_cast<float>(index) / static_cast<float>(n - 1) : 0.0f;
  const int low = lowEntry + static_cast<int>(std::lround(along * static_cast<float>(top - lowEntry)));
  biome.onEnableRandom = true;
  biome.randomValues = {low, low + 1, low + 2};
}
