#pragma once
// A picture drawn from an offscreen render (the shop's turning preview, the
// skin pictures): the texture's current image over the whole rectangle,
// tinted by `color`. Until the renderer has drawn into it (and always in
// headless runs) the rectangle shows `placeholderColor` instead.
#include "render/RenderTexture.h"
#include "ui/Graphic.h"

class RawImage : public Graphic {
 public:
  RawImage() { raycastTarget = false; }
  RenderTexturePtr texture;
  Color placeholderColor{1, 1, 1, 0.15f};
  /// Corner radius of the placeholder, canvas units.
  float cornerRadius = 0;

  void Draw(UiDrawContext& ctx, const UiItem& item) const override;
};
