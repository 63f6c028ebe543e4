// The flight part of the game scene: the character with its skins,
// skins manager, colliders and flight controller; the start platform, launch path
// ramp and slingshot; the course marker; the power bar gauge under the
// camera; the camera rig; and, until the world builders light the scene, a
// sun and a sky. The ground comes with the course.
//
// Sections: tuning; meshes made in code; the character; launch path and
// slingshot; power bar; camera rig; light; BuildFlight.
#include <cmath>
#include <string>
#include <vector>

#include "content/GameScene.h"
#include "content/GameSceneContext.h"
#include "content/characters/CharacterRigs.h"
#include "content/MeshObject.h"
#include "content/LowPolyMesh.h"
#include "content/skins/CharacterLook.h"
#include "engine/AnimationCurve.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SplinePath.h"
#include "engine/SplineProjector.h"
#include "engine/Tuning.h"
#include "flight/Coin.h"
#include "flight/ControllerFly.h"
#include "flight/ABJumpWithDir.h"
#include "flight/Follow.h"
#include "flight/PointerSweep.h"
#include "flight/PowerBarAnimation.h"
#include "flight/PowerBarSweep.h"
#include "flight/Saddle.h"
#include "flight/Slingshot.h"
#include "game/PhysicsLayers.h"
#include "physics/BoxCollider.h"
#include "physics/CapsuleCollider.h"
#include "physics/Rigidbody.h"
#include "physics/SphereCollider.h"
#include "render/LabelKeepOut.h"
#include "render/Camera.h"
#include "render/Light.h"
#include "render/Material.h"
#include "engine/Input.h"
#include "render/ParticleSystem.h"
#include "render/MeshRenderer.h"
#include "render/RenderSettings.h"
#include "render/TrailRenderer.h"
#include "shop/SkinsManager.h"

