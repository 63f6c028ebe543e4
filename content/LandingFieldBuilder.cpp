// The landing field at the end of the course.
//
//   1. Layout and shared materials (one material per number, so each number
//      keeps one colour everywhere); the fixed ground mesh
//   2. Ground: bands of flat ground tagged "Plane" with real round openings
//   3. Numbered holes: pit, rim, flash plane, labels, triggers
//   4. The spinning disc, the video hole, the bull's-eye and the line strip
//   5. The launch-grade pop-up
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/GameScene.h"
#include "content/GameSceneContext.h"
#include "content/HoleNumberLabel.h"
#include "content/MeshObject.h"
#include "content/SceneryMeshCache.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Tuning.h"
#include "game/PhysicsLayers.h"
#include "physics/MeshCollider.h"
#include "physics/SphereCollider.h"
#include "physics/BoxCollider.h"
#include "render/Material.h"
#include "render/MeshRenderer.h"
#include "render/TextLabel.h"
#include "ui/Canvas.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"
#include "targets/GradePopUp.h"
#include "targets/HoleCasino.h"
#include "targets/HoleInterstitial.h"
#include "targets/HoleInterstitialTrigger.h"
#include "targets/HoleNumber.h"
#include "targets/HoleTarget.h"
#include "targets/HoleWake.h"
#include "targets/Hole.h"
#include "targets/Holes.h"
#include "targets/HoleLineFloor.h"
#include "targets/LandingFieldLayout.h"
#include "targets/LandingMeshes.h"
#include "targets/Perfects.h"
#include "targets/TriggerHoleLine.h"
#include "targets/XHoleCount.h"

namespace {

// Sides of the openings and bowls in the field's far copy: the bowls are the
// field's widest openings, a few dozen pixels across from where it is far.
constexpr int kFieldFarSides = 16;
// Beyond this (world units, to the field's nearest point) a numbered hole is
// a dozen pixels across: the fixed mesh's farthest copy closes its ground and
// lays its pit's cover this high over it.
constexpr float kFieldFarthestDistance = 300.0f;
constexpr float kFarthestCoverHeight = 0.1f;

void Solid(GameObject* o, MeshPtr mesh, int layer, const char* tag);

struct FieldBuild {
  FieldBuild(Scene& s, const LandingFieldLayout& layout) : scene(s), f(layout) {}
  Scene& scene;
  const LandingFieldLayout& f;
  std::vector<MaterialPtr> entryMaterials;  // one per palette entry, "_MidColor" = its colour
  MaterialPtr pitMaterial, groundMaterial, lineMaterial, discMaterial;
  AnimationCurve flashCurve;
  // Every numbered hole shares these, so the physics builds one collision tree each.
  MeshPtr pitMesh, rimMesh, rimFloorMesh, flashMesh;
  SharedDetailLevels rimLevels;  // the rims' copies for range
  MeshPtr pitFarMesh;       // a numbered hole's pit in the fixed mesh's far copy
  MeshPtr pitFarthestMesh;  // and in its farthest, over the closed ground
  // The field's pieces that never move, change colour or hide (ground, skirt,
  // the pits of numbered holes, the bowls) drawn as one mesh in the field's
  // frame with their colours in the vertices: one draw call instead of one
  // per piece. Their colliders stay on objects of their own.
  Transform* root = nullptr;
  MeshPtr fixedMesh;
  // The same pieces with fewer sides, drawn while the whole field is far off;
  // and from farther still, with the numbered holes' ground closed and their
  // pits as dark covers over it (their rims hide the covers' edges).
  MeshPtr fixedFarMesh, fixedFarthestMesh;

