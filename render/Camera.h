#pragma once
// A perspective camera looking along its object's forward (+Z) axis, with +X
// to the right of the image and +Y up.
//
// Screen points are pixels with the origin at the bottom-left (as Input's
// pointer); their z is the depth in world units along the camera's forward
// axis (negative behind the camera). The image size is Screen::width/height
// unless pixelWidthOverride/pixelHeightOverride are set (offscreen captures),
// so every query works with no window.
#include "engine/Component.h"
#include "engine/MathTypes.h"
#include "render/Ray.h"
#include "render/RenderTexture.h"

class FullScreenPass;

class Camera : public Component {
 public:
  /// Transparent: clears to nothing, so the image lies over what is behind it
  /// in the interface (cameras with a target texture).
  enum class ClearFlags : uint8_t { Skybox, SolidColor, Transparent };

  /// The camera the renderer draws: the first camera shown that has no
  /// target texture, until it is hidden.
  static inline Camera* main = nullptr;

  float fieldOfView = 60.0f;     ///< vertical, degrees
  float nearClipPlane = 0.3f;    ///< world units
  float farClipPlane = 1000.0f;  ///< world units
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  /// Skybox: RenderSettings::skybox behind the scene (the background colour when none).
  ClearFlags clearFlags = ClearFlags::Skybox;
  /// Render a depth texture (set by a full-screen pass on this object).
  bool depthTexture = false;
  /// The full-screen pass on this object while it is shown (set by the pass).
  FullScreenPass* fullScreenPass = nullptr;
  int pixelWidthOverride = 0, pixelHeightOverride = 0;
  /// Layers drawn: bit n set draws objects on layer n (all by default).
  uint32_t cullingMask = ~0u;
  /// When set, the renderer draws this camera into the texture every frame
  /// while it is shown (before the main image), at the texture's size.
  RenderTexturePtr targetTexture;

  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

  /// World to view: the camera at the origin looking down -Z (the GL
  /// convention); the world's handedness is flipped here, so front faces
  /// appear clockwise on screen.
  Matrix4 worldToCameraMatrix() const;
  /// View to clip space (GL depth range -1..1).
  Matrix4 projectionMatrix() const;

  /// World point to pixels (bottom-left origin) and depth in world units.
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  /// World point to the 0..1 viewport (bottom-left origin) and depth.
  Vector3 WorldToViewportPoint(const Vector3& world) const;
  /// The ray from the near plane through a pixel (x, y; z is ignored).
  Ray ScreenPointToRay(const Vector3& pixel) const;
  Ray ScreenPointToRay(const Vector2& pixel) const { return ScreenPointToRay(Vector3(pixel, 0)); }
  /// Pixel (x, y) at depth z (world units along forward) to a world point.
  Vector3 ScreenToWorldPoint(const Vector3& pixel) const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { OnDisable(); }
};
