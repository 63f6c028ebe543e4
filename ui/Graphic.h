#pragma once
// Base of everything an interface tree draws (images, texts, the colour
// picker). A graphic is drawn while its object is shown and it is enabled,
// and with `raycastTarget` it catches the pointer: taps on it go to the
// nearest press handler at or above it, and do not reach the game.
#include "engine/Component.h"
#include "engine/MathTypes.h"

class RectTransform;
struct UiDrawContext;
struct UiItem;

class Graphic : public Component {
 public:
  Color color{1, 1, 1, 1};
  bool raycastTarget = true;

  RectTransform* rectTransform();

  /// Draws into the context (window runs only). `item` holds the rectangle,
  /// clip and tint from this frame's layout pass.
  virtual void Draw(UiDrawContext& ctx, const UiItem& item) const {}

  void OnEnable() override;
  void OnDisable() override;

 protected:
  RectTransform* rt_ = nullptr;
};