namespace {

// ================================================================ tuning

const Tuning& T() { return Tuning::Get(); }
float F(const char* key, float fallback) { return T().Float(std::string("flight.") + key, fallback); }
Vector3 V(const char* key, Vector3 fallback) { return T().Vector3(std::string("flight.") + key, fallback); }
Color C(const char* key, Color fallback) { return T().Color(std::string("flight.") + key, fallback); }
AnimationCurve Curve(const char* key, const AnimationCurve& fallback) {
  return T().Curve(std::string("flight.") + key, fallback);
}

// ================================================================ meshes made in code

// Appends one flat quad a-b-c-d in colour `col`; its front is the side
// cross(b - a, d - a) points to (taken from the diagonals, so a quad with two
// corners in one point, at a pole, still gets its normal).
void Quad(Mesh& m, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Color col) {
  const uint32_t i = static_cast<uint32_t>(m.vertices.size());
  const Vector3 diag = glm::cross(c - a, d - b);
  const Vector3 n = glm::dot(diag, diag) > 1e-20f ? glm::normalize(diag) : Vector3(0, 1, 0);
  for (const Vector3& p : {a, b, c, d}) {
    m.vertices.push_back(p);
    m.normals.push_back(n);
    m.colors.push_back(col);
  }
  m.triangles.insert(m.triangles.end(), {i, i + 1, i + 3, i + 1, i + 2, i + 3});
}

// Appends a box of `size` around `center`, faces outwards.
void AddBox(Mesh& m, Vector3 center, Vector3 size, Color col) {
  const Vector3 h = size * 0.5f;
  auto P = [&](float x, float y, float z) { return center + Vector3(x * h.x, y * h.y, z * h.z); };
  Quad(m, P(-1, 1, -1), P(-1, 1, 1), P(1, 1, 1), P(1, 1, -1), col);      // top
  Quad(m, P(-1, -1, -1), P(1, -1, -1), P(1, -1, 1), P(-1, -1, 1), col);  // bottom
  Quad(m, P(-1, -1, 1), P(1, -1, 1), P(1, 1, 1), P(-1, 1, 1), col);      // front (+z)
  Quad(m, P(1, -1, -1), P(-1, -1, -1), P(-1, 1, -1), P(1, 1, -1), col);  // back
  Quad(m, P(1, -1, 1), P(1, -1, -1), P(1, 1, -1), P(1, 1, 1), col);      // right
  Quad(m, P(-1, -1, -1), P(-1, -1, 1), P(-1, 1, 1), P(-1, 1, -1), col);  // left
}

MeshPtr BoxMesh(const char* name, Vector3 size, Color col) {
  auto m = std::make_shared<Mesh>();
  m->name = name;
  AddBox(*m, Vector3(0), size, col);
  return m;
}

// A flat arrow pointing along +z, 3 wide and 4.5 long, lying on y = 0 and
// seen from above (the direction launch's marker).
MeshPtr ArrowMesh(Color col) {
  auto m = std::make_shared<Mesh>();
  m->name = "Direction arrow";
  const float y = 0.05f;
  Quad(*m, Vector3(-0.45f, y, -2.25f), Vector3(-0.45f, y, 0.6f), Vector3(0.45f, y, 0.6f), Vector3(0.45f, y, -2.25f), col);
  Quad(*m, Vector3(-1.5f, y, 0.6f), Vector3(0.0f, y, 2.25f), Vector3(0.0f, y, 2.25f), Vector3(1.5f, y, 0.6f), col);
  return m;
}

// A ramp strip of `width` along the path, with raised side rails, in the path's local space.
MeshPtr RampMesh(const SplinePath& path, float width, Color deck, Color rail) {
  auto m = std::make_shared<Mesh>();
  m->name = "Launch ramp";
  const int steps = 64;
  const Transform& tr = *path.transform();
  for (int i = 0; i < steps; ++i) {
    const SplineSample a = path.Evaluate(static_cast<float>(i) / steps);
    const SplineSample b = path.Evaluate(static_cast<float>(i + 1) / steps);
    auto L = [&](const SplineSample& s, float side, float lift) {
      return tr.InverseTransformPoint(s.position + s.right() * side - s.up * lift);
    };
    const float w = width * 0.5f;
    const Color stripe = (i % 4 < 2) ? deck : Color(deck.r * 0.9f, deck.g * 0.9f, deck.b * 0.92f);
    // Deck, 0.6 below the path so the character runs on it.
    Quad(*m, L(a, -w, 0.6f), L(b, -w, 0.6f), L(b, w, 0.6f), L(a, w, 0.6f), stripe);
    // Underside and rails.
    Quad(*m, L(a, -w, 1.6f), L(a, w, 1.6f), L(b, w, 1.6f), L(b, -w, 1.6f), rail);
    Quad(*m, L(a, w, 1.6f), L(a, w, -0.1f), L(b, w, -0.1f), L(b, w, 1.6f), rail);
    Quad(*m, L(a, -w, 1.6f), L(b, -w, 1.6f), L(b, -w, -0.1f), L(a, -w, -0.1f), rail);
    Quad(*m, L(a, w, -0.1f), L(a, w - 0.5f, -0.1f), L(b, w - 0.5f, -0.1f), L(b, w, -0.1f), rail);
    Quad(*m, L(a, -w + 0.5f, -0.1f), L(a, -w, -0.1f), L(b, -w, -0.1f), L(b, -w + 0.5f, -0.1f), rail);
  }
  return m;
}

MaterialPtr Lit(Color c = Color::White(), const char* name = "") { return MakeMaterial(ShaderKind::LitOpaque, c, name); }

MaterialPtr Flat(Color c, const char* name) {
  MaterialPtr m = MakeMaterial(ShaderKind::UnlitTransparent, c, name);
  m->SetFloat("_Fog", 0.0f);
  return m;
}

// ================================================================ effects and coins

// A burst of `count` soft dots of `color` from the object, every way.
ParticleSystem* Burst(GameObject* o, int count, Color color, float speed, float size) {
  auto* p = o->AddComponent<ParticleSystem>();
  p->looping = false;
  p->duration = 1.0f;
  p->rateOverTime = 0.0f;
  p->bursts = {{0.0f, count}};
  p->coneAngle = 180.0f;
  p->startSpeed = speed;
  p->startLifetime = 0.6f;
  p->startSize = size;
  p->startColor = color;
  p->endSizeMultiplier = 0.3f;
  p->gravityModifier = 0.5f;
  return p;
}

// The character's effects and the coin templates the flight controller uses:
// the burst of a ground bounce, the sparkle of the bonus flight, the bonus
// flight's coins and the flash of a coin picked up.
void AddFlightEffects(Scene& scene, GameObject* character, ControllerFly* fly) {
  // Shown again at every bounce, which bursts it anew.
  GameObject* bounce = scene.CreateObject("Bounce Effect", &character->transform);
  Burst(bounce, 24, Color(0.95f, 0.85f, 0.6f), 7.0f, 0.45f);
  bounce->SetActive(false);
  fly->particleBounce = bounce;
  // A trail of sparkles while the bonus flight glides.
  GameObject* sparkle = scene.CreateObject("Bonus Flight Effect", &character->transform);
  auto* trail = sparkle->AddComponent<ParticleSystem>();
  trail->rateOverTime = 40.0f;
  trail->startSpeed = 1.5f;
  trail->startLifetime = 0.7f;
  trail->startSize = 0.35f;
  trail->coneAngle = 180.0f;
  trail->startColor = Color(1.0f, 0.9f, 0.35f);
  sparkle->SetActive(false);
  fly->particleFly = sparkle;
  // A coin: a gold disc standing across the course, and a volume that meets the player.
  LowPolyMesh coinShape;
  coinShape.mesh()->name = "Coin";
  LowPolyMesh::Place standing;
  standing.turn = glm::angleAxis(1.5707963f, Vector3(1, 0, 0));
  coinShape.Frustum(standing, -0.15f, 1.1f, 0.15f, 1.1f, 12, Color(1.0f, 0.8f, 0.15f), 0, true);
  const MeshPtr coinMesh = coinShape.Finish();
  const MaterialPtr coinMaterial = Lit(Color::White(), "Coin");
  fly->coinPref = [coinMesh, coinMaterial](Scene& s) {
    GameObject* coin = MakeMeshObject(s, "Coin", nullptr, coinMesh, coinMaterial);
    coin->SetLayer(PhysicsLayers::Zones);
    auto* volume = coin->AddComponent<SphereCollider>();
    volume->SetIsTrigger(true);
    volume->SetRadius(1.6f);
    coin->AddComponent<Coin>();
    return coin;
  };
  fly->pickupFx = [](Scene& s) {
    GameObject* fx = s.CreateObject("Coin Pickup");
    Burst(fx, 14, Color(1.0f, 0.85f, 0.2f), 5.0f, 0.3f);
    return fx;
  };
}

// ================================================================ the character

struct Character {
  GameObject* root = nullptr;
  ControllerFly* fly = nullptr;
  SkinsManager* skins = nullptr;
};

Character BuildCharacter(Scene& scene) {
  Character ch;
  GameObject* root = scene.CreateObject("Player");
  root->tag = "Player";
  ch.root = root;

  auto* body = root->AddComponent<Rigidbody>();
  body->mass = 1.0f;
  // The controller sets the orientation; physics only moves the body.
  body->constraints = FreezeRotation;
  // The launch path carries the character until the take-off.
  body->isKinematic = true;
  // Drawn between physics steps: the flight and the camera never judder.
  body->interpolate = true;
  auto* capsule = root->AddComponent<CapsuleCollider>();
  capsule->SetRadius(0.6f);
  capsule->SetHeight(2.2f);
  capsule->SetDirection(2);

  // Children 0 and 1: every body skin and every wing skin; the skins
  // manager wears the saved ones before the first frame.
  const CharacterLook look = BuildCharacterLook(scene, &root->transform, F("wingSpan", 3.4f), F("trailTime", 0.45f));
  // Hole numbers never cover the character, wings open included.
  auto* keepOut = root->AddComponent<LabelKeepOut>();
  keepOut->halfExtents = Vector3(F("wingSpan", 3.4f) * 0.5f + 0.2f, 1.3f, 1.4f);
  auto* skins = root->AddComponent<SkinsManager>();
  skins->body = look.bodies;
  skins->wings = look.wings;
  ch.skins = skins;

  // Child 2: the ground sensor. Its trigger stays in the ground while the
  // character lies on it; it is not tagged "Player" so pads and coins count
  // the character once.
  GameObject* sensor = scene.CreateObject("Ground Sensor", &root->transform);
  auto* sensorShape = sensor->AddComponent<SphereCollider>();
  sensorShape->SetIsTrigger(true);
  sensorShape->SetRadius(0.9f);

  // Child 3: origin of the floor probe.
  GameObject* probe = scene.CreateObject("Floor Probe", &root->transform);
  probe->transform.SetLocalPosition(Vector3(0, 0, 0));

  root->SetLayerRecursively(PhysicsLayers::Player);

  auto* fly = root->AddComponent<ControllerFly>();
  ch.fly = fly;
  RigFlyingCharacter(scene, root, look, fly);
  fly->rb = body;
  fly->colliderBody = capsule;
  fly->skinsManager = skins;
  fly->pointRayFloor = &probe->transform;
  fly->layerMaskFloor = PhysicsLayers::FloorMask;
  fly->distanceFloor = F("distanceFloor", 1.5f);
  fly->speedFly = F("speedFly", 36.0f);
  fly->reviveGetReadySeconds = F("reviveGetReadySeconds", 1.5f);
  fly->fallingSpeed = F("fallingSpeed", 1.1f);
  fly->roFlight = F("roFlight", 1.0f);
  fly->countMoney = F("countMoney", 1.0f);
  fly->distanceAddMoney = F("distanceAddMoney", 0.1f);
  fly->turningFactor = F("turningFactor", 1.6f);
  fly->rotationX = F("pitch", 0.0f);
  fly->startSpeedSpline = F("startSpeedSpline", 45.0f);
  fly->startDistance = F("startDistance", 2.0f);
  fly->distanceFactor = Curve("distanceFactor", AnimationCurve::Smooth({{0, 1}, {1, 1.15f}, {5, 1.6f}}));
  fly->jumpAnimationCurve = Curve("jumpAnimationCurve", AnimationCurve::Smooth({{0, 0.35f}, {0.6f, 0.9f}, {1, 1.3f}}));
  AddFlightEffects(scene, root, fly);
  return ch;
}

// ================================================================ launch path and slingshot

struct LaunchSite {
  SplineProjector* projector = nullptr;
  Transform* courseMarker = nullptr;
};

LaunchSite BuildLaunchSite(Scene& scene) {
  LaunchSite site;
  GameObject* pathObj = scene.CreateObject("Launch Path");
  auto* path = pathObj->AddComponent<SplinePath>();
  // From the start platform down the ramp and up the kicker; the character
  // leaves at the last point. Local points, the path object at the origin.
  std::vector<Vector3> pts;
  const nlohmann::json& doc = T().document();
  if (doc.contains("flight") && doc["flight"].contains("launchPath") && doc["flight"]["launchPath"].is_array()) {
    for (const auto& p : doc["flight"]["launchPath"]) {
      ::Vector3 v;
      std::string why;
      if (Tuning::ToVector3(p, v, why)) pts.push_back(v);
    }
  }
  if (pts.size() < 2) pts = {{0, 24, -90}, {0, 21, -70}, {0, 14, -45}, {0, 9, -20}, {0, 9.5f, -5}, {0, 13, 6}};
  path->SetPoints(pts);
  site.projector = pathObj->AddComponent<SplineProjector>();
  site.projector->spline = path;

  const Color deck = C("rampColor", Color(0.93f, 0.9f, 0.84f));
  const Color rail = C("rampRailColor", Color(0.85f, 0.25f, 0.3f));
  GameObject* ramp = MakeMeshObject(scene, "Launch Ramp", &pathObj->transform, RampMesh(*path, 13.0f, deck, rail), Lit());
  ramp->SetLayer(PhysicsLayers::NoHaptic);

  // Start platform under the first point, with legs down to the ground.
  const Vector3 start = pts.front();
  auto platform = std::make_shared<Mesh>();
  platform->name = "Start platform";
  // Its top stands a hair over the deck's first edge, which dives under it:
  // level with that edge, the edge showed through as a light line across the
  // platform.
  AddBox(*platform, start + Vector3(0, -0.86f, -1.5f), Vector3(13, 0.6f, 5), C("platformColor", Color(0.62f, 0.47f, 0.36f)));
  for (const Vector3& p : pts) {
    const float h = p.y - 1.6f;
    if (h <= 0.5f) continue;
    for (float side : {-5.5f, 5.5f}) AddBox(*platform, Vector3(side, h * 0.5f, p.z), Vector3(0.6f, h, 0.6f), rail);
  }
  MakeMeshObject(scene, "Start Platform", nullptr, platform, Lit());

  // The slingshot astride the ramp just ahead of the start: uprights outside
  // the deck (the camera passes between them), bands back to the pouch
  // behind the character.
  GameObject* sling = scene.CreateObject("Slingshot");
  sling->transform.SetPosition(start + Vector3(0, -0.6f, 3.0f));
  auto* shot = sling->AddComponent<Slingshot>();
  shot->baseTransform = &sling->transform;
  const Color wood = C("slingshotColor", Color(0.45f, 0.28f, 0.16f));
  auto fork = std::make_shared<Mesh>();
  fork->name = "Slingshot fork";
  AddBox(*fork, Vector3(0, -2.2f, 0), Vector3(16.4f, 0.8f, 0.9f), wood);
  AddBox(*fork, Vector3(-7.8f, 1.6f, 0), Vector3(0.8f, 8.4f, 0.8f), wood);
  AddBox(*fork, Vector3(7.8f, 1.6f, 0), Vector3(0.8f, 8.4f, 0.8f), wood);
  MakeMeshObject(scene, "Fork", &sling->transform, fork, Lit());
  GameObject* leftTip = scene.CreateObject("Fork Tip L", &sling->transform);
  leftTip->transform.SetLocalPosition(Vector3(-7.8f, 5.4f, 0));
  GameObject* rightTip = scene.CreateObject("Fork Tip R", &sling->transform);
  rightTip->transform.SetLocalPosition(Vector3(7.8f, 5.4f, 0));
  shot->leftPoint = &leftTip->transform;
  shot->rightPoint = &rightTip->transform;

  GameObject* saddleObj = scene.CreateObject("Saddle");
  saddleObj->transform.SetPosition(start + Vector3(0, -0.2f, -1.4f));
  auto* saddle = saddleObj->AddComponent<Saddle>();
  GameObject* pouch = MakeMeshObject(scene, "Pouch", &saddleObj->transform,
                             BoxMesh("Pouch", Vector3(1.6f, 0.35f, 0.3f), Color(0.3f, 0.2f, 0.15f)), Lit());
  (void)pouch;
  GameObject* sl = scene.CreateObject("Saddle L", &saddleObj->transform);
  sl->transform.SetLocalPosition(Vector3(-0.8f, 0, 0));
  GameObject* sr = scene.CreateObject("Saddle R", &saddleObj->transform);
  sr->transform.SetLocalPosition(Vector3(0.8f, 0, 0));
  saddle->leftPoint = &sl->transform;
  saddle->rightPoint = &sr->transform;
  shot->saddle = saddle;
  const MeshPtr bandLink = BoxMesh("Band link", Vector3(0.22f, 0.22f, 0.9f), C("bandColor", Color(0.95f, 0.2f, 0.25f)));
  const MaterialPtr bandMat = Lit();
  const int links = 8;
  for (int k = 0; k < links; ++k) {
    shot->elasticPointsLeft.push_back(&MakeMeshObject(scene, "Band L", &sling->transform, bandLink, bandMat)->transform);
    shot->elasticPointsRight.push_back(&MakeMeshObject(scene, "Band R", &sling->transform, bandLink, bandMat)->transform);
  }

  // The course marker at the take-off point: its forward is the launch heading, pitched up.
  GameObject* marker = scene.CreateObject("Course Direction");
  marker->transform.SetPosition(pts.back());
  marker->transform.SetEulerAngles(Vector3(-F("launchPitch", 30.0f), F("launchHeading", 0.0f), 0));
  site.courseMarker = &marker->transform;

  // The direction pointer of the direction launch: it swings while the
  // character waits, and its offset at the launch aims the take-off sideways.
  // It lies on the ramp ahead of the waiting character, where the player
  // looks, scaled so that its swing spans the sideways offset the launch
  // steers to (pointer x * 0.002 * 30 units).
  GameObject* dirObj = scene.CreateObject("Direction Pointer");
  const SplineSample onRamp = path->Evaluate(F("directionMarkerAt", 0.16f));
  dirObj->transform.SetPosition(onRamp.position - onRamp.up * 0.5f);
  dirObj->transform.SetRotation(onRamp.rotation());
  constexpr float kPointerScale = 0.06f;
  dirObj->transform.SetLocalScale(Vector3(kPointerScale));
  auto* dir = dirObj->AddComponent<ABJumpWithDir>();
  GameObject* pointer = scene.CreateObject("Pointer", &dirObj->transform);
  dir->SetPointer(&pointer->transform);
  auto* swing = dirObj->AddComponent<PointerSweep>();
  swing->pointer = &pointer->transform;
  swing->range = F("directionPointerRange", 100.0f);
  swing->period = F("directionPointerPeriod", 1.6f);
  // The marker the player sees sweep: an arrow down the ramp.
  GameObject* arrow = MakeMeshObject(scene, "Direction Marker", &pointer->transform,
                                     ArrowMesh(C("directionMarkerColor", Color(1.0f, 0.85f, 0.15f))), Lit());
  arrow->transform.SetLocalScale(Vector3(1.6f / kPointerScale));
  dir->marker = arrow;
  return site;
}

// ================================================================ power bar

PowerBarAnimation* BuildPowerBar(Scene& scene, Transform* cameraTransform) {
  // A gauge riding with the camera between the character and the tap-to-start
  // caption, clear of the cart row below (which covered it from the third level on).
  GameObject* gauge = scene.CreateObject("Power Bar", cameraTransform);
  gauge->transform.SetLocalPosition(V("powerBarPosition", Vector3(0, -0.3f, 4.0f)));
  gauge->AddComponent<LabelKeepOut>()->halfExtents = Vector3(1.13f, 0.22f, 0.05f);  // bands, frame and needle
  auto* bar = gauge->AddComponent<PowerBarAnimation>();
  bar->animationCurveForce =
      Curve("animationCurveForce", AnimationCurve::Smooth({{0, 0.55f}, {0.25f, 0.85f}, {0.5f, 1.45f}, {0.75f, 0.85f}, {1, 0.55f}}));
  auto* sweep = gauge->AddComponent<PowerBarSweep>();
  sweep->bar = bar;
  sweep->period = F("powerBarPeriod", 0.85f);
  bar->animationBar = sweep;

  const float halfWidth = 1.05f, height = 0.16f;
  sweep->halfWidth = halfWidth;
  // Bands by launch grade, from the ends (weak) to the centre (best).
  struct Band {
    float from, to;
    Color color;
  };
  const Color g0(0.92f, 0.22f, 0.2f), g1(1.0f, 0.55f, 0.1f), g2(1.0f, 0.86f, 0.15f), g3(0.25f, 0.85f, 0.3f);
  const Band bands[] = {{0.0f, 0.16255f, g0},       {0.16255f, 0.3047407f, g1}, {0.3047407f, 0.4335088f, g2},
                        {0.4335088f, 0.5333114f, g3}, {0.5333114f, 0.6639232f, g2}, {0.6639232f, 0.8113854f, g1},
                        {0.8113854f, 1.0f, g0}};
  auto gaugeMesh = std::make_shared<Mesh>();
  gaugeMesh->name = "Power bar";
  AddBox(*gaugeMesh, Vector3(0, 0, 0.02f), Vector3(halfWidth * 2 + 0.08f, height + 0.08f, 0.01f), Color(0.1f, 0.1f, 0.15f));
  for (const Band& b : bands) {
    const float x0 = (b.from - 0.5f) * 2 * halfWidth, x1 = (b.to - 0.5f) * 2 * halfWidth;
    AddBox(*gaugeMesh, Vector3((x0 + x1) * 0.5f, 0, 0), Vector3(x1 - x0, height, 0.01f), b.color);
  }
  MakeMeshObject(scene, "Gauge", &gauge->transform, gaugeMesh, Flat(Color::White(), "Power bar"));
  GameObject* needle = MakeMeshObject(scene, "Needle", &gauge->transform,
                              BoxMesh("Needle", Vector3(0.05f, height + 0.2f, 0.01f), Color(1, 1, 1)),
                              Flat(Color::White(), "Needle"));
  needle->transform.SetLocalPosition(Vector3(0, 0, -0.02f));
  sweep->needle = &needle->transform;
  return bar;
}

// ================================================================ camera rig

Follow* BuildCameraRig(Scene& scene, ControllerFly* fly, Camera*& cameraOut) {
  GameObject* rig = scene.CreateObject("Camera Rig");
  auto* follow = rig->AddComponent<Follow>();
  follow->target = fly;
  follow->offcet = V("cameraOffset", Vector3(0, 8, 0));
  follow->offcetPosZCamera = F("cameraOffsetZ", 0.0f);
  follow->rotationTransform = &rig->transform;
  // The camera sits on an offset object of its own, which the developer menu
  // moves and turns; the rig eases the camera as if it were its direct child.
  GameObject* offset = scene.CreateObject("Camera Offset", &rig->transform);
  GameObject* camObj = scene.CreateObject("Main Camera", &offset->transform);
  camObj->transform.SetLocalPosition(follow->offcetMenuMainCamera);
  camObj->transform.SetLocalEulerAngles(Vector3(F("cameraPitch", 24.0f), 0, 0));
  auto* cam = camObj->AddComponent<Camera>();
  cam->fieldOfView = F("cameraFov", 62.0f);
  cam->farClipPlane = 1500.0f;
  follow->mainCamera = cam;
  cameraOut = cam;
  return follow;
}

// ================================================================ light

void BuildLight(Scene& scene) {
  GameObject* sun = scene.CreateObject("Sun");
  sun->transform.SetEulerAngles(Vector3(50, -30, 0));
  auto* light = sun->AddComponent<Light>();
  light->intensity = 0.95f;
  light->color = Color(1.0f, 0.97f, 0.9f);
  if (!RenderSettings::skybox) {
    MaterialPtr sky = MakeMaterial(ShaderKind::SkyGradient, Color::White(), "Sky");
    sky->SetColor("_BgColor1", Color(0.16f, 0.38f, 0.78f));
    sky->SetColor("_BgColor2", Color(0.45f, 0.68f, 0.93f));
    sky->SetColor("_BgColor3", Color(0.98f, 0.86f, 0.72f));
    sky->SetVector("_BgColorPosition", Vector4(0.52f, 0.7f, 0, 0));
    RenderSettings::skybox = sky;
  }
  RenderSettings::fog = true;
  RenderSettings::fogStartDistance = 120.0f;
  RenderSettings::fogEndDistance = 900.0f;
}

}  // namespace

