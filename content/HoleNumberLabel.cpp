#include "content/HoleNumberLabel.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Tuning.h"
#include "render/TextLabel.h"

TextLabel* AddHoleNumberLabel(Scene& scene, Transform* hole, const Tuning& tuning) {
  GameObject* o = scene.CreateObject("Number", hole);
  o->transform.SetLocalPosition(Vector3(0, tuning.Float("targets.number.height", 0.6f), 0));
  auto* l = o->AddComponent<TextLabel>();
  StyleAsHoleNumber(*l, tuning);
  return l;
}

void StyleAsHoleNumber(TextLabel& l, const Tuning& tuning) {
  l.fontSize = tuning.Float("targets.number.size", 3.0f);
  l.fadeNear = std::max(0.0f, tuning.Float("targets.number.fadeNear", 70.0f));
  l.fadeFar = std::max(l.fadeNear + 1.0f, tuning.Float("targets.number.fadeFar", 130.0f));
  l.minPixelSize = tuning.Float("targets.number.minPixels", 9.0f);
  l.maxScreenShare = tuning.Float("targets.number.maxScreenShare", 0.055f);
  l.outlineColor = Color(0.02f, 0.02f, 0.06f, 1.0f);
  l.backColor = Color(0.04f, 0.05f, 0.10f, 0.7f);
  l.lighten = 0.3f;
  l.keepsClear = true;
}
