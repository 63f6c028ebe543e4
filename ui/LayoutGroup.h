#pragma once
// Places the shown children of its object in a row (HorizontalLayoutGroup) or
// a column (VerticalLayoutGroup), once per layout pass, before the children
// are laid out. Hidden children take no room.
//
// Each child is anchored at the group's lower-left corner; the group writes
// its anchors, anchoredPosition and (when it controls the size) sizeDelta.
// Without size control a child keeps its own sizeDelta.
#include "engine/Component.h"
#include "engine/MathTypes.h"
#include "ui/UiRect.h"

class RectTransform;

/// Inner margins in canvas units.
struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component {
 public:
  RectOffset padding;
  float spacing = 0;  ///< between neighbours, canvas units
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  /// The group sets the children's size along that axis.
  bool childControlWidth = false;
  bool childControlHeight = false;
  /// With control: children share the free room; without: the free room is
  /// shared out as slots the children sit in by childAlignment.
  bool childForceExpandWidth = false;
  bool childForceExpandHeight = false;

  /// Places the children for this object's unscaled size `size`.
  void Arrange(Vector2 size);

  void OnEnable() override;
  void OnDisable() override;

 protected:
  explicit LayoutGroup(bool horizontal) : horizontal_(horizontal) {}

 private:
  bool horizontal_;
  RectTransform* rt_ = nullptr;
};

class HorizontalLayoutGroup : public LayoutGroup {
 public:
  HorizontalLayoutGroup() : LayoutGroup(true) {}
};

class VerticalLayoutGroup : public LayoutGroup {
 public:
  VerticalLayoutGroup() : LayoutGroup(false) {}
};
