#include "content/course/CourseHoles.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/MeshObject.h"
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
  o->AddComponent<MeshCollider>()->sharedMesh = std::move(mesh);
}

TextLabel* Label(Scene& s, Transform* parent, const char* name, const Vector3& at, float size) {
  GameObject* o = s.CreateObject(name, parent);
  o->transform.localPosition = at;
  auto* l = o->AddComponent<TextLabel>();
  l->fontSize = size;
  return l;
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
  kit->pitMesh = LandingMeshes::Pit(f.holeRadius, f.holeDepth, 32);
  kit->rimMesh = LandingMeshes::Rim(f.holeRadius, f.holeRadius + f.rimWidth, 0.35f, 40);
  kit->rimFloorMesh = LandingMeshes::Ring(f.holeRadius, f.holeRadius + f.rimWidth, 0.0f, 40);
  kit->pitFarMesh = LandingMeshes::Pit(f.holeRadius, f.holeDepth, LandingMeshes::kFarSides);
  kit->rimFarMesh = LandingMeshes::Rim(f.holeRadius, f.holeRadius + f.rimWidth, 0.35f, LandingMeshes::kFarSides);
  kit->fade = std::max(spacing * 1.5f, tuning.Float("world.courseHoles.fade", 10.0f));

  // Rows of five across the strip every two grid steps, on grid vertices:
  // wherever a flight comes to rest on the strip, a hole is within its pull
  // or its rim.
  const float across = std::max(spacing, std::round(tuning.Float("world.courseHoles.across", 8.0f) / spacing) * spacing);
  const float rowStep = std::max(spacing, std::round(tuning.Float("world.courseHoles.rowStep", 8.0f) / spacing) * spacing);
  kit->biomeSpots.clear();
  for (float z = spacing; z < biomeLength - spacing * 0.5f; z += rowStep)
    for (float k : {-2.0f, -1.0f, 0.0f, 1.0f, 2.0f}) kit->biomeSpots.push_back({k * across, z});
  return kit;
}

GameObject* CourseHoleKit::AddHoles(Scene& s, Transform* parent, const std::vector<Vector2>& spots,
                                    const std::vector<int>& entries) const {
  GameObject* holder = s.CreateObject("Holes", parent);
  const int top = static_cast<int>(palette.size()) - 1;
  for (size_t i = 0; i < spots.size(); ++i) {
    GameObject* hole = s.CreateObject("Hole " + std::to_string(i), &holder->transform);
    hole->transform.localPosition = Vector3(spots[i].x, 0, spots[i].y);
    auto* hn = hole->AddComponent<HoleNumber>();
    hn->numbers = palette;
    hn->idLoad = std::clamp(i < entries.size() ? entries[i] : 0, 0, std::max(0, top));
    hn->onRandomID = false;
    hn->onMagnetController = true;
    hn->force = magnetForce;
    hn->distanceMagnet = magnetDistance;

    GameObject* body = s.CreateObject("Scaled", &hole->transform);
    body->transform.localScale = Vector3(holeScale, 1, holeScale);
    hn->scaleTransform = body;
    GameObject* pit = MakeMeshObject(s, "Pit", &body->transform, pitMesh, pitMaterial);
    Solid(pit, pitMesh);
    DrawAtRange(pit, pitFarMesh, LandingMeshes::kFarDistance);
    GameObject* rim = MakeMeshObject(s, "Rim", &body->transform, rimMesh, palette.empty() ? pitMaterial : palette[0].material);
    DrawAtRange(rim, rimFarMesh, LandingMeshes::kFarDistance);
    hn->meshRenderers.push_back(rim->GetComponent<MeshRenderer>());
    Solid(s.CreateObject("Rim Floor", &body->transform), rimFloorMesh);
    hn->numberLabelV2 = Label(s, &hole->transform, "Floating Label", Vector3(0, 6.0f, 0), 2.6f);

    // The trigger: a sphere on the pit's floor that reaches over the rim. A
    // hole standing alone has no neighbour to roll on to, and its pull ends
    // near the centre: a character at rest on the rim lies in the target.
    GameObject* trig = s.CreateObject("Hole Trigger", &hole->transform);
    trig->SetLayer(PhysicsLayers::Zones);
    auto* sphere = trig->AddComponent<SphereCollider>();
    sphere->isTrigger = true;
    const float r = holeRadius * holeScale + 0.8f;
    sphere->center = Vector3(0, -holeDepth, 0);
    sphere->radius = std::sqrt(holeDepth * holeDepth + r * r);
    trig->AddComponent<Hole>()->holeNumber = hn;
  }
  return holder;
}

void RiseHoleNumbersAlongCourse(BiomeLoadNew& course, int lowEntry, int topEntry) {
  const int n = static_cast<int>(course.biomes.size());
  const int top = std::max(0, topEntry - 2);
  lowEntry = std::clamp(lowEntry, 0, top);
  for (int i = 0; i < n; ++i) {
    Biome* b = course.biomes[static_cast<size_t>(i)];
    if (!b || !b->parentHoles) continue;
    const float along = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
    const int low = lowEntry + static_cast<int>(std::lround(along * static_cast<float>(top - lowEntry)));
    b->onEnableRandom = true;
    b->randomValues = {low, low + 1, low + 2};
  }
}
