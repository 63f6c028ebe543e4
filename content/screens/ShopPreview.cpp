#include "content/screens/ShopPreview.h"

#include "content/skins/CharacterLook.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Tuning.h"
#include "game/PhysicsLayers.h"
#include "render/Camera.h"
#include "shop/SkinsManager.h"

namespace {

// Far below the course, where no world object is near.
constexpr Vector3 kStage{0, -400, 0};
// Both cameras look at the character from the front, a little above: the
// preview from far enough for the open wings as the character turns, the
// picture camera close to a body (it steps back itself for the wings).
constexpr Vector3 kPreviewOffset{0, 5.6f, 9.8f};
constexpr Vector3 kPictureOffset{0, 1.7f, 6.2f};

Camera* StageCamera(Scene& scene, const char* name, Transform* parent, Vector3 offset) {
  GameObject* obj = scene.CreateObject(name, parent);
  obj->transform.SetPosition(kStage + offset);
  obj->transform.LookAt(kStage + Vector3(0, 0.2f, 0));
  auto* cam = obj->AddComponent<Camera>();
  cam->fieldOfView = 30;
  cam->nearClipPlane = 0.5f;
  cam->farClipPlane = 60;
  cam->clearFlags = Camera::ClearFlags::Transparent;
  cam->cullingMask = PhysicsLayers::Bit(PhysicsLayers::ShopPreview);
  return cam;
}

}  // namespace

ShopPreview BuildShopPreview(Scene& scene, int imageWidth, int imageHeight) {
  ShopPreview p;
  GameObject* stage = scene.CreateObject("Shop Preview");
  stage->transform.SetPosition(kStage);
  GameObject* turntable = scene.CreateObject("Turntable", &stage->transform);
  p.turntable = &turntable->transform;
  GameObject* character = scene.CreateObject("Preview Character", &turntable->transform);
  const Tuning& t = Tuning::Get();
  const CharacterLook look = BuildCharacterLook(scene, &character->transform, t.Float("flight.wingSpan", 3.4f),
                                                t.Float("flight.trailTime", 0.45f));
  p.skins = character->AddComponent<SkinsManager>();
  p.skins->body = look.bodies;
  p.skins->wings = look.wings;

  Camera* preview = StageCamera(scene, "Preview Camera", &stage->transform, kPreviewOffset);
  p.image = std::make_shared<RenderTexture>(imageWidth, imageHeight);
  preview->targetTexture = p.image;
  p.cameraObject = preview->gameObject();
  p.pictureCamera = StageCamera(scene, "Picture Camera", &stage->transform, kPictureOffset);
  // The picture camera is only ever used by name, so it never draws on its own.
  p.pictureCamera->gameObject()->SetActive(false);
  p.cameraObject->SetActive(false);
  stage->SetLayerRecursively(PhysicsLayers::ShopPreview);
  return p;
}
