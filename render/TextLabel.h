#pragma once
// A text label in the world (a hole's "X5"): drawn at its object's position,
// always facing the camera, sized as a line `fontSize` world units high would
// look at that distance. The renderer draws labels after the 3D image and
// before the UI, farther labels first; a label behind the camera, smaller
// than minPixelSize or faded out by its distance is not drawn. Headless the label keeps its text and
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
  /// A rounded box drawn behind the text when its alpha is above 0 (dark, so
  /// a coloured number reads on any ground); its alpha is multiplied by color's.
  Color backColor{0, 0, 0, 0};
  float minPixelSize = 4.0f;    ///< pixels; smaller labels are skipped
  float maxPixelSize = 400.0f;  ///< pixels; nearer labels stop growing
  /// Share of the view's height a line grows to at most (0 = no such limit).
  float maxScreenShare = 0.0f;
  /// Share of white mixed into the text's colour as drawn (a lighter shade of
  /// a dark colour reads on a dark backing).
  float lighten = 0.0f;
  /// Distances from the camera (world units) over which the label fades out:
  /// fully shown up to fadeNear, gone from fadeFar on. fadeFar 0 = never fades.
  float fadeNear = 0.0f, fadeFar = 0.0f;
  /// Keeps clear of the interface and of nearer labels that keep clear: not
  /// drawn where it would cover either (see LabelLayout). Hole numbers.
  bool keepsClear = false;

  void SetText(std::string t) { text = std::move(t); }
  void SetColor(Color c) { color = c; }

  /// Where `camera` shows the label: centre in pixels (bottom-left origin),
  /// depth in world units and line height in pixels. False when it is not
  /// visible (behind the camera or beside the view, empty, fully transparent,
  /// faded out or too small).
  bool ScreenPlacement(const Camera& camera, Vector3& centre, float& pixelSize) const;
  /// The alpha it is drawn with at `depth` world units from the camera: its
  /// colour's, faded between fadeNear and fadeFar.
  float DrawnAlpha(float depth) const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { OnDisable(); }

 private:
  bool listed_ = false;  // in RenderRegistry::labels
};
