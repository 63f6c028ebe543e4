// The two tutorial courses of the first levels, shown instead of the biomes
// (`myLevels`) on level numbers 0 and 1. Both fly from the launch ramp over
// the start meadow to the near landing field:
//
//   level 0 (hold and release): just after take-off the world stops under
//     "HOLD TO GLIDE" until the finger is down, and stops again whenever it
//     lifts; past the first gate the glide is free; over the front of the
//     field "RELEASE TO LAND" stops the world until the finger lifts.
//   level 1 (steering): the hold prompt asks to hold and slide; past it the
//     steering is the player's (kept every frame), two hoops to the left and
//     right ask for a turn each way, and the release prompt waits further
//     into the field.
//
// Each course has its own prompt controller and prompts (dimming, hold and
// release instructions) on a canvas that lets every tap through. The release
// trigger takes its place from a spot at the front of the landing field, so
// it stays over the holes wherever the field is built.
#include <algorithm>
#include <string>
#include <vector>

#include "content/GameScene.h"
#include "content/GameSceneContext.h"
#include "content/MeshObject.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Tuning.h"
#include "game/PhysicsLayers.h"
#include "game/UIAnimation.h"
#include "game/WorldGeneration.h"
#include "physics/BoxCollider.h"
#include "platform/Localization.h"
#include "render/Material.h"
#include "settings/FixRectAbTest.h"
#include "settings/SetPositionAbTest.h"
#include "targets/LandingMeshes.h"
#include "tutorial/TutorialCollider.h"
#include "tutorial/TutorialTrigger.h"
#include "ui/Canvas.h"
#include "ui/CanvasGroup.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"
#include "ui/UiFactory.h"

