// Rigs of the character kinds: the person (fold-out carrier, ground runner,
// bots), the ball, and the rigging of the flying character's skins.
#include "content/characters/CharacterRigs.h"

#include <string>

#include "characters/CharacterAnimations2.h"
#include "characters/CharacterAnimations3.h"
#include "characters/FlightAnimatorFeed.h"
#include "characters/RigJoints.h"
#include "content/LowPolyMesh.h"
#include "content/MeshObject.h"
#include "content/characters/CharacterClips.h"
#include "content/skins/BodySkins.h"
#include "content/skins/CharacterLook.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Tuning.h"
#include "render/Material.h"

namespace {

using Place = LowPolyMesh::Place;
const Place O{};

MaterialPtr PartMaterial() {
  static MaterialPtr m = MakeMaterial(ShaderKind::LitOpaque, Color::White(), "Character parts");
  return m;
}

GameObject* Joint(Scene& scene, const char* name, Transform* parent, Vector3 at) {
  GameObject* j = scene.CreateObject(name, parent);
  j->transform.SetLocalPosition(at);
  return j;
}

// A drawn part under `joint`, shaped by `shape` into one vertex-coloured mesh.
template <class Shape>
void Part(Scene& scene, Transform* joint, const char* name, Shape shape) {
  LowPolyMesh m;
  shape(m);
  m.mesh()->name = name;
  MakeMeshObject(scene, name, joint, m.Finish(), PartMaterial());
}

}  // namespace

PersonRig BuildPersonRig(Scene& scene, Transform* parent, const char* name, const PersonColors& c) {
  PersonRig r;
  r.model = scene.CreateObject(name, parent);
  Transform* model = &r.model->transform;
  r.hips = &Joint(scene, RigJoint::Hips, model, Vector3(0, 0.95f, 0))->transform;
  Part(scene, r.hips, "Pelvis", [&](LowPolyMesh& m) { m.Box(O, Vector3(0, 0, 0), Vector3(0.42f, 0.18f, 0.24f), c.trousers); });
  r.spine = &Joint(scene, RigJoint::Spine, r.hips, Vector3(0, 0.08f, 0))->transform;
  Part(scene, r.spine, "Torso", [&](LowPolyMesh& m) {
    m.Box(O, Vector3(0, 0.3f, 0), Vector3(0.46f, 0.55f, 0.28f), c.shirt);
    m.Box(O, Vector3(0, 0.58f, 0), Vector3(0.12f, 0.08f, 0.12f), c.skin);  // neck
  });
  r.head = &Joint(scene, RigJoint::Head, r.spine, Vector3(0, 0.66f, 0))->transform;
  Part(scene, r.head, "Head", [&](LowPolyMesh& m) {
    m.Ellipsoid(O, Vector3(0, 0.14f, 0), Vector3(0.19f, 0.2f, 0.19f), 5, 8, c.skin);
    m.Ellipsoid(O, Vector3(0, 0.24f, -0.03f), Vector3(0.2f, 0.12f, 0.2f), 3, 8, c.hair);
    for (float side : {-1.0f, 1.0f}) m.Box(O, Vector3(side * 0.07f, 0.16f, 0.18f), Vector3(0.04f, 0.05f, 0.02f), Color(0.08f, 0.08f, 0.12f));
  });
  const char* upper[2] = {RigJoint::ArmUpperL, RigJoint::ArmUpperR};
  const char* lower[2] = {RigJoint::ArmLowerL, RigJoint::ArmLowerR};
  const char* hand[2] = {RigJoint::HandL, RigJoint::HandR};
  const char* leg[2] = {RigJoint::LegL, RigJoint::LegR};
  const char* shin[2] = {RigJoint::ShinL, RigJoint::ShinR};
  for (int s = 0; s < 2; ++s) {
    const float side = s == 0 ? -1.0f : 1.0f;
    r.armUpper[s] = &Joint(scene, upper[s], r.spine, Vector3(side * 0.3f, 0.52f, 0))->transform;
    Part(scene, r.armUpper[s], "Upper Arm", [&](LowPolyMesh& m) { m.Box(O, Vector3(0, -0.14f, 0), Vector3(0.13f, 0.32f, 0.13f), c.shirt); });
    r.armLower[s] = &Joint(scene, lower[s], r.armUpper[s], Vector3(0, -0.3f, 0))->transform;
    Part(scene, r.armLower[s], "Forearm", [&](LowPolyMesh& m) { m.Box(O, Vector3(0, -0.13f, 0), Vector3(0.11f, 0.28f, 0.11f), c.skin); });
    r.hand[s] = &Joint(scene, hand[s], r.armLower[s], Vector3(0, -0.28f, 0))->transform;
    Part(scene, r.hand[s], "Hand", [&](LowPolyMesh& m) { m.Box(O, Vector3(0, -0.04f, 0), Vector3(0.12f, 0.1f, 0.12f), c.skin); });
    r.leg[s] = &Joint(scene, leg[s], r.hips, Vector3(side * 0.12f, -0.05f, 0))->transform;
    Part(scene, r.leg[s], "Thigh", [&](LowPolyMesh& m) { m.Box(O, Vector3(0, -0.2f, 0), Vector3(0.17f, 0.44f, 0.17f), c.trousers); });
    r.shin[s] = &Joint(scene, shin[s], r.leg[s], Vector3(0, -0.42f, 0))->transform;
    Part(scene, r.shin[s], "Shin", [&](LowPolyMesh& m) {
      m.Box(O, Vector3(0, -0.2f, 0), Vector3(0.15f, 0.4f, 0.15f), c.trousers);
      m.Box(O, Vector3(0, -0.41f, 0.05f), Vector3(0.16f, 0.08f, 0.28f), c.shoes);
    });
  }
  r.animator = r.model->AddComponent<Animator>();
  r.animator->controller = character_clips::Person();
  // Elbows bend down, out to the side and a little back, as arms that push or hold do.
  r.animator->SetIKChain(AvatarIKGoal::LeftHand, r.armUpper[0], r.armLower[0], r.hand[0], Vector3(-0.6f, -1, -0.3f));
  r.animator->SetIKChain(AvatarIKGoal::RightHand, r.armUpper[1], r.armLower[1], r.hand[1], Vector3(0.6f, -1, -0.3f));
  return r;
}

