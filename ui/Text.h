#pragma once
// A text in the game's bold sans font. `fontSize` is the height of a line in
// canvas units; the text sits in its rectangle by `alignment`, wraps at the
// rectangle's width when `wrap` is set (otherwise it runs past the edges),
// and with `outline` gets a dark rim that keeps it legible over the world.
// Texts let taps through by default (they are labels on other widgets).
#include <string>

#include "ui/Graphic.h"
#include "ui/UiRect.h"

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }

  std::string text;
  float fontSize = 48;  ///< canvas units
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool wrap = false;
  float lineSpacing = 1.0f;  ///< multiple of the line height

  bool outline = false;
  Color outlineColor{0.08f, 0.09f, 0.16f, 0.85f};
  float outlineWidth = 4.0f;  ///< canvas units

  void Draw(UiDrawContext& ctx, const UiItem& item) const override;
  /// The box its letters cover after the last layout pass, in canvas units
  /// (a full line height tall, the rim left out). False with no text or no
  /// font atlas (ImGuiSupport::Ensure builds one headless).
  bool LetterRect(UiRect& out) const;
};
