// The course of the game scene: the scenery sets the game-flow controller
// switches by cohort, each a BiomeLoadNew course of three biome kinds; the
// two start areas; the ground around the landing field, which moves to the
// end of whichever course is built; a plain low ground from the field on;
// sky and fog that change with height; the mountains ahead and the ridges at
// the sides; the camera's image effect.
//
// Sections: tuning; sky and fog; the scenery sets; the start areas;
// backdrop and walls; BuildCourse.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/BackdropMeshes.h"
#include "content/BiomeTemplates.h"
#include "content/course/CourseHoles.h"
#include "content/course/CoursePads.h"
#include "content/CourseGround.h"
#include "content/GameScene.h"
#include "content/GameSceneContext.h"
#include "content/MeshObject.h"
#include "content/LowPolyMesh.h"
#include "content/SceneryMeshCache.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Tuning.h"
#include "flight/ControllerFly.h"
#include "game/ABTests.h"
#include "game/PhysicsLayers.h"
#include "game/SavedKeys.h"
#include "game/WorldGeneration.h"
#include "physics/BoxCollider.h"
#include "physics/MeshCollider.h"
#include "render/Camera.h"
#include "render/MeshRenderer.h"
#include "render/RenderSettings.h"
#include "targets/HoleNumber.h"
#include "world/BackgroundTown.h"
#include "world/Biome.h"
#include "world/BiomeCPI.h"
#include "world/BiomeLoadNew.h"
#include "world/OnRenderMaterial.h"
#include "world/SkyPosiiton.h"
#include "world/WorldWall.h"

