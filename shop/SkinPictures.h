#pragma once
// The pictures on the shop's skin buttons (and the new-skin reward panel):
// each skin drawn alone on the preview character by an offscreen pass, once
// per run of the program (they outlive scene reloads), at the first shop
// start that has a renderer. Headless runs draw none and keep every button.
#include "game/GameTypes.h"
#include "render/RenderTexture.h"

class Camera;
class SkinsManager;
class Transform;

class SkinPictures {
 public:
  /// Edge of a picture in pixels.
  static constexpr int kSize = 192;

  /// The picture of skin `id` of `kind`, or null (not drawn, headless, no such skin).
  static RenderTexturePtr Get(PurchasedSkinName kind, int id);
  /// Draws every skin `dresser` has, on its character standing on `turntable`,
  /// with `camera` (bodies from where it stands, wings from further back), then
  /// dresses the character as before. False when there is no renderer.
  static bool Make(SkinsManager& dresser, Transform* turntable, Camera& camera);
  static bool made();
  /// Wall-clock milliseconds the last Make took (the one-off cost at start).
  static double lastMakeMilliseconds();
  /// Forgets every picture (tests, and before the renderer goes).
  static void Clear();
};
