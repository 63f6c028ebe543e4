#pragma once
// Builders for the game's common widgets in its look (rounded, filled
// buttons with a darker lower edge; bold white text with a dark outline),
// for scene builders. Every function creates objects under `parent` and
// returns the main component; sizes and positions are canvas units, anchors
// fractions of the parent (see RectTransform).
#include <string>

#include "engine/MathTypes.h"

class Button;
class Canvas;
class EventSystem;
class Image;
class RectTransform;
class Scene;
class Slider;
class Text;
class Transform;

/// The game's interface colours.
struct UiPalette {
  static constexpr Color panel{0.13f, 0.17f, 0.33f, 0.94f};
  static constexpr Color panelRim{1, 1, 1, 0.1f};
  static constexpr Color green{0.27f, 0.8f, 0.36f, 1};
  static constexpr Color blue{0.22f, 0.6f, 1.0f, 1};
  static constexpr Color orange{1.0f, 0.6f, 0.15f, 1};
  static constexpr Color gem{0.35f, 0.95f, 0.85f, 1};
  static constexpr Color track{0.05f, 0.07f, 0.16f, 0.8f};
  static constexpr Color textOutline{0.06f, 0.08f, 0.16f, 0.9f};
};

struct UiFactory {
  /// A full-screen canvas (reference 1080 x 1920) with the given sort order.
  static Canvas* MakeCanvas(Scene& scene, const std::string& name, int sortOrder = 0);
  static EventSystem* MakeEventSystem(Scene& scene);
  /// A bare rectangle.
  static RectTransform* Box(Transform* parent, const std::string& name, Vector2 anchor, Vector2 size,
                            Vector2 position = {0, 0});
  /// A rounded panel.
  static Image* Panel(Transform* parent, const std::string& name, Vector2 anchor, Vector2 size, Vector2 position,
                      Color color = UiPalette::panel, float cornerRadius = 48);
  /// A text filling its box; outlined by default.
  static Text* Label(Transform* parent, const std::string& name, const std::string& text, float fontSize,
                     Vector2 anchor, Vector2 size, Vector2 position, Color color = Color::White());
  /// A rounded button with a darker lower edge and a centred outlined label.
  static Button* TextButton(Transform* parent, const std::string& name, const std::string& label, Vector2 anchor,
                            Vector2 size, Vector2 position, Color face = UiPalette::green);
  /// A horizontal slider: a dark track, a coloured fill and a round handle.
  static Slider* MakeSlider(Transform* parent, const std::string& name, Vector2 anchor, Vector2 size,
                            Vector2 position, Color fill = UiPalette::blue);
};