namespace {

// ================================================================ tuning

const Tuning& T() { return Tuning::Get(); }
std::string Key(const char* k) { return std::string("world.") + k; }
float F(const char* k, float fallback) { return T().Float(Key(k), fallback); }
int I(const char* k, int fallback) { return T().Int(Key(k), fallback); }
bool B(const char* k, bool fallback) { return T().Bool(Key(k), fallback); }
Color C(const char* k, Color fallback) { return T().Color(Key(k), fallback); }
Vector2 V2(const char* k, Vector2 fallback) {
  const ::Vector3 v = T().Vector3(Key(k), ::Vector3(fallback, 0));
  return Vector2(v.x, v.y);
}

BiomeBuildContext MakeBuildContext() {
  BiomeBuildContext b;
  b.dims.tileQuads = std::clamp(I("tile.quads", 14), 2, 64);
  b.dims.tileSpacing = std::clamp(F("tile.spacing", 4.0f), 0.5f, 32.0f);
  b.dims.tilesPerBiome = std::clamp(I("tile.perBiome", 1), 1, 16);
  b.ground.stripHalfWidth = b.dims.HalfWidth();
  // The banks dip below the deepest strip of any kind.
  for (BiomeKind k : {BiomeKind::Meadow, BiomeKind::Forest, BiomeKind::Town, BiomeKind::Desert, BiomeKind::Snow,
                      BiomeKind::Autumn, BiomeKind::Start, BiomeKind::GolfStart})
    b.ground.stripDepth = std::max(b.ground.stripDepth, BiomeLook::Of(k, T()).maxHeight);
  b.ground.outerHalfWidth = std::max(b.ground.stripHalfWidth + 40.0f, F("ground.outerHalfWidth", 420.0f));
  b.ground.hillHeight = std::clamp(F("ground.hillHeight", 70.0f), 0.0f, 400.0f);
  b.sceneryMaterial = MakeMaterial(ShaderKind::LitOpaque, Color::White(), "Scenery");
  return b;
}

// The level this scene load plays, as the game-flow controller will read it:
// the course is laid out for it before the controller wakes.
int LevelAtBuild() {
  int level = SavedKeys::LevelIdText.Read();
  if (level == 1 && ABTests::ABManager && ABTests::ABManager->cahort == Cahort::Simplified_Start) level = 2;
  return level;
}

// The landing field goes to the course's end from the third level on; the
// first two levels keep it near the start, where a new player's flight lands.
bool FieldAtCourseEnd() { return B("landingField.atCourseEnd", true) && LevelAtBuild() >= 2; }

// The kinds of a set from "world.sets.<name>" (a list of kind names), or the defaults.
std::vector<BiomeKind> SetKinds(const char* name, std::vector<BiomeKind> fallback) {
  const nlohmann::json& doc = T().document();
  const auto world = doc.find("world");
  if (world == doc.end() || !world->is_object()) return fallback;
  const auto sets = world->find("sets");
  if (sets == world->end() || !sets->is_object()) return fallback;
  const auto list = sets->find(name);
  if (list == sets->end()) return fallback;
  static const std::pair<const char*, BiomeKind> names[] = {{"meadow", BiomeKind::Meadow}, {"forest", BiomeKind::Forest},
                                                           {"town", BiomeKind::Town},     {"desert", BiomeKind::Desert},
                                                           {"snow", BiomeKind::Snow},     {"autumn", BiomeKind::Autumn}};
  std::vector<BiomeKind> kinds;
  if (list->is_array()) {
    for (const auto& item : *list) {
      bool found = false;
      for (const auto& [n, k] : names)
        if (item.is_string() && item.get<std::string>() == n) kinds.push_back(k), found = true;
      if (!found) Log::Error("Tuning world.sets.{}: '{}' is not a biome kind; it is left out.", name, item.dump());
    }
  }
  if (kinds.empty()) {
    Log::Error("Tuning world.sets.{} names no biome kind; the built-in set is used.", name);
    return fallback;
  }
  return kinds;
}

// ================================================================ sky and fog

struct Sky {
  MaterialPtr material;
  Color fog;
};

Sky BuildSky() {
  Sky s;
  s.material = MakeMaterial(ShaderKind::SkyGradient, Color::White(), "Sky");
  s.material->SetColor("_BgColor1", C("sky.top", Color(0.14f, 0.36f, 0.80f)));
  s.material->SetColor("_BgColor2", C("sky.middle", Color(0.46f, 0.70f, 0.96f)));
  s.material->SetColor("_BgColor3", C("sky.horizon", Color(0.96f, 0.92f, 0.86f)));
  s.fog = C("fog.color", Color(0.93f, 0.91f, 0.88f));
  RenderSettings::skybox = s.material;
  RenderSettings::fog = true;
  RenderSettings::fogColor = s.fog;
  RenderSettings::fogStartDistance = F("fog.start", 120.0f);
  RenderSettings::fogEndDistance = F("fog.endGround", 650.0f);
  return s;
}

// ================================================================ the scenery sets

struct SetBuild {
  GameObject* root = nullptr;
  BiomeLoadNew* course = nullptr;
  GameObject* surroundings = nullptr;
};

// Far below the side hills and past every edge of the ground: a floor that
// ends a run flown off the side of the world instead of letting it fall for ever.
BoxCollider* BuildWorldFloor(Scene& s, Transform* parent) {
  GameObject* obj = s.CreateObject("World Floor", parent);
  obj->tag = "Plane";
  obj->SetLayer(PhysicsLayers::Ground);
  auto* box = obj->AddComponent<BoxCollider>();
  // Its top lies at -30; it is thick, so a fast fall cannot step through it.
  box->SetCenter(Vector3(0, -50, 1000));
  box->SetSize(Vector3(8000, 40, 4000));
  return box;
}

// The floor reaches from behind the start to well past the end of the course:
// the strongest launch carts throw a flight some thousands of units beyond it.
void FitWorldFloor(BoxCollider* floor, float endZ) {
  if (!floor) return;
  const float from = -1500.0f, to = endZ + 20000.0f;
  floor->SetCenter(Vector3(0, -50, (from + to) * 0.5f));
  floor->SetSize(Vector3(8000, 40, to - from));
}

// From the landing field's start on, a plain low ground under everything: it
// shows where the biomes are not in view yet and carries a flight past the
// course's end. It lies below the field's pits, so the field's openings stay
// open and its skirt meets this ground at the sides.
void BuildLowGround(Scene& s, Transform* parent) {
  const float width = F("lowGround.width", 700.0f), endZ = F("lowGround.endZ", 3800.0f), cell = 25.0f;
  const float z0 = T().Float("targets.field.startZ", 90.0f);
  const float y = -(T().Float("targets.field.holeDepth", 2.5f) + 1.5f);
  const Color a = C("lowGround.colorA", Color(0.42f, 0.72f, 0.32f)), b = C("lowGround.colorB", Color(0.36f, 0.65f, 0.28f));
  auto text = [](const Color& c) { return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b); };
  const std::string key = "lowGround|" + std::to_string(width) + "," + std::to_string(z0) + "," + std::to_string(endZ) +
                          "|" + text(a) + "|" + text(b);
  // Drawn in bands along z, so the bands past the far plane are left out;
  // a band wholly in the fog is drawn as one flat quad of the same outline.
  const int bandRows = 10;
  const SceneryMeshes& bands = SceneryMeshCache::GetOrBuildWithLevels(key, [&] {
    SceneryMeshes out;
    const float x0 = -width * 0.5f;
    const int cols = static_cast<int>(width / cell), rows = static_cast<int>((endZ - z0) / cell);
    const float x1 = x0 + static_cast<float>(cols) * cell;
    for (int r0 = 0; r0 < rows; r0 += bandRows) {
      const int n = std::min(bandRows, rows - r0);
      const float za = z0 + static_cast<float>(r0) * cell, zb = za + static_cast<float>(n) * cell;
      // Checkered in two greens so speed reads.
      LowPolyMesh visual;
      visual.mesh()->name = "Low ground";
      visual.HeightField(
          x0, x1, za, zb, cols, n, [](float, float) { return 0.0f; },
          [&](float x, float z, float) {
            const int i = static_cast<int>(std::floor((x - x0) / cell)), j = static_cast<int>(std::floor((z - z0) / cell));
            return ((i + j) & 1) ? a : b;
          });
      LowPolyMesh far;
      far.mesh()->name = "Low ground (far)";
      far.HeightField(x0, x1, za, zb, 1, 1, [](float, float) { return 0.0f; }, [&](float, float, float) { return a; });
      out.meshes.push_back(visual.Finish());
      out.levels.push_back(MakeDetailLevels({{far.Finish(), 0.0f}}));  // from the fog's end
    }
    return out;
  });

