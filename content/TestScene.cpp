#include "content/TestScene.h"

#include "content/TestSceneUi.h"
#include "content/TestSceneUi.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "render/Camera.h"
#include "render/FullScreenPass.h"
#include "render/Light.h"
#include "render/Material.h"
#include "render/MeshRenderer.h"
#include "render/ParticleSystem.h"
#include "render/RenderSettings.h"
#include "render/TextLabel.h"
#include "render/TrailRenderer.h"
#include "world/TerrainGenerator.h"

namespace {

// Moves its object round a horizontal circle, facing along the path.
class CircleFlight : public Component {
 public:
  Vector3 centre{0};
  float radius = 8.0f;
  float speed = 1.2f;  // radians per second
  void Update() override {
    angle_ += speed * Time::deltaTime;
    const Vector3 p = centre + Vector3(std::sin(angle_), 0.4f * std::sin(angle_ * 2.0f), std::cos(angle_)) * radius;
    transform()->SetPosition(p);
    transform()->SetForward(Vector3(std::cos(angle_), 0, -std::sin(angle_)));
  }

 private:
  float angle_ = 0;
};

// Gentle noise hills over a grid of `quads` x `quads` cells `cell` units
// wide, centred on x = 0 and running forward from z = -20, one colour per facet.
MeshPtr GroundMesh(int quads, float cell) {
  Mesh grid;
  const float half = quads * cell * 0.5f;
  for (int z = 0; z <= quads; ++z)
    for (int x = 0; x <= quads; ++x) {
      const float wx = x * cell - half, wz = z * cell - 20.0f;
      const float h = (TerrainGenerator::PerlinNoise(wx * 0.035f + 10.5f, wz * 0.035f + 3.2f) - 0.5f) * 14.0f +
                      (TerrainGenerator::PerlinNoise(wx * 0.12f + 1.7f, wz * 0.12f + 8.9f) - 0.5f) * 2.5f;
      grid.vertices.emplace_back(wx, h, wz);
      grid.uv.emplace_back(static_cast<float>(x) / quads, static_cast<float>(z) / quads);
    }
  // Front faces up: cross(b - a, c - a) points to +y.
  for (int z = 0; z < quads; ++z)
    for (int x = 0; x < quads; ++x) {
      const uint32_t i = static_cast<uint32_t>(z * (quads + 1) + x), r = i + 1, u = i + quads + 1, ur = u + 1;
      grid.triangles.insert(grid.triangles.end(), {i, u, r, r, u, ur});
    }
  MeshPtr flat = TerrainGenerator::BuildFlatMesh(grid);
  flat->name = "Test ground";
  flat->colors.resize(flat->vertices.size());
  for (size_t t = 0; t + 2 < flat->vertices.size(); t += 3) {
    const float y = (flat->vertices[t].y + flat->vertices[t + 1].y + flat->vertices[t + 2].y) / 3.0f;
    const float k = gmath::Clamp01(0.5f + y / 14.0f);
    // Low ground a deep grass, tops a sunlit yellow-green; a small per-facet jitter.
    const float j = TerrainGenerator::PerlinNoise(t * 0.37f, 0.5f) * 0.06f;
    const Color c(0.30f + 0.20f * k + j, 0.55f + 0.12f * k + j, 0.25f + 0.04f * k);
    flat->colors[t] = flat->colors[t + 1] = flat->colors[t + 2] = c;
  }
  flat->MarkChanged();
  return flat;
}

// A box with a face normal on each of its 24 corners.
MeshPtr BoxMesh(Vector3 size) {
  auto m = std::make_shared<Mesh>();
  m->name = "Test box";
  const Vector3 h = size * 0.5f;
  const Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const Vector3& n : normals) {
    // Two axes across the face such that cross(u, v) = n.
    const Vector3 u = std::abs(n.y) > 0.5f ? Vector3(0, 0, 1) : glm::normalize(glm::cross(Vector3(0, 1, 0), n));
    const Vector3 v = glm::cross(n, u);
    const uint32_t base = static_cast<uint32_t>(m->vertices.size());
    for (const Vector2 s : {Vector2(-1, -1), Vector2(1, -1), Vector2(1, 1), Vector2(-1, 1)}) {
      m->vertices.push_back((n + u * s.x + v * s.y) * h);
      m->normals.push_back(n);
      m->uv.push_back((s + 1.0f) * 0.5f);
    }
    // Corners go counter-clockwise about n, so cross(b - a, c - a) = n.
    m->triangles.insert(m->triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  return m;
}

MeshPtr QuadMesh(float w, float h) {
  auto m = std::make_shared<Mesh>();
  m->name = "Test quad";
  m->vertices = {{-w / 2, -h / 2, 0}, {w / 2, -h / 2, 0}, {w / 2, h / 2, 0}, {-w / 2, h / 2, 0}};
  m->normals.assign(4, Vector3(0, 0, -1));
  m->uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  m->triangles = {0, 2, 1, 0, 3, 2};  // facing -z, towards the camera
  return m;
}

}  // namespace

void BuildTestScene(Scene& scene) {
  Scene::CreationScope scope(scene);

  // Sky and air: deep blue overhead to warm haze at the horizon; the fog
  // takes the haze colour so the far ground melts into the sky.
  RenderSettings::Reset();
  auto sky = std::make_shared<Material>(ShaderKind::SkyGradient, "Test sky");
  RenderSettings::skybox = sky;
  RenderSettings::fogColor = sky->GetColor("_BgColor3");
  RenderSettings::fog = true;
  RenderSettings::fogStartDistance = 30.0f;
  RenderSettings::fogEndDistance = 190.0f;
  RenderSettings::ambientLight = Color(0.46f, 0.49f, 0.56f);

  GameObject* sun = scene.CreateObject("Sun");
  sun->transform.SetRotation(gmath::Euler(50, -35, 0));
  Light* light = sun->AddComponent<Light>();
  light->color = Color(1.0f, 0.96f, 0.88f);
  light->intensity = 0.75f;

  GameObject* camObj = scene.CreateObject("Main Camera");
  camObj->tag = "MainCamera";
  camObj->transform.SetPosition(Vector3(0, 11, -10));
  camObj->transform.LookAt(Vector3(0, 2, 28));
  Camera* cam = camObj->AddComponent<Camera>();
  cam->fieldOfView = 65.0f;
  cam->farClipPlane = 400.0f;
  // A light image pass: a touch more colour and softly shaded corners.
  auto* pass = camObj->AddComponent<FullScreenPass>();
  pass->material = std::make_shared<Material>(ShaderKind::FullScreen, "Test grade");
  pass->material->SetFloat("_Saturation", 1.1f);
  pass->material->SetFloat("_Vignette", 0.15f);

  GameObject* ground = scene.CreateObject("Ground");
  auto* groundRenderer = ground->AddComponent<MeshRenderer>();
  groundRenderer->mesh = GroundMesh(90, 2.5f);
  groundRenderer->SetSharedMaterial(MakeMaterial(ShaderKind::LitOpaque, Color::White(), "Test grass"));

  // A coloured block on a post, its label floating above.
  GameObject* block = scene.CreateObject("Block");
  block->transform.SetPosition(Vector3(-3, 6, 24));
  block->transform.SetEulerAngles(Vector3(0, 30, 0));
  auto* blockRenderer = block->AddComponent<MeshRenderer>();
  blockRenderer->mesh = BoxMesh(Vector3(4, 4, 4));
  blockRenderer->SetSharedMaterial(MakeMaterial(ShaderKind::LitOpaque, Color(1.0f, 0.45f, 0.18f), "Test orange"));
  GameObject* post = scene.CreateObject("Post", &block->transform);
  post->transform.SetLocalPosition(Vector3(0, -6, 0));
  auto* postRenderer = post->AddComponent<MeshRenderer>();
  postRenderer->mesh = BoxMesh(Vector3(0.8f, 8, 0.8f));
  postRenderer->SetSharedMaterial(MakeMaterial(ShaderKind::LitOpaque, Color(0.95f, 0.95f, 0.92f), "Test white"));

  GameObject* labelObj = scene.CreateObject("Label", &block->transform);
  labelObj->transform.SetLocalPosition(Vector3(0, 4.2f, 0));
  auto* label = labelObj->AddComponent<TextLabel>();
  label->text = "X5";
  label->color = Color(1.0f, 0.85f, 0.2f);
  label->fontSize = 3.0f;

  GameObject* sparkles = scene.CreateObject("Sparkles", &block->transform);
  sparkles->transform.SetLocalPosition(Vector3(0, 2.2f, 0));
  sparkles->transform.SetRotation(gmath::Euler(-90, 0, 0));  // forward = up
  auto* ps = sparkles->AddComponent<ParticleSystem>();
  ps->rateOverTime = 25;
  ps->startLifetime = 1.4f;
  ps->startSpeed = 4.0f;
  ps->startSize = 0.7f;
  ps->coneAngle = 30;
  ps->gravityModifier = 0.35f;
  ps->startColor = Color(1.0f, 0.92f, 0.4f, 0.95f);
  ps->endSizeMultiplier = 0.3f;
  ps->bursts.push_back({0.0f, 20});

  // A pale blue glass pane in front of a second, green block.
  GameObject* far = scene.CreateObject("Far block");
  far->transform.SetPosition(Vector3(7, 4, 42));
  auto* farRenderer = far->AddComponent<MeshRenderer>();
  farRenderer->mesh = BoxMesh(Vector3(5, 7, 5));
  farRenderer->SetSharedMaterial(MakeMaterial(ShaderKind::LitOpaque, Color(0.25f, 0.7f, 0.95f), "Test blue"));
  GameObject* pane = scene.CreateObject("Pane");
  pane->transform.SetPosition(Vector3(5, 4, 33));
  auto* paneRenderer = pane->AddComponent<MeshRenderer>();
  paneRenderer->mesh = QuadMesh(6, 5);
  paneRenderer->SetSharedMaterial(
      MakeMaterial(ShaderKind::UnlitTransparent, Color(0.75f, 0.9f, 1.0f, 0.35f), "Test glass"));

  // A flyer circling over the field, leaving a ribbon.
  GameObject* flyer = scene.CreateObject("Flyer");
  auto* flight = flyer->AddComponent<CircleFlight>();
  flight->centre = Vector3(0, 9, 30);
  flight->radius = 9.0f;
  auto* flyerRenderer = flyer->AddComponent<MeshRenderer>();
  flyerRenderer->mesh = BoxMesh(Vector3(1.6f, 0.5f, 1.2f));
  flyerRenderer->SetSharedMaterial(MakeMaterial(ShaderKind::LitOpaque, Color(0.95f, 0.2f, 0.35f), "Test red"));
  auto* trail = flyer->AddComponent<TrailRenderer>();
  trail->time = 1.2f;
  trail->startWidth = 0.9f;
  trail->startColor = Color(1, 1, 1, 0.9f);
  trail->endColor = Color(1, 1, 1, 0);

  BuildTestSceneUi(scene);
}
