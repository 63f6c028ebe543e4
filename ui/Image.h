#pragma once
// A filled shape: a rounded rectangle in `color` (optionally with a darker
// lower edge, the game's button look), a picture (a GL texture, tinted), or
// one of the game's simple icons drawn from shapes. A fill amount below 1
// shows only part of it: from the left or the bottom, or a clockwise sweep
// from the top.
#include <cstdint>

#include "ui/Graphic.h"

/// Icons drawn from shapes, in the image's colour, fitted into its rectangle.
enum class UiIcon : uint8_t {
  None, Gem, Video, Lock, Gear, Check, Close, ArrowLeft, ArrowRight, Star, Play, Pause, Hand, Cart, Vibration,
  Launch, Wing, Bounce,  // what the upgrade carts raise: launch strength, lift, tap-bounce
  Sound
};

class Image : public Graphic {
 public:
  enum class FillMethod : uint8_t { Horizontal, Vertical, Radial360 };

  /// Corner radius in canvas units (clamped to half the shorter side).
  float cornerRadius = 0;
  /// Depth of the darker lower edge in canvas units (0 = none). The face is
  /// drawn that much above the bottom, the edge below it.
  float edgeDepth = 0;
  /// Colour of the lower edge; alpha 0 = the face colour darkened.
  Color edgeColor{0, 0, 0, 0};

  UiIcon icon = UiIcon::None;
  /// GL texture name of a picture (0 = none); drawn over the whole rectangle.
  uint32_t texture = 0;

  /// Share shown, 0..1 (1 = all).
  float fillAmount = 1.0f;
  FillMethod fillMethod = FillMethod::Horizontal;
  /// Horizontal/vertical fills grow from the right/top instead.
  bool fillReversed = false;

  /// Lower-edge colour actually drawn.
  Color EffectiveEdgeColor() const;

  void Draw(UiDrawContext& ctx, const UiItem& item) const override;
};