  GameObject* ground = s.CreateObject("Ground Beyond", parent);
  ground->transform.SetLocalPosition(Vector3(0, y, 0));
  ground->tag = "Plane";
  ground->SetLayer(PhysicsLayers::Ground);
  const MaterialPtr material = MakeMaterial(ShaderKind::LitOpaque, Color::White(), "Ground");
  for (size_t i = 0; i < bands.meshes.size(); ++i) AddMeshPiece(ground, bands.meshes[i], material, bands.levels[i]);
  auto* box = ground->AddComponent<BoxCollider>();
  box->SetCenter(Vector3(0, -1.0f, (z0 + endZ) * 0.5f));
  box->SetSize(Vector3(width, 2.0f, endZ - z0));
}

// One scenery set: a course of `kinds` and the ground around the landing
// field, which goes to wherever the course ends.
SetBuild BuildSet(GameSceneContext& ctx, const BiomeBuildContext& bc, const char* name, const std::vector<BiomeKind>& kinds,
                  int firstId, BoxCollider* floor) {
  Scene& s = ctx.scene;
  SetBuild out;
  out.root = s.CreateObject(name, ctx.course ? &ctx.course->transform : nullptr);

  GameObject* courseObj = s.CreateObject("Biomes", &out.root->transform);
  out.course = courseObj->AddComponent<BiomeLoadNew>();
  out.course->zonePos = Vector2(F("zoneAhead", 600.0f), F("zoneBehind", -140.0f));
  std::vector<BiomeLook> looks;
  for (size_t i = 0; i < kinds.size(); ++i) {
    looks.push_back(BiomeLook::Of(kinds[i], T()));
    out.course->biomesAdd.push_back(MakeBiomeTemplate(bc, looks.back(), firstId + static_cast<int>(i)));
    out.course->biomesAddExtents.push_back(BiomeTemplateExtent(bc));
  }
  if (ctx.controllerFly) out.course->player = ctx.controllerFly->transform();

  // The ground around the field: a green finish area in every set, like the field's own ground.
  const float halfWidth = ctx.landingFieldHalfWidth > 0 ? ctx.landingFieldHalfWidth : 42.0f;
  const float length = ctx.landingFieldLength > 0 ? ctx.landingFieldLength : 200.0f;
  const float tail = F("fieldTail", 260.0f);
  const BiomeLook finish = BiomeLook::Of(BiomeKind::Start, T());
  const std::string key = SceneryKey("field", bc, finish, 0) + "|" +
                          std::to_string(halfWidth) + "," + std::to_string(length) + "," + std::to_string(tail);
  const std::vector<MeshPtr>& meshes = SceneryMeshCache::GetOrBuild(key, [&] {
    LowPolyMesh visual;
    visual.mesh()->name = "Landing surroundings";
    MeshPtr collision = bc.ground.AddFieldSurroundings(visual, halfWidth, length, tail, finish.side);
    return std::vector<MeshPtr>{visual.Finish(), collision};
  });
  out.surroundings = s.CreateObject("Landing Surroundings", &out.root->transform);
  out.surroundings->tag = "Plane";
  out.surroundings->SetLayer(PhysicsLayers::Ground);
  auto* r = out.surroundings->AddComponent<MeshRenderer>();
  r->mesh = meshes[0];
  r->SetSharedMaterial(bc.sceneryMaterial);
  out.surroundings->AddComponent<MeshCollider>()->SetSharedMesh(meshes[1]);

  // The landing field and its surroundings follow the end of the course once
  // it is laid out. With "world.landingField.atCourseEnd" off the field stays
  // where its own builder put it (and brings its own surroundings).
  GameObject* field = ctx.landingField;
  GameObject* around = out.surroundings;
  const bool atEnd = FieldAtCourseEnd();
  if (!atEnd) around->SetActive(false);
  const int topEntry = bc.holes ? std::min(static_cast<int>(bc.holes->palette.size()) - 1, I("courseHoles.topEntry", 8)) : 0;
  const int lowEntry = std::clamp(I("courseHoles.biomeLowEntry", 3), 0, std::max(0, topEntry - 2));
  out.course->onBiomeMade = [topEntry, lowEntry](BiomeLoadNew& c, Biome& b, int index) {
    RiseHoleNumbersAlongCourse(c, b, index, lowEntry, topEntry);
  };
  out.course->onCourseBuilt = [field, around, floor, atEnd](BiomeLoadNew& c) {
    const Vector3 end = c.CourseEnd();
    if (atEnd) {
      if (field) field->transform.SetPosition(end);
      around->transform.SetPosition(end);
    }
    FitWorldFloor(floor, std::max(end.z, field ? field->transform.position().z + 400.0f : end.z));
  };
  // Until then the surroundings wait where a new player's course ends.
  const int shortest = BiomeLoadNew::CourseBiomeCount(static_cast<int>(kinds.size()), 0);
  out.surroundings->transform.SetPosition(
      Vector3(0, 0, BiomeLoadNew::kFirstBiomeZ + bc.dims.BiomeLength() * static_cast<float>(shortest)));
  return out;
}