namespace {

// A gate across the flight: wide and tall enough that every flight of a new
// player passes it, thin along the course.
constexpr float kGateHalfWidth = 90.0f, kGateHeight = 160.0f, kGateDepth = 4.0f;

struct Gate {
  float z;           // world z of the gate (ignored when the gate follows a spot)
  int id;            // prompt
  bool control;      // steering flag passed
  float spotZ = -1;  // >= 0: placed at this depth into the landing field
};

struct TutorialCourse {
  const char* name;
  const char* tuning;  // "tutorial.<key>" holds the course's gate places
  const char* holdKey;
  const char* holdText;
  bool steering;
  int freeId;  // the prompt of the gate between hold and release
};

const TutorialCourse kLevel0 = {"Level Tutorial 1", "level0", "Tutorial.hold", "HOLD TO GLIDE", false, 3};
const TutorialCourse kLevel1 = {"Level Tutorial 2", "level1", "Tutorial.steer", "HOLD AND SLIDE TO STEER", true, 2};

// The hold gate just after take-off, the free gate, the release gate at a
// depth into the landing field (tuning "tutorial.levelN.holdZ", "freeZ", "releaseSpot").
std::vector<Gate> Gates(const TutorialCourse& course, float freeZ, float releaseSpot) {
  const Tuning& t = Tuning::Get();
  const std::string k = std::string("tutorial.") + course.tuning + ".";
  return {{t.Float(k + "holdZ", 24.0f), 0, true},
          {t.Float(k + "freeZ", freeZ), course.freeId, true},
          {0.0f, 1, true, std::max(0.0f, t.Float(k + "releaseSpot", releaseSpot))}};
}

std::string Txt(const char* key, const char* fallback) { return Localization::Get(key, fallback); }

GameObject* Icon(Transform* parent, const char* name, UiIcon icon, Vector2 anchor, Vector2 size, Vector2 pos) {
  RectTransform* rt = UiFactory::Box(parent, name, anchor, size, pos);
  Image* img = rt->gameObject()->AddComponent<Image>();
  img->icon = icon;
  img->raycastTarget = false;
  return rt->gameObject();
}

// An instruction: a hand that keeps pulsing (on real time: the world is
// almost stopped while it shows) over a big caption.
GameObject* Instruction(Transform* parent, const char* name, const std::string& caption, bool arrows) {
  RectTransform* box = UiFactory::Box(parent, name, {0.5f, 0.5f}, {1000, 520}, {0, -330});  // under the character
  Transform* b = &box->gameObject()->transform;
  GameObject* hand = Icon(b, "Hand", UiIcon::Hand, {0.5f, 1}, {230, 230}, {0, -130});
  auto* pulse = hand->AddComponent<UIAnimation>();
  pulse->clips.push_back({"Breathe", UIAnimation::Motion::Breathe, 0.9f, 0.14f});
  pulse->playOnEnable = "Breathe";
  pulse->unscaled = true;
  if (arrows) {
    Icon(b, "Left", UiIcon::ArrowLeft, {0.5f, 1}, {130, 130}, {-230, -130});
    Icon(b, "Right", UiIcon::ArrowRight, {0.5f, 1}, {130, 130}, {230, -130});
  }
  Text* t = UiFactory::Label(b, "Caption", caption, 92, {0.5f, 0}, {1000, 220}, {0, 110});
  t->wrap = true;
  t->outlineWidth = 6;
  box->gameObject()->SetActive(false);
  return box->gameObject();
}

// The prompts of one course on the tutorial canvas: dimming, hold and release.
void BuildPrompts(Transform* canvas, const TutorialCourse& course, TutorialCollider* tc) {
  RectTransform* layer = UiFactory::Box(canvas, std::string(course.name) + " Prompts", {0.5f, 0.5f}, {0, 0});
  layer->Stretch();
  layer->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;  // taps reach the flight
  // Outside BASE the prompts keep clear of the cohorts' own controls low on
  // the screen (the direction pointer, the revive offer).
  auto* margins = layer->gameObject()->AddComponent<FixRectAbTest>();
  margins->uiMargins = layer;
  margins->marginTop = 0;
  margins->marginBottom = 160;
  Transform* l = &layer->gameObject()->transform;
  RectTransform* fade = UiFactory::Box(l, "Fade", {0.5f, 0.5f}, {0, 0});
  fade->Stretch();
  Image* dim = fade->gameObject()->AddComponent<Image>();
  dim->color = Color(0.02f, 0.04f, 0.12f, 0.45f);
  dim->raycastTarget = false;
  fade->gameObject()->SetActive(false);
  tc->bgFade = fade->gameObject();
  tc->tapPanel = Instruction(l, "Tap Panel", Txt(course.holdKey, course.holdText), course.steering);
  tc->upPanel = Instruction(l, "Up Panel", Txt("Tutorial.release", "RELEASE TO LAND"), false);
}

// A standing hoop that shows where to steer (scenery only).
void Hoop(Scene& s, Transform* parent, const MaterialPtr& m, Vector3 at) {
  GameObject* hoop = MakeMeshObject(s, "Hoop", parent, LandingMeshes::Rim(7.0f, 8.2f, 1.0f, 40), m);
  hoop->transform.SetPosition(at);
  hoop->transform.SetEulerAngles(Vector3(-90, 0, 0));
}

GameObject* BuildCourse(GameSceneContext& ctx, const TutorialCourse& course, Transform* canvas) {
  Scene& s = ctx.scene;
  GameObject* root = s.CreateObject(course.name);
  auto* tc = root->AddComponent<TutorialCollider>();
  tc->controllerFly = ctx.controllerFly;
  BuildPrompts(canvas, course, tc);
  // The prompts sit under the character, where the record line's label goes too.
  if (ctx.worldGeneration) {
    ctx.worldGeneration->recordTextGivesWayTo.push_back(tc->tapPanel);
    ctx.worldGeneration->recordTextGivesWayTo.push_back(tc->upPanel);
  }

  int i = 0;
  const bool first = &course == &kLevel0;
  for (const Gate& g : Gates(course, first ? 62.0f : 56.0f, 68.0f)) {
    GameObject* gate = s.CreateObject("Tutorial Trigger " + std::to_string(i++), &root->transform);
    gate->SetLayer(PhysicsLayers::Zones);
    gate->transform.SetPosition(Vector3(0, 0, g.z));
    auto* box = gate->AddComponent<BoxCollider>();
    box->SetIsTrigger(true);
    box->SetCenter(Vector3(0, kGateHeight * 0.5f - 10.0f, 0));
    box->SetSize(Vector3(2 * kGateHalfWidth, kGateHeight, kGateDepth));
    auto* trigger = gate->AddComponent<TutorialTrigger>();
    trigger->id = g.id;
    trigger->onEnableControll = g.control;
    trigger->tutorialCollider = tc;
    if (g.spotZ >= 0 && ctx.landingField) {
      GameObject* spot = s.CreateObject(std::string(course.name) + " Release Spot", &ctx.landingField->transform);
      spot->transform.SetLocalPosition(Vector3(0, 0, g.spotZ));
      gate->AddComponent<SetPositionAbTest>()->positions = {&spot->transform};
    }
  }
  if (course.steering) {
    MaterialPtr m = MakeMaterial(ShaderKind::LitOpaque, Color(1.0f, 0.78f, 0.2f), "Tutorial Hoop");
    Hoop(s, &root->transform, m, Vector3(-16, 16, 90));
    Hoop(s, &root->transform, m, Vector3(16, 14, 128));
  }
  root->SetActive(false);
  return root;
}

}  // namespace

void BuildTutorialCourses(GameSceneContext& ctx) {
  WorldGeneration* wg = ctx.worldGeneration;
  if (!wg) return;
  Scene& s = ctx.scene;
  Scene::CreationScope scope(s);
  // Over the game's screens, under the ads; it never takes a tap.
  Canvas* canvas = UiFactory::MakeCanvas(s, "Tutorial Canvas", 12);
  canvas->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  wg->levelTutorial1 = BuildCourse(ctx, kLevel0, &canvas->gameObject()->transform);
  wg->levelTutorial2 = BuildCourse(ctx, kLevel1, &canvas->gameObject()->transform);
}
