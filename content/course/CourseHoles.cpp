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
#include "physics/MeshCollider.h"
#include "physics/SphereCollider.h"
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

// Near and far merged pits of every piece of `spots`, one after the other.
std::vector<MeshPtr> PitPieces(const CourseHoleKit& kit, const std::vector<Vector2>& spots) {
  std::vector<MeshPtr> out;
  for (size_t first = 0; first < spots.size(); first += kPitsPerPiece) {
    out.push_back(MergedPits(*kit.pitMesh, spots, first, kit.holeScale));
    out.push_back(MergedPits(*kit.pitFarMesh, spots, first, kit.holeScale));
  }
  return out;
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
    k.pitFarMesh = LandingMeshes::Pit(f.holeRadius, f.holeDepth, LandingMeshes::kFarSides);
    k.rimFarMesh = LandingMeshes::Rim(f.holeRadius, f.holeRadius + f.rimWidth, 0.35f, LandingMeshes::kFarSides);
    std::vector<MeshPtr> out{k.pitMesh, k.rimMesh, k.rimFloorMesh, k.pitFarMesh, k.rimFarMesh};
    for (MeshPtr& m : PitPieces(k, k.biomeSpots)) out.push_back(std::move(m));
    return out;
  });
  kit->pitMesh = meshes[0];
  kit->rimMesh = meshes[1];
  kit->rimFloorMesh = meshes[2];
  kit->pitFarMesh = meshes[3];
  kit->rimFarMesh = meshes[4];
  kit->biomePitPieces.assign(meshes.begin() + 5, meshes.end());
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
  for (size_t i = 0; i + 1 < pieces.size(); i += 2)
    AddMeshPiece(holder, pieces[i], pitMaterial, pieces[i + 1], LandingMeshes::kFarDistance);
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
    DrawAtRange(rim, rimFarMesh, LandingMeshes::kFarDistance);
    hn->meshRenderers.push_back(rim->GetComponent<MeshRenderer>());
    Solid(s.CreateObject("Rim Floor", &body->transform), rimFloorMesh);
    hn->numberLabelV2 = AddHoleNumberLabel(s, &hole->transform, Tuning::Get());

    // The trigger: a sphere on the pit's floor that reaches over the rim. A
    // hole standing alone has no neighbour to roll on to, and its pull ends
    // near the centre: a character at rest on the rim lies in the target.
    GameObject* trig = s.CreateObject("Hole Trigger", &hole->transform);
    trig->SetLayer(PhysicsLayers::Zones);
    auto* sphere = trig->AddComponent<SphereCollider>();
    sphere->SetIsTrigger(true);
    const float r = holeRadius * holeScale + 0.8f;
    sphere->SetCenter(Vector3(0, -holeDepth, 0));
    sphere->SetRadius(std::sqrt(holeDepth * holeDepth + r * r));
    trig->AddComponent<Hole>()->holeNumber = hn;
  }
  return holder;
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