// ================================================================ BuildFlight

void BuildFlight(GameSceneContext& ctx) {
  Scene& scene = ctx.scene;
  Scene::CreationScope scope(scene);
  BuildLight(scene);
  LaunchSite site = BuildLaunchSite(scene);
  Character ch = BuildCharacter(scene);
  ch.fly->splineProjector = site.projector;
  ch.fly->direction = site.courseMarker;
  ch.root->transform.SetPosition(site.projector->spline->EvaluatePosition(0));

  Camera* camera = nullptr;
  Follow* follow = BuildCameraRig(scene, ch.fly, camera);
  ch.fly->powerBar = BuildPowerBar(scene, camera->transform());
  {
    // On a narrow screen the gauge keeps a margin at both sides: at most 84 %
    // of the view's width at its distance (the scene is built for its screen).
    Transform& gauge = ch.fly->powerBar->gameObject()->transform;
    const float aspect = Screen::width > 0 && Screen::height > 0
                             ? static_cast<float>(Screen::width) / static_cast<float>(Screen::height)
                             : 9.0f / 16.0f;
    const float halfView = gauge.localPosition.z * std::tan(glm::radians(camera->fieldOfView) * 0.5f) * aspect;
    const float halfGauge = 1.09f;  // the bands' half width and the frame
    if (halfView > 0 && halfGauge > 0.84f * halfView) gauge.SetLocalScale(gauge.localScale * (0.84f * halfView / halfGauge));
  }
  follow->transform()->SetPosition(ch.root->transform.position() + follow->offcet);

  ctx.controllerFly = ch.fly;
  ctx.worldSkins = ch.skins;
  ctx.follow = follow;
  ctx.camera = camera;
}