BallRig BuildBallRig(Scene& scene, Transform* parent, float radius, Color a, Color b) {
  BallRig r;
  r.model = scene.CreateObject("Ball Model", parent);
  r.ball = &Joint(scene, RigJoint::Ball, &r.model->transform, Vector3(0))->transform;
  Part(scene, r.ball, "Ball Mesh", [&](LowPolyMesh& m) {
    // Stripes round the ball and a band across them, so the roll shows.
    m.Ellipsoid(O, Vector3(0), Vector3(radius), 8, 12, [&](int ring, int seg) { return ((ring + seg / 3) % 2) ? a : b; });
  });
  return r;
}

void RigFlyingCharacter(Scene& scene, GameObject* character, const CharacterLook& look, ControllerFly* fly) {
  const Tuning& t = Tuning::Get();
  auto V = [&](const char* key, Vector3 fallback) { return t.Vector3(std::string("characters.glider.") + key, fallback); };
  // The landed pose sits the body root 0.25 down; the hips lift the skins
  // back so that every pose of the body keeps them where the capsule is.
  const Vector3 down = CharacterAnimations3::kFloorPos;
  GameObject* hips = Joint(scene, RigJoint::Hips, &look.bodyRoot->transform, -down);
  for (GameObject* skin : look.bodies) skin->transform.SetParent(&hips->transform, false);
  look.bodyRoot->transform.SetLocalPosition(down);

  auto* animator = character->AddComponent<Animator>();
  animator->controller = character_clips::Glider();

  auto* kind = look.bodyRoot->AddComponent<CharacterAnimations3>();
  kind->controller = fly;
  kind->animator_character = animator;
  kind->standartEulerTap = V("tapEuler", Vector3(6, 0, 0));
  kind->standartPosTap = V("tapPos", down);
  kind->standartEulerUp = V("upEuler", Vector3(-14, 0, 0));
  kind->standartPosUp = V("upPos", down);
  kind->jumpEuler = V("jumpEuler", Vector3(-28, 0, 0));
  kind->posJump = V("jumpPos", down + Vector3(0, 0.15f, 0));

  // The ball body is the rolling kind: it rolls by the way it travels (down
  // the launch path, through the air), holds its attitude while steered, and
  // the bonus glide finds it among the character's children.
  for (int id = 0; id < body_skins::kCount && static_cast<size_t>(id) < look.bodies.size(); ++id) {
    if (std::string(body_skins::Name(id)) != "BALL") continue;
    auto* ball = look.bodies[static_cast<size_t>(id)]->AddComponent<CharacterAnimations2>();
    ball->controller = fly;
    ball->transformSphere = &look.bodies[static_cast<size_t>(id)]->transform;
    ball->unitAngle = t.Float("characters.ball.unitAngle", 72.0f);  // rolling without slipping at radius 0.8
    ball->currentSpeed = t.Float("characters.ball.currentSpeed", 1.0f);
  }

  auto* feed = character->AddComponent<FlightAnimatorFeed>();
  feed->controller = fly;
  feed->animator = animator;
  feed->character = kind;
  feed->tuckSeconds = t.Float("characters.glider.tuckSeconds", 0.5f);
}