  // The field's meshes depend on the "targets" tuning alone, so the first
  // load makes them and keeps them (SceneryMeshCache); a later load takes
  // them back in the order they were made, the fixed mesh already merged.
  const std::vector<MeshPtr>* kept = nullptr;
  std::vector<MeshPtr> made;
  size_t next = 0;
  bool Replaying() const { return kept != nullptr; }
  template <class F>
  MeshPtr Made(F&& make) {
    if (kept && next < kept->size()) return (*kept)[next++];
    MeshPtr m = make();
    made.push_back(m);
    return m;
  }
};

// Adds `piece`, placed as `frame` places it, to the field's fixed mesh in the
// colour of `material`, `far` (a copy with fewer sides) to its far copy and
// `farthest` to its farthest.
void AddFixed(FieldBuild& b, const Mesh& piece, const Mesh& far, const Mesh& farthest, const Transform& frame,
              const Material& material) {
  if (b.Replaying()) return;
  const Matrix4 toField = b.root->worldToLocalMatrix() * frame.localToWorldMatrix();
  LandingMeshes::AppendPiece(*b.fixedMesh, piece, toField, material.color());
  LandingMeshes::AppendPiece(*b.fixedFarMesh, far, toField, material.color());
  LandingMeshes::AppendPiece(*b.fixedFarthestMesh, farthest, toField, material.color());
}

// A solid fixed piece: its own object with the collider, its image in the
// fixed mesh (and `far`'s and `farthest`'s in the copies for range).
GameObject* FixedSolid(FieldBuild& b, const char* name, Transform* parent, MeshPtr mesh, const Mesh& far,
                       const Mesh& farthest, const Material& material, int layer, const char* tag) {
  GameObject* o = b.scene.CreateObject(name, parent);
  AddFixed(b, *mesh, far, farthest, o->transform, material);
  Solid(o, std::move(mesh), layer, tag);
  return o;
}

// A rim's copies for range (LandingMeshes::kRimSteps) from `inner` to `outer`.
SharedDetailLevels FieldRimLevels(FieldBuild& b, float inner, float outer) {
  std::vector<MeshPtr> rims;
  for (const LandingMeshes::RimStep& step : LandingMeshes::kRimSteps)
    rims.push_back(b.Made([&] {
      return step.wholeProfile ? LandingMeshes::Rim(inner, outer, 0.35f, step.sides)
                               : LandingMeshes::RimAtRange(inner, outer, 0.35f, step.sides);
    }));
  return LandingMeshes::RimLevels(rims);
}

// A pit's copies for range (LandingMeshes::kPitSteps), for a pit that draws itself.
SharedDetailLevels FieldPitLevels(FieldBuild& b, float radius, float depth) {
  DetailLevels levels;
  for (const LandingMeshes::PitStep& step : LandingMeshes::kPitSteps)
    levels.push_back({b.Made([&] {
                        return step.cover ? LandingMeshes::PitCover(radius, step.sides)
                                          : LandingMeshes::PitAtRange(radius, depth, step.sides);
                      }),
                      step.distance});
  return MakeDetailLevels(std::move(levels));
}

MaterialPtr ColouredMaterial(const Color& c, const std::string& name) {
  MaterialPtr m = MakeMaterial(ShaderKind::LitOpaque, c, name);
  m->SetColor("_MidColor", c);
  return m;
}

// A transparent flash plane's material; the plane is drawn only while a flash
// runs on its own copy (see FlashPlane).
MaterialPtr FlashMaterial() {
  MaterialPtr m = MakeMaterial(ShaderKind::UnlitTransparent, Color(1, 1, 0.85f, 0), "Hole Flash");
  m->SetFloat("_Additive", 1);
  return m;
}

// A flash plane: hidden from the image until a flash shows it.
GameObject* FlashPlane(Scene& s, const char* name, Transform* parent, MeshPtr mesh) {
  GameObject* o = MakeMeshObject(s, name, parent, std::move(mesh), FlashMaterial());
  o->GetComponent<MeshRenderer>()->visible = false;
  return o;
}

void Solid(GameObject* o, MeshPtr mesh, int layer, const char* tag) {
  o->SetLayer(layer);
  o->tag = tag;
  auto* c = o->AddComponent<MeshCollider>();
  c->SetSharedMesh(std::move(mesh));
}

TextLabel* Label(Scene& s, Transform* parent, const char* name, const Vector3& at, float size) {
  GameObject* o = s.CreateObject(name, parent);
  o->transform.SetLocalPosition(at);
  auto* l = o->AddComponent<TextLabel>();
  l->fontSize = size;
  l->keepsClear = true;  // the field's labels stay off the interface and off one another
  return l;
}

// 2. Ground bands with the openings of every target that sits in them.
void BuildGround(FieldBuild& b, Transform* root) {
  const LandingFieldLayout& f = b.f;
  // Each opening with its sides in the far copy: a hole's edge lies under its
  // rim, so it takes the far rim's sides; a bowl's shows, so it takes its wall's.
  std::vector<LandingMeshes::Opening> all;
  for (const auto& h : f.holes) all.push_back({h.center, f.openingRadius, LandingMeshes::kFarSides});
  all.push_back({f.discCenter, f.discRadius + 0.3f, kFieldFarSides});
  all.push_back({f.videoHoleCenter, f.openingRadius, LandingMeshes::kFarSides});
  all.push_back({f.bullseyeCenter, f.bullseyeRadius + 0.3f, kFieldFarSides});
  int i = 0;
  for (const auto& band : f.bands) {
    std::vector<LandingMeshes::Opening> here;
    for (const auto& o : all)
      if (o.center.y >= band.z0 && o.center.y < band.z1) here.push_back({{o.center.x, o.center.y - band.z0}, o.radius});
    MeshPtr mesh =
        b.Made([&] { return LandingMeshes::GroundWithOpenings(f.halfWidth, band.z1 - band.z0, band.cellX, band.cellZ, here, 40); });
    // Far off, the openings have fewer sides and stand just outside their
    // circles, as the bowls' walls do there.
    MeshPtr far = b.Made([&] {
      std::vector<LandingMeshes::Opening> wider;
      for (const auto& o : all)
        if (o.center.y >= band.z0 && o.center.y < band.z1)
          wider.push_back({{o.center.x, o.center.y - band.z0},
                           o.radius / std::cos(3.14159265f / static_cast<float>(o.segments)), o.segments});
      return LandingMeshes::GroundWithOpenings(f.halfWidth, band.z1 - band.z0, band.cellX, band.cellZ, wider, kFieldFarSides);
    });
    // Farthest, the bowls (which show their floors) and the video hole (whose
    // pit draws itself) stay open.
    MeshPtr farthest = b.Made([&] {
      std::vector<LandingMeshes::Opening> open;
      for (size_t k = f.holes.size(); k < all.size(); ++k) {
        const auto& o = all[k];
        if (o.center.y >= band.z0 && o.center.y < band.z1)
          open.push_back({{o.center.x, o.center.y - band.z0},
                          o.radius / std::cos(3.14159265f / static_cast<float>(o.segments)), o.segments});
      }
      return LandingMeshes::GroundWithOpenings(f.halfWidth, band.z1 - band.z0, band.cellX, band.cellZ, open, kFieldFarSides);
    });
    GameObject* g = b.scene.CreateObject("Landing Ground " + std::to_string(i++), root);
    g->transform.SetLocalPosition(Vector3(0, 0, band.z0));
    AddFixed(b, *mesh, *far, *farthest, g->transform, *b.groundMaterial);
    Solid(g, mesh, PhysicsLayers::Ground, "Plane");
  }
  // The field's edges, down past the pits, so it reads as solid ground from the side.
  if (!b.Replaying()) {
    const MeshPtr skirt = LandingMeshes::Skirt(f.halfWidth, f.length, f.holeDepth + 1.5f);
    const Color soil = Tuning::Get().Color("targets.colors.soil", Color(0.45f, 0.32f, 0.22f));
    LandingMeshes::AppendPiece(*b.fixedMesh, *skirt, Matrix4(1.0f), soil);
    LandingMeshes::AppendPiece(*b.fixedFarMesh, *skirt, Matrix4(1.0f), soil);
    LandingMeshes::AppendPiece(*b.fixedFarthestMesh, *skirt, Matrix4(1.0f), soil);
  }
}

// A pit with its wall and floor, on the hole layer (the player in the opening still meets it).
// A pit that may hide or change size draws itself; a fixed one joins the fixed mesh.
GameObject* PitBody(FieldBuild& b, Transform* parent, MeshPtr pit, const Mesh& far, const Mesh& farthest,
                    MaterialPtr material, bool fixed) {
  if (fixed) return FixedSolid(b, "Pit", parent, std::move(pit), far, farthest, *material, PhysicsLayers::Hole, "Untagged");
  GameObject* o = MakeMeshObject(b.scene, "Pit", parent, pit, std::move(material));
  Solid(o, pit, PhysicsLayers::Hole, "Untagged");
  return o;
}

// The trigger of a round opening: a sphere centred on the pit's floor that
// covers the floor and reaches just above the ground inside the opening only.
SphereCollider* PitTrigger(GameObject* o, float radius, float depth) {
  o->SetLayer(PhysicsLayers::Zones);
  auto* t = o->AddComponent<SphereCollider>();
  t->SetIsTrigger(true);
  t->SetCenter(Vector3(0, -depth, 0));
  t->SetRadius(std::sqrt(depth * depth + radius * radius * 0.45f));
  return t;
}

// 3. One numbered hole.
HoleNumber* BuildHole(FieldBuild& b, Transform* root, const LandingFieldLayout::HoleSpot& spot, int index) {
  const LandingFieldLayout& f = b.f;
  Scene& s = b.scene;
  GameObject* hole = s.CreateObject("Hole " + std::to_string(index), root);
  hole->transform.SetLocalPosition(Vector3(spot.center.x, 0, spot.center.y));
  auto* hn = hole->AddComponent<HoleNumber>();

  // Everything that takes the entry's size hangs below scaleTransform.
  GameObject* body = s.CreateObject("Scaled", &hole->transform);
  hn->scaleTransform = body;

  // Palette: every number, each with its one material; a cycling hole draws among
  // the four entries around its own number.
  const int P = static_cast<int>(f.palette.size());
  if (spot.cycling) {
    const int first = std::clamp(spot.entry - 1, 0, std::max(0, P - 4));
    for (int k = 0; k < 4 && first + k < P; ++k)
      hn->numbers.push_back({f.palette[first + k].number, b.entryMaterials[first + k], nullptr, f.holeScale});
    while (hn->numbers.size() < 4) hn->numbers.push_back(hn->numbers.back());
    hn->onRandomColorAndUI = true;
    hn->idLoad = spot.entry - first;
  } else {
    for (int k = 0; k < P; ++k) hn->numbers.push_back({f.palette[k].number, b.entryMaterials[k], nullptr, f.holeScale});
    hn->idLoad = spot.entry;
  }
  // The body starts at the size its entries give it. When every entry has the
  // same size the pit never changes and joins the fixed mesh; the rim follows
  // the active entry's colour and keeps its own renderer.
  body->transform.SetLocalScale(Vector3(f.holeScale, 1, f.holeScale));
  const bool oneSize = std::all_of(hn->numbers.begin(), hn->numbers.end(),
                                   [&](const HoleNumber::Number& e) { return e.scale == f.holeScale; });
  PitBody(b, &body->transform, b.pitMesh, *b.pitFarMesh, *b.pitFarthestMesh, b.pitMaterial, oneSize);
  GameObject* rimObj = MakeMeshObject(s, "Rim", &body->transform, b.rimMesh, b.entryMaterials[0]);
  DrawAtRange(rimObj, b.rimLevels);
  hn->meshRenderers.push_back(rimObj->GetComponent<MeshRenderer>());
  // The rim's floor bridges the gap between the pit and the cut in the ground.
  GameObject* bridge = s.CreateObject("Rim Floor", &body->transform);
  Solid(bridge, b.rimFloorMesh, PhysicsLayers::Hole, "Untagged");
  GameObject* flash = FlashPlane(s, "Flash", &body->transform, b.flashMesh);
  hn->lightObject = flash->GetComponent<MeshRenderer>();

  // One number, on the hole; it clears near the player.
  hn->numberLabelV2 = AddHoleNumberLabel(s, &hole->transform, Tuning::Get());
  hn->onRandomID = false;
  hn->onMagnetController = spot.magnet;
  hn->force = f.magnetForce;
  hn->distanceMagnet = f.magnetDistance;
  hn->lightMaterialCurve = b.flashCurve;

  GameObject* trig = s.CreateObject("Hole Trigger", &hole->transform);
  PitTrigger(trig, f.holeRadius * f.holeScale, f.holeDepth);
  auto* h = trig->AddComponent<Hole>();
  h->holeNumber = hn;
  // The lip: the cut in the ground around the pit, and the rim beyond it.
  h->openingRadius = f.openingRadius;
  h->rimRadius = (f.holeRadius + f.rimWidth) * f.holeScale;
  return hn;
}

// 4a. The spinning disc sunk into its own opening.
void BuildDisc(FieldBuild& b, Transform* root) {
  const LandingFieldLayout& f = b.f;
  Scene& s = b.scene;
  GameObject* disc = s.CreateObject("Multiplier Disc", root);
  disc->transform.SetLocalPosition(Vector3(f.discCenter.x, 0, f.discCenter.y));
  auto* casino = disc->AddComponent<HoleCasino>();
  casino->speed = casino->currentSpeed = f.discSpeed;
  const float depth = 0.8f, r = f.discRadius + 0.3f;
  MeshPtr wall = b.Made([&] { return LandingMeshes::Pit(r, depth, 48); });
  MeshPtr farWall = b.Made([&] { return LandingMeshes::PitAtRange(r, depth, kFieldFarSides); });
  FixedSolid(b, "Disc Bowl", &disc->transform, wall, *farWall, *farWall, *b.pitMaterial, PhysicsLayers::Hole, "Untagged");
  GameObject* turn = s.CreateObject("Disc", &disc->transform);
  turn->transform.SetLocalPosition(Vector3(0, -depth + 0.02f, 0));
  casino->rotParent = turn;
  const int n = static_cast<int>(f.discNumbers.size());
  const float step = 360.0f / n;
  for (int i = 0; i < n; ++i) {
    const int number = f.discNumbers[i];
    const bool video = i == f.discVideoSector;
    GameObject* sector = s.CreateObject("Sector " + std::to_string(i), &turn->transform);
    MeshPtr mesh = b.Made([&] { return LandingMeshes::Sector(0, f.discRadius, i * step, (i + 1) * step, 0.0f, 8); });
    const int entry = b.f.EntryOf(number);
    MaterialPtr m = entry >= 0 ? b.entryMaterials[entry] : ColouredMaterial(b.f.ColorOf(number), "Sector");
    if (video) m = ColouredMaterial(Color(0.95f, 0.95f, 1.0f), "Video Sector");
    auto* r0 = sector->AddComponent<MeshRenderer>();
    r0->mesh = mesh;
    r0->SetSharedMaterial(m);
    // The sector is its own floor (solid, hole layer) and, a little above it, its trigger.
    Solid(sector, mesh, PhysicsLayers::Hole, "Untagged");
    // The sector's zone turns with it and faces along the sector's middle; three
    // boxes from the hub to the rim cover the slice.
    GameObject* zone = s.CreateObject("Sector Zone", &sector->transform);
    zone->SetLayer(PhysicsLayers::Zones);
    const float midDeg = (i + 0.5f) * step, mid = midDeg * gmath::kDeg2Rad;
    zone->transform.SetLocalRotation(gmath::Euler(0, midDeg, 0));
    const float halfTan = std::tan(0.5f * step * gmath::kDeg2Rad);
    for (int k = 0; k < 3; ++k) {
      const float hubSide = f.discRadius * (0.08f + 0.31f * k), rimSide = f.discRadius * (0.08f + 0.31f * (k + 1));
      auto* box = zone->AddComponent<BoxCollider>();
      box->SetIsTrigger(true);
      box->SetCenter(Vector3(0, 0.6f, 0.5f * (hubSide + rimSide)));
      box->SetSize(Vector3(std::min((hubSide + rimSide) * halfTan, 2.0f * f.discRadius), 1.2f, rimSide - hubSide));
    }
    GameObject* flash = FlashPlane(s, "Sector Flash", &sector->transform,
                                   b.Made([&] { return LandingMeshes::Sector(0, f.discRadius, i * step, (i + 1) * step, 0.03f, 8); }));
    auto* x = zone->AddComponent<XHoleCount>();
    x->holeCasino = casino;
    x->number = video ? std::max(number, 1) : number;
    x->onVideoX = video;
    x->planeColor = r0;
    x->planeLight = flash->GetComponent<MeshRenderer>();
    x->lightMaterialCurve = b.flashCurve;
    x->meshPro = Label(s, &sector->transform, "Sector Label",
                       Vector3(std::sin(mid) * f.discRadius * 0.62f, 1.2f, std::cos(mid) * f.discRadius * 0.62f), 1.4f);
    GameObject* badge = s.CreateObject("Video Badge", &sector->transform);
    badge->transform.SetLocalPosition(Vector3(std::sin(mid) * f.discRadius * 0.62f, 2.6f, std::cos(mid) * f.discRadius * 0.62f));
    auto* bl = badge->AddComponent<TextLabel>();
    bl->text = "VIDEO";
    bl->fontSize = 0.9f;
    bl->color = Color(1, 1, 1, 1);
    bl->keepsClear = true;
    x->videoUI = badge;
  }
}

// 4b. The video hole: body (child 0) and labels (child 1) follow the video's availability.
void BuildVideoHole(FieldBuild& b, Transform* root) {
  const LandingFieldLayout& f = b.f;
  Scene& s = b.scene;
  GameObject* hole = s.CreateObject("Video Hole", root);
  hole->transform.SetLocalPosition(Vector3(f.videoHoleCenter.x, 0, f.videoHoleCenter.y));
  auto* hi = hole->AddComponent<HoleInterstitial>();
  hi->numberHole = f.videoHoleNumber;
  GameObject* body = s.CreateObject("Body", &hole->transform);
  GameObject* labels = s.CreateObject("Labels", &hole->transform);
  const float r = f.holeRadius * f.holeScale;
  // The body hides while no video is available, so its pit draws itself.
  MeshPtr pit = b.Made([&] { return LandingMeshes::Pit(r, f.holeDepth, 32); });
  DrawAtRange(PitBody(b, &body->transform, pit, *pit, *pit, b.pitMaterial, false), FieldPitLevels(b, r, f.holeDepth));
  MaterialPtr video = ColouredMaterial(Color(0.98f, 0.98f, 1.0f), "Video Hole");
  GameObject* rimObj = MakeMeshObject(
      s, "Rim", &body->transform, b.Made([&] { return LandingMeshes::Rim(r, r + f.rimWidth * f.holeScale, 0.35f, 40); }), video);
  DrawAtRange(rimObj, FieldRimLevels(b, r, r + f.rimWidth * f.holeScale));
  hi->holeMeshRenderer = rimObj->GetComponent<MeshRenderer>();
  GameObject* bridge = s.CreateObject("Rim Floor", &body->transform);
  Solid(bridge, b.Made([&] { return LandingMeshes::Ring(r, r + f.rimWidth * f.holeScale, 0.0f, 40); }), PhysicsLayers::Hole,
        "Untagged");
  GameObject* flash = FlashPlane(s, "Flash", &body->transform, b.Made([&] { return LandingMeshes::Ring(0, r, -0.1f, 32); }));
  hi->lightObject = flash->GetComponent<MeshRenderer>();
  hi->lightMaterialCurve = b.flashCurve;
  hi->numberLabel = Label(s, &labels->transform, "Label", Vector3(0, 6.0f, 0), 2.6f);
  hi->numberLabel->color = Color(1, 1, 1, 1);
  TextLabel* badge = Label(s, &labels->transform, "Video Badge", Vector3(0, 3.4f, 0), 2.0f);
  badge->text = "WATCH VIDEO";
  badge->color = Color(1, 0.9f, 0.3f, 1);
  GameObject* trig = s.CreateObject("Video Hole Trigger", &body->transform);
  PitTrigger(trig, r, f.holeDepth);
  auto* t = trig->AddComponent<HoleInterstitialTrigger>();
  t->holeInterstitial = hi;
  // With no video the body hides; field ground then fills its cut.
  MeshPtr cover = b.Made([&] { return LandingMeshes::Ring(0.0f, f.openingRadius, 0.0f, 40); });
  GameObject* ground = MakeMeshObject(s, "Ground Cover", &hole->transform, cover, b.groundMaterial);
  Solid(ground, cover, PhysicsLayers::Ground, "Plane");
  ground->SetActive(false);
  hi->groundCover = ground;
}

// 4c. The bull's-eye: three rings on the floor of a shallow bowl.
void BuildBullseye(FieldBuild& b, Transform* root) {
  const LandingFieldLayout& f = b.f;
  Scene& s = b.scene;
  GameObject* target = s.CreateObject("Bullseye", root);
  target->transform.SetLocalPosition(Vector3(f.bullseyeCenter.x, 0, f.bullseyeCenter.y));
  // The rings are laid out at the reference size 23 and scaled to the field's radius.
  const float scale = HoleTarget::kReferenceScale * f.bullseyeRadius / HoleTarget::kOuter;
  target->transform.SetLocalScale(Vector3(scale, 1, scale));
  auto* ht = target->AddComponent<HoleTarget>();
  ht->lightMaterial = b.flashCurve;
  const float depth = 1.0f;
  MeshPtr wall = b.Made([&] { return LandingMeshes::Pit((f.bullseyeRadius + 0.3f) / scale, depth, 48); });
  MeshPtr farWall = b.Made([&] { return LandingMeshes::PitAtRange((f.bullseyeRadius + 0.3f) / scale, depth, kFieldFarSides); });
  FixedSolid(b, "Bowl", &target->transform, wall, *farWall, *farWall, *b.pitMaterial, PhysicsLayers::Hole, "Untagged");
  GameObject* centre = s.CreateObject("Centre", &target->transform);
  centre->transform.SetLocalPosition(Vector3(0, -depth, 0));
  ht->center = centre;
  const float radii[4] = {0, HoleTarget::kInner / HoleTarget::kReferenceScale, HoleTarget::kMiddle / HoleTarget::kReferenceScale,
                          HoleTarget::kOuter / HoleTarget::kReferenceScale};
  for (int i = 0; i < 3; ++i) {
    MaterialPtr m = ColouredMaterial(f.bullseyeColor[i], "Ring");
    // Each ring is drawn a little over the bowl's floor, which would otherwise
    // show through it; its collider stays on the floor.
    MeshPtr ring = b.Made([&] { return LandingMeshes::Ring(radii[i], radii[i + 1], -depth, 48); });
    MeshPtr drawn = b.Made([&] { return LandingMeshes::Ring(radii[i], radii[i + 1], -depth + 0.03f, 48); });
    GameObject* ro = MakeMeshObject(s, ("Ring " + std::to_string(i)).c_str(), &target->transform, drawn, m);
    // Far off, the rings have the sides of the bowl's far wall.
    DrawAtRange(ro, MakeDetailLevels({{b.Made([&] { return LandingMeshes::Ring(radii[i], radii[i + 1], -depth + 0.03f, kFieldFarSides); }),
                                       LandingMeshes::kFarDistance}}));
    Solid(ro, ring, PhysicsLayers::Hole, "Untagged");
    GameObject* flash =
        FlashPlane(s, "Ring Flash", &target->transform,
                   b.Made([&] { return LandingMeshes::Ring(radii[i], radii[i + 1], -depth + 0.06f, 48); }));
    ht->zonesX.push_back({f.bullseyeX[i], ro->GetComponent<MeshRenderer>(), flash->GetComponent<MeshRenderer>()});
    // One label over each ring, the outer two to either side of the centre's:
    // seen from the flight, a row along the course would stack on one spot.
    // The middle ring's stands towards its outer edge, clear of the centre's.
    const float side = i == 0 ? 0.0f : (i == 1 ? -0.78f * radii[2] : 0.5f * (radii[2] + radii[3]));
    TextLabel* l = Label(s, &target->transform, "Ring Label", Vector3(side, 1.5f, 0), 0);
    StyleAsHoleNumber(*l, Tuning::Get());
    l->fontSize = 2.2f;
    l->text = "X" + std::to_string(f.bullseyeX[i]);
    l->color = f.bullseyeColor[i];
  }
  // The trigger covers the bowl (its size is in the target's scaled frame); it
  // sits on the target's own object, which hears its events.
  target->SetLayer(PhysicsLayers::Zones);
  auto* box = target->AddComponent<BoxCollider>();
  box->SetIsTrigger(true);
  box->SetCenter(Vector3(0, -depth + 1.0f, 0));
  box->SetSize(Vector3(2 * radii[3], 2.0f, 2 * radii[3]));
}

// 4d. The line strip: a trench across the whole field.
void BuildLine(FieldBuild& b, Transform* root) {
  const LandingFieldLayout& f = b.f;
  Scene& s = b.scene;
  GameObject* line = s.CreateObject("Line Strip", root);
  line->transform.SetLocalPosition(Vector3(0, 0, f.lineZ + f.lineDepthZ * 0.5f));
  line->AddComponent<HoleLineFloor>();
  MeshPtr trench = b.Made([&] { return LandingMeshes::Trench(2 * f.halfWidth, f.lineDepthZ, 1.5f); });
  const int entry = f.EntryOf(f.lineNumber);
  MaterialPtr m = entry >= 0 ? b.entryMaterials[entry] : ColouredMaterial(f.ColorOf(f.lineNumber), "Line");
  GameObject* floor = MakeMeshObject(s, "Trench", &line->transform, trench, m);
  Solid(floor, trench, PhysicsLayers::Hole, "Untagged");
  GameObject* flash = FlashPlane(s, "Line Flash", &line->transform,
                                 b.Made([&] { return LandingMeshes::Quad(2 * f.halfWidth, f.lineDepthZ, -1.45f); }));
  line->SetLayer(PhysicsLayers::Zones);
  auto* box = line->AddComponent<BoxCollider>();
  box->SetIsTrigger(true);
  box->SetCenter(Vector3(0, -0.9f, 0));
  box->SetSize(Vector3(2 * f.halfWidth, 1.4f, f.lineDepthZ - 0.2f));
  auto* t = line->AddComponent<TriggerHoleLine>();
  t->number = f.lineNumber;
  t->planeColor = floor->GetComponent<MeshRenderer>();
  t->planeLight = flash->GetComponent<MeshRenderer>();
  t->lightMaterialCurve = b.flashCurve;
  for (float x : {-f.halfWidth * 0.6f, 0.0f, f.halfWidth * 0.6f}) {
    TextLabel* l = Label(s, &line->transform, "Line Label", Vector3(x, 2.0f, 0), 1.8f);
    l->text = "X" + std::to_string(f.lineNumber);
    l->color = f.ColorOf(f.lineNumber);
  }
}

// 5. The launch-grade pop-up: one caption per grade, in the upper third of the screen.
void BuildLaunchGrade(Scene& s, GameObject* canvas, const Tuning& tuning) {
  if (!canvas) {
    canvas = s.CreateObject("Launch Grade Canvas");
    canvas->AddComponent<Canvas>();
    RectTransform::Require(canvas);
  }
  GameObject* root = s.CreateObject("Launch Grade", &canvas->transform);
  RectTransform::Require(root)->Stretch();
  auto* p = root->AddComponent<Perfects>();
  GameObject* anim = s.CreateObject("Pop-up", &root->transform);
  RectTransform::Require(anim)->Place(Vector2(0.5f, 0.68f), Vector2(900, 200));
  anim->AddComponent<GradePopUp>();
  p->anim = anim;
  const char* captions[4] = {"WEAK", "GOOD", "GREAT", "PERFECT!"};
  const Color colours[4] = {Color(0.62f, 0.72f, 0.86f), Color(0.45f, 0.9f, 0.45f), Color(1.0f, 0.74f, 0.2f),
                            Color(1.0f, 0.36f, 0.62f)};
  for (int i = 0; i < 4; ++i) {
    GameObject* c = s.CreateObject(std::string("Grade ") + captions[i], &anim->transform);
    RectTransform::Require(c)->Stretch();
    auto* t = c->AddComponent<Text>();
    t->text = tuning.String("targets.grades." + std::to_string(i), captions[i]);
    t->fontSize = i == 3 ? 150 : 120;
    t->color = colours[i];
    t->outline = true;
    t->outlineWidth = 7;
    c->SetActive(false);
    p->perfects.push_back(c);
  }
  anim->SetActive(false);
}

}  // namespace

