// The developer menu of test builds and the tools beside it: the menu
// itself (a Dear ImGui window over the game), its hidden hold spot at the top
// right of the game's canvas, the colour tools of the sky, the capture and
// resolution keys and the developer settings counters.
#include <memory>

#include "content/GameScene.h"
#include "content/GameSceneContext.h"
#include "content/MeshObject.h"
#include "devtools/ButtonColor.h"
#include "devtools/DevMenu.h"
#include "devtools/DevMenuCamera.h"
#include "devtools/DevMenuGameSettings.h"
#include "devtools/EnableDevButton.h"
#include "devtools/MaterialsManager.h"
#include "devtools/TestResolution.h"
#include "devtools/TransparencyCaptureToFile.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "flight/ControllerFly.h"
#include "flight/Follow.h"
#include "game/ABTests.h"
#include "render/Camera.h"
#include "render/RenderSettings.h"
#include "targets/LandingMeshes.h"
#include "ui/HoldSpot.h"
#include "ui/Image.h"
#include "ui/UiFactory.h"

namespace {
// The spot's size in canvas units (1080 x 1920 reference): a thumb's width.
constexpr float kSpotSize = 170.0f;
}  // namespace

void BuildDevMenu(GameSceneContext& ctx) {
  Scene& scene = ctx.scene;
  GameObject* root = scene.CreateObject("Developer Menu");
  auto* manager = root->AddComponent<MaterialsManager>();
  (void)manager;

  auto* menu = root->AddComponent<DevMenu>();
  menu->followCamera = ctx.follow;
  if (ctx.camera) menu->cameraOffcetTrasform = ctx.camera->transform()->parent();
  menu->gui = ctx.canvas;
  menu->MainMenuUI = ctx.menuPanel;
  menu->upgradeManager = ctx.upgradeManager;
  menu->skybox = RenderSettings::skybox;
  if (ctx.controllerFly) {
    GameObject* character = ctx.controllerFly->gameObject();
    menu->character = character;
    // The substitute: a plain box where the character is, for recordings
    // that must not show the character.
    menu->replaceObj = MakeMeshObject(scene, "Substitute", &character->transform, LandingMeshes::Box(Vector3(1.2f)),
                                      MakeMaterial(ShaderKind::LitOpaque, Color(0.9f, 0.2f, 0.6f)));
    menu->replaceObj->SetActive(false);
  }
  menu->menuCamera = root->AddComponent<DevMenuCamera>();
  menu->menuCamera->cameraFollow = ctx.follow;
  if (ctx.follow) {
    menu->menuCamera->posX = ctx.follow->offcet.x;
    menu->menuCamera->posY = ctx.follow->offcet.y;
    menu->menuCamera->posZ = ctx.follow->offcet.z;
  }
  menu->devButton = root->AddComponent<EnableDevButton>();
  menu->gameSettings = root->AddComponent<DevMenuGameSettings>();
  root->AddComponent<TransparencyCaptureToFile>();
  auto* resolution = root->AddComponent<TestResolution>();
  resolution->resolutions = {{540, 960}, {720, 1280}, {1080, 1920}, {768, 1024}};

  // The sky's three colours as one colour tool; its pristine values are the
  // ones the scene was built with.
  if (MaterialPtr sky = RenderSettings::skybox) {
    GameObject* toolObj = scene.CreateObject("Sky Colours", &root->transform);
    auto* tool = toolObj->AddComponent<ButtonColor>();
    tool->material = sky;
    tool->materialReset = std::make_shared<Material>(*sky);
    tool->nameMaterial = {"_BgColor1", "_BgColor2", "_BgColor3"};
    menu->colorTools.push_back(tool);
  }

  // The hidden spot: see-through, and only a tap target in a test build, so
  // a player's tap in that corner reaches the game as ever.
  if (ctx.canvas) {
    Image* spot = UiFactory::Panel(&ctx.canvas->transform, "Developer Spot", {1, 1}, {kSpotSize, kSpotSize},
                                   {-kSpotSize * 0.5f, -kSpotSize * 0.5f}, Color(0, 0, 0, 0), 0);
    spot->raycastTarget = ABTests::developerBuild;
    auto* hold = spot->gameObject()->AddComponent<HoldSpot>();
    hold->onPress.AddListener([menu] { menu->HoldOpenButton(); });
    hold->onRelease.AddListener([menu] { menu->HoldOpenButtonUp(); });
  }
}
