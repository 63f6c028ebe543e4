// The showcase: every character kind and clip side by side, each labelled.
// Front row, the flying character in six body skins, one clip each (idle,
// run, tuck, glide, fold, tumble); back row, the fold-out carrier with its
// hands on the handle, a person running, one knocked over, one waving, the
// runner holding its block and the ball rolling round with its trails.
#include <cmath>
#include <string>

#include "characters/CharacterAnimations.h"
#include "characters/CharacterAnimations2.h"
#include "characters/PlayerIK.h"
#include "characters/RandomStartAnimation.h"
#include "characters/RigJoints.h"
#include "content/LowPolyMesh.h"
#include "content/MeshObject.h"
#include "content/characters/CharacterClips.h"
#include "content/characters/CharacterRigs.h"
#include "content/characters/CharacterScenes.h"
#include "content/characters/RunnerBuilder.h"
#include "content/characters/Stage.h"
#include "content/skins/CharacterLook.h"
#include "engine/AnimationPlayer.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "render/Material.h"
#include "render/TextLabel.h"
#include "render/TrailRenderer.h"
#include "shop/Wing.h"

namespace {

// Plays one state of an animator again and again, so a clip that plays once
// (the tuck, the tumble) keeps showing.
class StateLoop : public Component {
 public:
  Animator* animator = nullptr;
  std::string state;
  float every = 2.0f;  // seconds
  void Update() override {
    elapsed_ += Time::deltaTime;
    if (!animator || (elapsed_ < every && started_)) return;
    animator->Play(state);
    elapsed_ = 0;
    started_ = true;
  }

 private:
  float elapsed_ = 0;
  bool started_ = false;
};

// Moves its object round a circle on the ground, facing along the way.
class GroundCircle : public Component {
 public:
  Vector3 centre{0};
  float radius = 1.5f;
  float speed = 1.5f;  // radians per second
  void Update() override {
    angle_ += speed * Time::deltaTime;
    transform()->SetPosition(centre + Vector3(std::sin(angle_), 0, std::cos(angle_)) * radius);
  }

 private:
  float angle_ = 0;
};

void Label(Scene& scene, Vector3 at, const char* text) {
  GameObject* o = scene.CreateObject("Label");
  o->transform.SetPosition(at);
  auto* l = o->AddComponent<TextLabel>();
  l->text = text;
  l->fontSize = 0.45f;
  l->color = Color(1, 1, 1);
}

void Glider(Scene& scene, Vector3 at, int skin, const char* state, const char* label) {
  GameObject* root = scene.CreateObject("Glider");
  root->transform.SetPosition(at);
  const CharacterLook look = BuildCharacterLook(scene, &root->transform, 3.4f, 0.45f);
  look.bodies[static_cast<size_t>(skin) % look.bodies.size()]->SetActive(true);
  const bool flying = std::string(state) == "Fly";
  if (flying) look.wings[static_cast<size_t>(skin) % look.wings.size()]->gameObject()->SetActive(true);
  RigFlyingCharacter(scene, root, look, nullptr);
  auto* anim = root->GetComponent<Animator>();
  anim->SetBool("Fly", flying);
  anim->SetBool("Ground", std::string(state) == "Tumble");
  auto* loop = root->AddComponent<StateLoop>();
  loop->animator = anim;
  loop->state = state;
  loop->every = std::string(state) == "Tumble" ? 2.6f : (std::string(state) == "Jump" ? 1.0f : 1e9f);
  Label(scene, at + Vector3(0, 1.8f, 0), label);
}

PersonRig Person(Scene& scene, Vector3 at, Color shirt, const char* label, float labelHeight = 2.3f) {
  PersonColors c;
  c.shirt = shirt;
  PersonRig r = BuildPersonRig(scene, nullptr, "Person", c);
  r.model->transform.SetPosition(at);
  Label(scene, at + Vector3(0, labelHeight, 0), label);
  return r;
}

void FoldOutCarrier(Scene& scene, Vector3 at) {
  PersonRig r = Person(scene, at, Color(0.55f, 0.3f, 0.85f), "FOLD-OUT", 3.4f);
  // The handle above the head with a grip for each hand; the canopy folds out above it.
  GameObject* handle = scene.CreateObject("Handle", &r.model->transform);
  handle->transform.SetLocalPosition(Vector3(0, 2.05f, 0.1f));
  GameObject* gl = scene.CreateObject("Grip L", &handle->transform);
  gl->transform.SetLocalPosition(Vector3(-0.18f, 0, 0));
  GameObject* gr = scene.CreateObject("Grip R", &handle->transform);
  gr->transform.SetLocalPosition(Vector3(0.18f, 0, 0));
  GameObject* zont = scene.CreateObject("Fold-out", &handle->transform);
  GameObject* canopy = scene.CreateObject(RigJoint::Canopy, &zont->transform);
  LowPolyMesh m;
  const LowPolyMesh::Place o{};
  m.Box(o, Vector3(0, 0.35f, 0), Vector3(0.05f, 0.7f, 0.05f), Color(0.3f, 0.25f, 0.2f));
  m.Box(o, Vector3(0, 0, 0), Vector3(0.5f, 0.05f, 0.06f), Color(0.3f, 0.25f, 0.2f));
  m.Frustum(o, 0.55f, 1.3f, 0.95f, 0.0f, 8, Color(0.95f, 0.3f, 0.45f), 0, true);
  m.mesh()->name = "Canopy";
  MakeMeshObject(scene, "Canopy Mesh", &canopy->transform, m.Finish(), MakeMaterial(ShaderKind::LitOpaque, Color::White(), "Canopy"));
  auto* zontAnim = zont->AddComponent<Animator>();
  zontAnim->controller = character_clips::FoldOut();
  zontAnim->SetBool("State", true);
  auto* ca = r.model->AddComponent<CharacterAnimations>();
  ca->zontTransform = &zont->transform;
  ca->animator_zont = zontAnim;
  ca->animator_character = r.animator;
  ca->openZont = true;
  ca->weightIK = 1;
  ca->leftArm = &gl->transform;
  ca->rightArm = &gr->transform;
  ca->anim = r.animator;
  ca->standartPos = at;  // the model is a root object here
  r.animator->SetBool("Fly", true);
}

void RollingBall(Scene& scene, Vector3 at) {
  BallRig b = BuildBallRig(scene, nullptr, 0.6f, Color(0.98f, 0.98f, 0.98f), Color(0.2f, 0.6f, 1.0f));
  b.ball->SetLocalPosition(Vector3(0, 0.6f, 0));
  auto* circle = b.model->AddComponent<GroundCircle>();
  circle->centre = at;
  auto* ca = b.model->AddComponent<CharacterAnimations2>();
  ca->transformSphere = b.ball;
  ca->unitAngle = 57.3f / 0.6f;  // a roll without slipping on a ball of radius 0.6
  ca->currentSpeed = 1.0f;
  GameObject* tip = scene.CreateObject("Trail", &b.model->transform);
  auto* trail = tip->AddComponent<TrailRenderer>();
  trail->time = 0.8f;
  trail->startWidth = 0.3f;
  ca->trailRenderers = {trail};
  ca->idle = false;
  Label(scene, at + Vector3(0, 2.0f, 0), "BALL");
}

}  // namespace