void BuildLandingField(GameSceneContext& ctx) {
  const Tuning& tuning = Tuning::Get();
  const LandingFieldLayout layout = LandingFieldLayout::Compute(tuning);
  Scene& s = ctx.scene;
  // Built before any hole, so it steps before them in every frame and a hole
  // it wakes steps in that same frame.
  s.CreateObject("Hole Wake")->AddComponent<HoleWake>();

  FieldBuild b(s, layout);
  for (const auto& e : layout.palette) b.entryMaterials.push_back(ColouredMaterial(e.color, "X" + std::to_string(e.number)));
  b.pitMaterial = MakeMaterial(ShaderKind::LitOpaque, tuning.Color("targets.colors.pit", Color(0.10f, 0.11f, 0.16f)), "Pit");
  b.groundMaterial = MakeMaterial(ShaderKind::LitOpaque, tuning.Color("targets.colors.ground", Color(0.55f, 0.80f, 0.42f)), "Landing Ground");
  b.flashCurve = tuning.Curve("targets.flashCurve", AnimationCurve::Smooth({{0, 0}, {0.25f, 1}, {1, 0}}));

  const std::string meshKey = "landing field|" + (tuning.document().contains("targets") ? tuning.document()["targets"].dump() : "");
  b.kept = SceneryMeshCache::Find(meshKey);
  const float rimOuter = layout.holeRadius + layout.rimWidth;
  b.pitMesh = b.Made([&] { return LandingMeshes::Pit(layout.holeRadius, layout.holeDepth, 32); });
  b.rimMesh = b.Made([&] { return LandingMeshes::Rim(layout.holeRadius, rimOuter, 0.35f, 40); });
  b.rimLevels = FieldRimLevels(b, layout.holeRadius, rimOuter);
  b.pitFarMesh = b.Made([&] { return LandingMeshes::PitCover(layout.holeRadius, LandingMeshes::kFarSides); });
  // Over the closed ground, high enough that the depth buffer keeps them apart at the fog's end.
  b.pitFarthestMesh =
      b.Made([&] { return LandingMeshes::PitCover(layout.holeRadius, LandingMeshes::kFarSides, kFarthestCoverHeight); });
  b.rimFloorMesh = b.Made([&] { return LandingMeshes::Ring(layout.holeRadius, rimOuter, 0.0f, 40); });
  b.flashMesh = b.Made([&] { return LandingMeshes::Ring(0, layout.holeRadius, -0.1f, 32); });

  GameObject* root = s.CreateObject("Landing Field");
  root->transform.SetLocalPosition(Vector3(0, 0, tuning.Float("targets.field.startZ", 160.0f)));
  ctx.landingField = root;
  ctx.landingFieldLength = layout.length;
  ctx.landingFieldHalfWidth = layout.halfWidth;

  // The fixed mesh draws first, where the ground pieces drew before; the
  // builders below fill it.
  b.root = &root->transform;
  b.fixedMesh = b.Made([] {
    auto m = std::make_shared<Mesh>();
    m->name = "Landing Field Fixed";
    return m;
  });
  b.fixedFarMesh = b.Made([] {
    auto m = std::make_shared<Mesh>();
    m->name = "Landing Field Fixed (far)";
    return m;
  });
  b.fixedFarthestMesh = b.Made([] {
    auto m = std::make_shared<Mesh>();
    m->name = "Landing Field Fixed (farthest)";
    return m;
  });
  GameObject* fixed = MakeMeshObject(s, "Landing Fixed Ground", &root->transform, b.fixedMesh,
                                     MakeMaterial(ShaderKind::LitOpaque, Color::White(), "Landing Fixed"));
  DrawAtRange(fixed, MakeDetailLevels({{b.fixedFarMesh, LandingMeshes::kFarDistance}, {b.fixedFarthestMesh, kFieldFarthestDistance}}));
  BuildGround(b, &root->transform);
  auto* holes = root->AddComponent<Holes>();
  GameObject* holesParent = s.CreateObject("Holes", &root->transform);
  ctx.landingHolesParent = holesParent;
  for (size_t i = 0; i < layout.holes.size(); ++i)
    holes->holeNumbers.push_back(BuildHole(b, &holesParent->transform, layout.holes[i], static_cast<int>(i)));
  ctx.landingHoles = holes->holeNumbers;
  BuildDisc(b, &root->transform);
  BuildVideoHole(b, &root->transform);
  BuildBullseye(b, &root->transform);
  BuildLine(b, &root->transform);
  BuildLaunchGrade(s, ctx.canvas, tuning);
  if (!b.Replaying()) SceneryMeshCache::Store(meshKey, std::move(b.made));
}