// In the new-holes cohort the field's holes take entries drawn by a biome.
void BuildNewHoles(GameSceneContext& ctx, GameObject* set) {
  if (!ctx.landingHolesParent || !B("newHoles.enabled", true)) return;
  GameObject* obj = ctx.scene.CreateObject("New Holes", &set->transform);
  auto* biome = obj->AddComponent<Biome>();
  biome->IDBiome = 100;
  biome->parentHoles = ctx.landingHolesParent;
  biome->onEnableRandom = true;
  const nlohmann::json& doc = T().document();
  std::vector<int> values = {2, 3, 4, 5, 6, 7, 8};
  if (doc.contains("world") && doc["world"].is_object() && doc["world"].contains("newHoles") &&
      doc["world"]["newHoles"].is_object() && doc["world"]["newHoles"].contains("randomValues")) {
    const auto& list = doc["world"]["newHoles"]["randomValues"];
    std::vector<int> read;
    if (list.is_array())
      for (const auto& v : list)
        if (v.is_number_integer()) read.push_back(v.get<int>());
    if (read.empty())
      Log::Error("Tuning world.newHoles.randomValues is not a list of whole numbers; the built-in one is used.");
    else
      values = read;
  }
  biome->randomValues = values;
  // A cycling hole keeps drawing among its own four entries; the biome leaves it alone.
  for (HoleNumber* hole : ctx.landingHoles)
    if (hole && hole->onRandomColorAndUI) hole->onEnableIDonBiome = false;
}

// ================================================================ backdrop and walls

MaterialPtr Haze(const char* name) {
  MaterialPtr m = MakeMaterial(ShaderKind::UnlitTransparent, Color::White(), name);
  m->SetFloat("_Fog", 0);  // far away by colour, not by fog (the fog would wash them out)
  return m;
}

