#pragma once
// A text label in the world (a hole's "X5"): drawn at its object's position,
// always facing the camera, sized as a line `fontSize` world units high would
// look at that distance. The renderer draws labels after the 3D image and
// before the UI, farther labels first; a label behind the camera, or smaller
// than minPixelSize, is not drawn. Headless the label keeps its text and
// colour and draws nothing.
#include <string>

#include "engine/Component.h"
#include "engine/MathTypes.h"

class Camera;

class TextLabel : public Component {
 public:
  std::string text;
  Color color = Color::White();
  float fontSize = 2.0f;        ///< world units, height of a line
  bool outline = true;          ///< dark edge so the text reads over any ground
  Color outlineColor{0.05f, 0.05f, 0.1f, 0.75f};  ///< its alpha is multiplied by color's
  float minPixelSize = 4.0f;    ///< pixels; smaller labels are skipped
  float maxPixelSize = 400.0f;  ///< pixels; nearer labels stop growing

  void SetText(std::string t) { text = std::move(t); }
  void SetColor(Color c) { color = c; }

  /// Where `camera` shows the label: centre in pixels (bottom-left origin),
  /// depth in world units and line height in pixels. False when it is not
  /// visible (behind the camera, empty, fully transparent or too small).
  bool ScreenPlacement(const Camera& camera, Vector3& centre, float& pixelSize) const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { OnDisable(); }
};