void BuildCharactersScene(Scene& scene) {
  Scene::CreationScope scope(scene);
  // Portrait: three columns, four rows, seen from the front and above. The
  // camera looks towards -Z, so the first column (left on screen) is at +X.
  BuildStage(scene, 24.0f, Vector3(0, 20, 21), Vector3(0, 0.5f, 1.6f));
  auto Cell = [](int column, int row) { return Vector3(4.6f - 4.6f * static_cast<float>(column), 0, 6.0f - 4.8f * static_cast<float>(row)); };

  struct Clip {
    const char* state;
    const char* label;
  };
  const Clip gliders[] = {{"Idle", "IDLE"}, {"Run", "RUN"}, {"Jump", "TUCK"}, {"Fly", "GLIDE"}, {"Fold", "FOLD"}, {"Tumble", "TUMBLE"}};
  for (int i = 0; i < 6; ++i)
    Glider(scene, Cell(i % 3, i / 3) + Vector3(0, 0.7f, 0), i, gliders[i].state, gliders[i].label);

  FoldOutCarrier(scene, Cell(0, 2));
  PersonRig runner = Person(scene, Cell(1, 2), Color(0.2f, 0.7f, 0.4f), "RUN");
  runner.animator->SetBool("Run", true);
  PersonRig fallen = Person(scene, Cell(2, 2), Color(0.9f, 0.25f, 0.22f), "FALL");
  fallen.animator->SetBool("Fall", true);
  PersonRig waver = Person(scene, Cell(0, 3), Color(0.95f, 0.6f, 0.15f), "WAVE");
  auto* wave = waver.model->AddComponent<AnimationPlayer>();
  wave->clips = {character_clips::Wave()};
  auto* start = waver.model->AddComponent<RandomStartAnimation>();
  start->randomValue = Vector2(0.5f, 0.1f);  // either order draws between the two
  start->anim = wave;
  start->clip = character_clips::Wave();

  BuildRunner(scene, Cell(1, 3), 0.0f);
  Label(scene, Cell(1, 3) + Vector3(0, 2.3f, 0), "PUSH");
  RollingBall(scene, Cell(2, 3));
}