void BuildBackdropAndWalls(GameSceneContext& ctx, Transform* parent, GameObject* player) {
  Scene& s = ctx.scene;
  MaterialPtr haze = Haze("Backdrop");
  GameObject* range = MakeMeshObject(s, "Background Mountains", parent,
                               BackdropMeshes::MountainRange(1400, -120, F("backdrop.height", 150.0f),
                                                             C("backdrop.near", Color(0.70f, 0.76f, 0.86f)),
                                                             C("backdrop.far", Color(0.80f, 0.83f, 0.89f)), 11),
                               haze);
  auto* town = range->AddComponent<BackgroundTown>();
  town->target = player;
  town->offcet = Vector3(0, 0, F("backdrop.distance", 840.0f));
  range->transform.SetPosition(Vector3(0, F("backdrop.y", -10.0f), town->offcet.z));

  const float wallX = F("walls.x", 560.0f);
  const Color wallColor = C("walls.color", Color(0.74f, 0.80f, 0.88f));
  for (int side : {-1, 1}) {
    GameObject* wall = MakeMeshObject(s, side < 0 ? "World Wall Left" : "World Wall Right", parent,
                                BackdropMeshes::Ridge(900, -260, 40, 150, wallColor, side < 0, side < 0 ? 21u : 22u), haze);
    wall->transform.SetPosition(Vector3(side * wallX, 0, 0));
    auto* w = wall->AddComponent<WorldWall>();
    w->target = player;
    w->offcet = Vector3(0, 0, F("walls.ahead", 300.0f));
  }
}

// The height-driven sky and fog ride on an object that keeps level with the camera.
SkyPosiiton* BuildSkyPosition(GameSceneContext& ctx, Transform* parent, const Sky& sky) {
  GameObject* obj = ctx.scene.CreateObject("Sky Position", parent);
  auto* follow = obj->AddComponent<WorldWall>();
  follow->target = ctx.camera ? ctx.camera->gameObject() : nullptr;
  auto* sp = obj->AddComponent<SkyPosiiton>();
  sp->fogZone = V2("fog.zone", Vector2(650, 980));
  sp->yPos = Vector2(0, F("fog.topHeight", 320.0f));
  sp->posSkyA = V2("sky.positionGround", Vector2(0.53f, 0.72f));
  sp->posSkyB = V2("sky.positionTop", Vector2(0.51f, 0.62f));
  sp->sky = sky.material;
  return sp;
}

void BuildImageEffect(GameSceneContext& ctx) {
  if (!ctx.camera || !B("effect.enabled", true)) return;
  MaterialPtr m = MakeMaterial(ShaderKind::FullScreen, Color::White(), "World Effect");
  m->SetFloat("_Saturation", F("effect.saturation", 1.03f));
  m->SetFloat("_Contrast", F("effect.contrast", 1.04f));
  m->SetFloat("_Vignette", F("effect.vignette", 0.22f));
  m->SetColor("_DepthTint", C("effect.depthTint", Color(0.98f, 0.88f, 0.78f, 0.12f)));
  auto* fx = ctx.camera->gameObject()->AddComponent<OnRenderMaterial>();
  fx->EffectMaterial = m;
}

}  // namespace

// ================================================================ BuildCourse

