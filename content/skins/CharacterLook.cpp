/*
 * Dresses a character by creating one inactive object per body and wing skin and returning
 * pointers to them, indexed by skin id, so that wearing a skin needs no building. Meshes outlive a
 * call: the bodies through SceneryMeshCache, the wings in a local cache that holds one span at a
 * time. Objects and materials are new for each character. Wings also get two trails and, where the
 * shape has effect points, particle emitters, both recorded on the Wing component.
 */
#include "content/skins/CharacterLook.h"

#include <string>

#include "content/MeshObject.h"
#include "content/SceneryMeshCache.h"
#include "content/skins/BodySkins.h"
#include "content/skins/WingSkins.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "render/Material.h"
#include "render/ParticleSystem.h"
#include "render/TrailRenderer.h"
#include "shop/Wing.h"

// The skin meshes are the same at every load and for both characters.
const std::vector<MeshPtr>& BodySkinMeshes() {
  return SceneryMeshCache::GetOrBuild("skins.body", [] {
    std::vector<MeshPtr> out;
    for (int id = 0; id < body_skins::kCount; ++id) out.push_back(body_skins::Mesh(id));
    return out;
  });
}

namespace {

// Keeps one set of wings, for the last span asked for. Another span clears the set, so a returned
// reference is good only until then; id is not checked and must be within 0 .. kCount - 1.
const wing_skins::Shape& WingShape(int id, float span) {
  static std::vector<wing_skins::Shape> cache;
  static float cachedSpan = -1;
  if (cachedSpan != span) {
    cache.clear();
    for (int i = 0; i < wing_skins::kCount; ++i) cache.push_back(wing_skins::Build(i, span));
    cachedSpan = span;
  }
  return cache[static_cast<size_t>(id)];
}

void AddTrail(Scene& scene, Wing* wing, const char* name, Vector3 at, float time, const MaterialPtr& material) {
  GameObject* tip = scene.CreateObject(name, wing->transform());
  tip->transform.SetLocalPosition(at);
  auto* trail = tip->AddComponent<TrailRenderer>();
  trail->time = time;
  trail->startWidth = 0.25f;
  trail->endWidth = 0.0f;
  trail->startColor = Color(1, 1, 1, 0.8f);
  trail->endColor = Color(1, 1, 1, 0);
  trail->minVertexDistance = 0.5f;
  trail->material = material;
  wing->trailObject.push_back(trail);
}

// A shape without effect points returns early, so its wing gets no effect object and its particle
// fields are left as they were.
void AddEffect(Scene& scene, Wing* wing, const wing_skins::Shape& shape, const MaterialPtr& material) {
  if (shape.effectPoints.empty()) return;
  GameObject* fx = scene.CreateObject("Effect", wing->transform());
  for (const Vector3& p : shape.effectPoints) {
    GameObject* emitter = scene.CreateObject("Emitter", &fx->transform);
    emitter->transform.SetLocalPosition(p);
    emitter->transform.SetLocalEulerAngles(Vector3(0, 180, 0));  // backwards, out of the flight
    auto* ps = emitter->AddComponent<ParticleSystem>();
    ps->rateOverTime = 30;
    ps->startLifetime = 0.35f;
    ps->startSpeed = 6.0f;
    ps->startSize = 0.35f;
    ps->endSizeMultiplier = 0.2f;
    ps->coneAngle = 12;
    ps->startColor = shape.effectColor;
    // At 30 a second, each living 0.35 seconds, about 11 particles are alive at once, well under
    // this cap.
    ps->maxParticles = 40;
    ps->material = material;
  }
  wing->onParticle = true;
  wing->particle = fx;
}

}  // namespace

CharacterLook BuildCharacterLook(Scene& scene, Transform* character, float wingSpan, float trailTime) {
  CharacterLook look;
  // The colours are in the vertices, so one white material serves all bodies and wings.
  const MaterialPtr lit = MakeMaterial(ShaderKind::LitOpaque, Color::White(), "Character skins");
  look.bodyRoot = scene.CreateObject("Body", character);
  const std::vector<MeshPtr>& bodies = BodySkinMeshes();
  for (int id = 0; id < body_skins::kCount; ++id) {
    GameObject* b = MakeMeshObject(scene, body_skins::Name(id), &look.bodyRoot->transform, bodies[static_cast<size_t>(id)], lit);
    b->SetActive(false);
    look.bodies.push_back(b);
  }

  look.wingsRoot = scene.CreateObject("Wings", character);
  look.wingsRoot->transform.SetLocalPosition(Vector3(0, 0.15f, 0.1f));
  const MaterialPtr trail = MakeMaterial(ShaderKind::UnlitTransparent, Color::White(), "Wing trail");
  MaterialPtr effect = MakeMaterial(ShaderKind::UnlitTransparent, Color::White(), "Wing effect");
  effect->SetFloat("_Additive", 1.0f);
  for (int id = 0; id < wing_skins::kCount; ++id) {
    const wing_skins::Shape& shape = WingShape(id, wingSpan);
    GameObject* obj = scene.CreateObject(wing_skins::Name(id), &look.wingsRoot->transform);
    auto* wing = obj->AddComponent<Wing>();
    // Mesh, trail tips and emitters all hang below obj, so scaling it carries the trails and
    // effects along with the wing.
    wing->scaleTransform = &obj->transform;
    MakeMeshObject(scene, "Mesh", &obj->transform, shape.mesh, lit);
    AddTrail(scene, wing, "Tip R", shape.tips[0], trailTime, trail);
    AddTrail(scene, wing, "Tip L", shape.tips[1], trailTime, trail);
    AddEffect(scene, wing, shape, effect);
    obj->SetActive(false);
    look.wings.push_back(wing);
  }
  return look;
}

// The pointers are copied out, so the result is not a view into the cache that another span would
// clear.
std::vector<MeshPtr> WingSkinMeshes(float wingSpan) {
  std::vector<MeshPtr> out;
  for (int id = 0; id < wing_skins::kCount; ++id) out.push_back(WingShape(id, wingSpan).mesh);
  return out;
}
