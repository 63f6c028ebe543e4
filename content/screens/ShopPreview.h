#pragma once
// The shop's preview character: dressed like the flying one, standing on a
// turntable far below the course on its own layer, seen only by the shop's
// two cameras: one draws the turning preview every frame while the shop is
// open, the other (always hidden) draws each skin's picture once at start.
#include "render/RenderTexture.h"

class Camera;
class GameObject;
class Scene;
class SkinsManager;
class Transform;

struct ShopPreview {
  Transform* turntable = nullptr;
  SkinsManager* skins = nullptr;       ///< the shop manager of skins
  GameObject* cameraObject = nullptr;  ///< hidden until the shop opens
  Camera* pictureCamera = nullptr;
  RenderTexturePtr image;              ///< what the preview camera draws
};

/// Builds the preview; `imageWidth` x `imageHeight` pixels for the turning image.
ShopPreview BuildShopPreview(Scene& scene, int imageWidth, int imageHeight);