void BuildCourse(GameSceneContext& ctx) {
  Scene& s = ctx.scene;
  Scene::CreationScope scope(s);
  BiomeBuildContext bc = MakeBuildContext();
  const Sky sky = BuildSky();

  GameObject* course = s.CreateObject("Course");
  ctx.course = course;
  bc.noHoles = s.CreateObject("No Holes", &course->transform)->handle();
  if (B("courseHoles.enabled", true))
    bc.holes = CourseHoleKit::Make(T(), bc.dims.tileSpacing, bc.dims.BiomeLength());
  GameObject* player = ctx.controllerFly ? ctx.controllerFly->gameObject() : nullptr;

  BoxCollider* floor = BuildWorldFloor(s, &course->transform);
  BuildLowGround(s, &course->transform);
  // The legacy set: only its settings remain; the game-flow controller hides it.
  GameObject* standart = s.CreateObject("Visual Settings Standart", &course->transform);
  // The set of cohort NewBiomesNewHoles (new biome kinds, holes drawn anew);
  // hidden until the controller shows it, so its course is never built otherwise.
  SetBuild fresh = BuildSet(ctx, bc, "Visual Settings AbTest1",
                            SetKinds("newBiomes", {BiomeKind::Desert, BiomeKind::Snow, BiomeKind::Autumn}), 10, floor);
  BuildNewHoles(ctx, fresh.root);
  fresh.root->SetActive(false);
  // The set of every other cohort.
  SetBuild standard = BuildSet(ctx, bc, "Visual Settings AbTest NewHoles2",
                               SetKinds("standard", {BiomeKind::Meadow, BiomeKind::Forest, BiomeKind::Town}), 0, floor);

  // The start areas end where the first biome begins, with low holes in the
  // stretch a first flight crosses; on the first two levels they end where
  // the landing field begins instead, so nothing of them lies in its openings.
  const int startTiles = std::clamp(I("startTiles", 9), 1, 64);
  const bool farField = FieldAtCourseEnd();
  const float nearFieldZ = ctx.landingField ? ctx.landingField->transform.position().z : BiomeLoadNew::kFirstBiomeZ;
  const float startEndZ = farField ? BiomeLoadNew::kFirstBiomeZ : std::min(BiomeLoadNew::kFirstBiomeZ, nearFieldZ);
  std::vector<Vector2> startSpots;
  std::vector<int> startEntries;
  if (farField && bc.holes) {
    // Rows of seven every two grid steps, a grid as close as the landing
    // field's, from 90 units after the take-off to just before the first
    // biome; the numbers rise from the lowest.
    const float d = bc.dims.tileSpacing;
    const int startTopEntry = std::max(0, I("courseHoles.startTopEntry", 5));
    int row = 0;
    for (float z = -std::round(210.0f / d) * d; z < -d * 0.5f; z += 2.0f * d, ++row)
      for (float x : {-24.0f, -16.0f, -8.0f, 0.0f, 8.0f, 16.0f, 24.0f}) {
        startSpots.push_back({std::round(x / d) * d, z});
        startEntries.push_back(std::min(startTopEntry, row / 5));
      }
  }
  GameObject* startStandart = s.CreateObject("Visual Start Standart", &course->transform);
  startStandart->transform.SetPosition(Vector3(0, 0, startEndZ));
  BuildStartArea(s, bc, BiomeLook::Of(BiomeKind::Start, T()), startTiles, &startStandart->transform, startSpots,
                 startEntries);
  GameObject* startGolf = s.CreateObject("Visual Start Golf", &course->transform);
  startGolf->transform.SetPosition(Vector3(0, 0, startEndZ));
  BuildStartArea(s, bc, BiomeLook::Of(BiomeKind::GolfStart, T()), startTiles, &startGolf->transform, startSpots,
                 startEntries);
  startGolf->SetActive(false);

  // Settings of the live look, for the developer tools.
  auto* cpi = course->AddComponent<BiomeCPI>();
  cpi->disableObject = standart;
  cpi->disableObject2 = startGolf;
  cpi->skybox = sky.material;
  cpi->colorFog = sky.fog;
  cpi->startFog = RenderSettings::fogStartDistance;
  cpi->endFog = RenderSettings::fogEndDistance;
  cpi->skyPosiiton = BuildSkyPosition(ctx, &course->transform, sky);
  standart->AddComponent<BiomeCPI>();

  BuildBackdropAndWalls(ctx, &course->transform, player);
  BuildImageEffect(ctx);

  // The normal course of both scenery sets lives under one parent, which the
  // game-flow controller hides on the tutorial levels (their own courses fly
  // over the start meadow to the near landing field).
  GameObject* myLevels = s.CreateObject("My Levels", &course->transform);
  if (B("coursePads.enabled", true)) BuildCoursePads(s, &myLevels->transform, CoursePadLayout::FromTuning(T()));
  fresh.root->transform.SetParent(&myLevels->transform);
  standard.root->transform.SetParent(&myLevels->transform);

  if (WorldGeneration* wg = ctx.worldGeneration) {
    wg->myLevels = myLevels;
    wg->visualSettingsStandart = standart;
    wg->visualSettingsAbTest1 = fresh.root;
    wg->visualSettingsAbTestNewHoles2 = standard.root;
    wg->visualStartStandart = startStandart;
    wg->visualStartGolf = startGolf;
  }
  ctx.biomeLoadNew = standard.course;
  ctx.biomeLoadNewBiomes = fresh.course;
  ctx.biomeCPI = cpi;
  ctx.skyPosiiton = cpi->skyPosiiton;
}
