#pragma once
// A part of the world that labels which keep clear (hole numbers) are not
// drawn over: the character, the power bar. Its area on the screen is the box
// around the corners of a box in its object's frame, as drawn this frame.
#include "engine/Component.h"
#include "engine/MathTypes.h"

class Camera;
struct ScreenBox;

class LabelKeepOut : public Component {
 public:
  Vector3 center{0};       ///< the box's centre in the object's frame
  Vector3 halfExtents{1};  ///< its half sizes in the object's frame

  /// Where `camera` shows the box, in pixels; false when it is all behind the camera.
  bool ScreenArea(const Camera& camera, ScreenBox& out) const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { OnDisable(); }
};
