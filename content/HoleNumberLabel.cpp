/*
 * Creates hole number labels and gives them their shared look from the tuning. Both functions go
 * through one cached style, read again when the tuning's generation changes, so new values reach
 * only labels styled afterwards.
 */
#include "content/HoleNumberLabel.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Tuning.h"
#include "render/TextLabel.h"

namespace {

struct NumberStyle {
  float height, size, fadeNear, fadeFar, minPixels, maxScreenShare;
};

// The labels' tuning, read once per set of tuning values: a course has
// hundreds of holes, and every scene load labels them all.
const NumberStyle& StyleOf(const Tuning& tuning) {
  static NumberStyle style{};
  static uint64_t readFrom = 0;
  if (readFrom != tuning.generation()) {
    style.height = tuning.Float("targets.number.height", 0.6f);
    style.size = tuning.Float("targets.number.size", 3.0f);
    style.fadeNear = std::max(0.0f, tuning.Float("targets.number.fadeNear", 70.0f));
    // Keeps the far end at least one unit beyond the near end, so the fade range is never empty or
    // reversed: near 140 with far 130 gives 141.
    style.fadeFar = std::max(style.fadeNear + 1.0f, tuning.Float("targets.number.fadeFar", 130.0f));
    style.minPixels = tuning.Float("targets.number.minPixels", 9.0f);
    style.maxScreenShare = tuning.Float("targets.number.maxScreenShare", 0.055f);
    readFrom = tuning.generation();
  }
  return style;
}

}  // namespace

TextLabel* AddHoleNumberLabel(Scene& scene, Transform* hole, const Tuning& tuning) {
  GameObject* o = scene.CreateObject("Number", hole);
  o->transform.SetLocalPosition(Vector3(0, StyleOf(tuning).height, 0));
  auto* l = o->AddComponent<TextLabel>();
  StyleAsHoleNumber(*l, tuning);
  return l;
}

// Overwrites the font size, so a caller wanting its own sets it afterwards, as the bull's-eye does
// with 2.2; text and main colour stay the caller's.
void StyleAsHoleNumber(TextLabel& l, const Tuning& tuning) {
  const NumberStyle& style = StyleOf(tuning);
  l.fontSize = style.size;
  l.fadeNear = style.fadeNear;
  l.fadeFar = style.fadeFar;
  l.minPixelSize = style.minPixels;
  l.maxScreenShare = style.maxScreenShare;
  l.outlineColor = Color(0.02f, 0.02f, 0.06f, 1.0f);
  l.backColor = Color(0.04f, 0.05f, 0.10f, 0.7f);
  l.lighten = 0.3f;
  l.keepsClear = true;
}
