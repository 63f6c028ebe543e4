/*
 * Sets up the surroundings a character scene stands in: sky, fog and ambient light, a sun, the
 * main camera and a chequered ground with a collider. The render settings are global, so a later
 * call replaces those of an earlier one, while the objects belong to the scene passed in. The
 * camera and ground are handed back for the caller to build on.
 */
#include "content/characters/Stage.h"

#include <cmath>

#include "content/LowPolyMesh.h"
#include "content/MeshObject.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/PhysicsLayers.h"
#include "physics/BoxCollider.h"
#include "render/Camera.h"
#include "render/Light.h"
#include "render/Material.h"
#include "render/RenderSettings.h"

Stage BuildStage(Scene& scene, float halfSize, Vector3 cameraAt, Vector3 lookAt) {
  Stage s;
  // Must come before the settings below, or it would undo them.
  RenderSettings::Reset();
  auto sky = std::make_shared<Material>(ShaderKind::SkyGradient, "Stage sky");
  RenderSettings::skybox = sky;
  RenderSettings::fogColor = sky->GetColor("_BgColor3");
  RenderSettings::fog = true;
  RenderSettings::fogStartDistance = halfSize;
  RenderSettings::fogEndDistance = halfSize * 4.0f;
  RenderSettings::ambientLight = Color(0.5f, 0.52f, 0.58f);

  GameObject* sun = scene.CreateObject("Sun");
  sun->transform.SetRotation(gmath::Euler(50, -35, 0));
  Light* light = sun->AddComponent<Light>();
  light->color = Color(1.0f, 0.96f, 0.88f);
  light->intensity = 0.75f;

  GameObject* camObj = scene.CreateObject("Main Camera");
  camObj->tag = "MainCamera";
  camObj->transform.SetPosition(cameraAt);
  camObj->transform.LookAt(lookAt);
  s.camera = camObj->AddComponent<Camera>();
  s.camera->fieldOfView = 55.0f;
  // Beyond the fog's end: a halfSize of 45 ends the fog at 180 and clips at 270.
  s.camera->farClipPlane = halfSize * 6.0f;

  LowPolyMesh m;
  const int cells = 16;
  const Color a(0.45f, 0.72f, 0.32f), b(0.4f, 0.66f, 0.3f);
  m.HeightField(-halfSize, halfSize, -halfSize, halfSize, cells, cells, [](float, float) { return 0.0f; },
                [&](float x, float z, float) {
                  // Maps -halfSize..halfSize to tiles 0..16; with halfSize 24 a tile is 3 wide,
                  // and x = -1.5 falls in tile 7.
                  const int i = static_cast<int>(std::floor((x + halfSize) / (2 * halfSize) * cells));
                  const int j = static_cast<int>(std::floor((z + halfSize) / (2 * halfSize) * cells));
                  return ((i + j) % 2) ? a : b;
                });
  m.mesh()->name = "Stage ground";
  s.ground = MakeMeshObject(scene, "Ground", nullptr, m.Finish(), MakeMaterial(ShaderKind::LitOpaque, Color::White(), "Stage ground"));
  s.ground->SetLayer(PhysicsLayers::Ground);
  auto* box = s.ground->AddComponent<BoxCollider>();
  // Centred 1 down and 2 thick, the box has its top at y = 0, level with the drawn field.
  box->SetCenter(Vector3(0, -1, 0));
  box->SetSize(Vector3(halfSize * 2, 2, halfSize * 2));
  return s;
}
