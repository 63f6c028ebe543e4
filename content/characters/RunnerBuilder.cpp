/*
 * Assembles the ground runner with its block, a bot and a pickup from plain objects, physics parts
 * and low-poly meshes. For the runner and the bot, the root carries the rigidbody and capsule
 * while the drawn person hangs under it as a child, so moving the root moves both. The gameplay
 * component goes on last, because it is handed pointers to the parts made before it.
 */
#include "content/characters/RunnerBuilder.h"

#include "characters/Bot.h"
#include "characters/Controller.h"
#include "characters/PlayerIK.h"
#include "content/LowPolyMesh.h"
#include "content/MeshObject.h"
#include "content/characters/CharacterClips.h"
#include "content/characters/CharacterRigs.h"
#include "engine/AnimationPlayer.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/PhysicsLayers.h"
#include "physics/BoxCollider.h"
#include "physics/CapsuleCollider.h"
#include "physics/Rigidbody.h"
#include "physics/SphereCollider.h"
#include "render/Material.h"

namespace {

// Made on the first call and then shared by the block and the pickups, so a change to this
// material shows on all of them.
MaterialPtr Lit() {
  static MaterialPtr m = MakeMaterial(ShaderKind::LitOpaque, Color::White(), "Runner props");
  return m;
}

MeshPtr BoxMesh(const char* name, Vector3 center, Vector3 size, Color c) {
  LowPolyMesh m;
  // The second colour is the first times 1.1 and is not clamped here: a red of 0.95 becomes 1.045.
  m.Box(LowPolyMesh::Place{}, center, size, c, Color(c.r * 1.1f, c.g * 1.1f, c.b * 1.1f));
  m.mesh()->name = name;
  return m.Finish();
}

// An upright body that physics moves and never tips over.
Rigidbody* UprightBody(GameObject* o) {
  auto* rb = o->AddComponent<Rigidbody>();
  rb->constraints = FreezeRotation;
  rb->drag = 1.0f;
  auto* capsule = o->AddComponent<CapsuleCollider>();
  // Half the height of 1.8, so the capsule stands on the root's origin, where the person rig has
  // its feet too.
  capsule->SetCenter(Vector3(0, 0.9f, 0));
  capsule->SetRadius(0.35f);
  capsule->SetHeight(1.8f);
  return rb;
}

}  // namespace

Controller* BuildRunner(Scene& scene, Vector3 at, float speed) {
  GameObject* root = scene.CreateObject("Runner");
  root->transform.SetPosition(at);
  Rigidbody* rb = UprightBody(root);

  PersonColors colors;
  colors.shirt = Color(0.15f, 0.55f, 0.95f);
  PersonRig rig = BuildPersonRig(scene, &root->transform, "Runner Model", colors);
  auto* ik = rig.model->AddComponent<PlayerIK>();
  ik->anim = rig.animator;

  // The block rides on a mount the push clip shoves forward; the hand
  // targets sit on the mount's back face, so the hands go with the shove.
  GameObject* mount = scene.CreateObject("Block Mount", &root->transform);
  // The clip plays on the mount, not on the block, so the shove leaves the block's own local
  // position alone.
  auto* push = mount->AddComponent<AnimationPlayer>();
  push->clips = {character_clips::Push()};
  GameObject* block = MakeMeshObject(scene, "Block", &mount->transform,
                                     BoxMesh("Pushed block", Vector3(0), Vector3(1, 1.1f, 0.5f), Color(0.95f, 0.75f, 0.2f)), Lit());
  block->tag = "Player Plane";
  // With a depth of 0.5 the back face lies at 0.63 - 0.25 = 0.38, just ahead of the capsule's
  // radius of 0.35. The grips below use the same 0.38, so move them together.
  block->transform.SetLocalPosition(Vector3(0, 0.75f, 0.63f));
  auto* blockShape = block->AddComponent<BoxCollider>();
  blockShape->SetSize(Vector3(1, 1.1f, 0.5f));
  GameObject* gripL = scene.CreateObject("Grip L", &mount->transform);
  gripL->transform.SetLocalPosition(Vector3(-0.3f, 1.2f, 0.38f));
  GameObject* gripR = scene.CreateObject("Grip R", &mount->transform);
  gripR->transform.SetLocalPosition(Vector3(0.3f, 1.2f, 0.38f));
  ik->leftArm = &gripL->transform;
  ik->rightArm = &gripR->transform;

  auto* c = root->AddComponent<Controller>();
  c->animationPush = push;
  c->cubeTransform = &block->transform;
  c->animator = rig.animator;
  c->speed = speed;
  c->rb = rb;
  c->playerIK = ik;
  return c;
}

Bot* BuildBot(Scene& scene, Vector3 at, float speed) {
  GameObject* root = scene.CreateObject("Bot");
  root->transform.SetPosition(at);
  root->transform.SetEulerAngles(Vector3(0, 180, 0));
  Rigidbody* rb = UprightBody(root);
  auto* reach = root->AddComponent<SphereCollider>();
  // As a trigger it reports overlaps without pushing; it reaches 0.45 beyond the capsule's side.
  reach->SetIsTrigger(true);
  reach->SetCenter(Vector3(0, 0.9f, 0));
  reach->SetRadius(0.8f);
  PersonColors colors;
  colors.shirt = Color(0.9f, 0.25f, 0.22f);
  colors.hair = Color(0.1f, 0.08f, 0.06f);
  PersonRig rig = BuildPersonRig(scene, &root->transform, "Bot Model", colors);
  auto* bot = root->AddComponent<Bot>();
  bot->animator = rig.animator;
  bot->speed = speed;
  bot->rb = rb;
  // The layer BuildStage gives its ground.
  bot->layerMask = PhysicsLayers::Bit(PhysicsLayers::Ground);
  return bot;
}

GameObject* BuildPickup(Scene& scene, Vector3 at) {
  static MeshPtr mesh = BoxMesh("Plane pickup", Vector3(0), Vector3(0.9f, 0.06f, 0.9f), Color(0.98f, 0.9f, 0.3f));
  GameObject* p = MakeMeshObject(scene, "Plane Pickup", nullptr, mesh, Lit());
  p->tag = "Plane";
  p->transform.SetPosition(at + Vector3(0, 0.03f, 0));
  auto* shape = p->AddComponent<BoxCollider>();
  shape->SetIsTrigger(true);
  // Much taller than the 0.06 thick plate, so a body standing over it overlaps well above the
  // ground.
  shape->SetSize(Vector3(0.9f, 1.0f, 0.9f));
  return p;
}
