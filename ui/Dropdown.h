#pragma once
// A drop-down list: its caption shows the chosen option; a click opens the
// list of options below it (above when there is no room), a click on an
// option chooses it and closes the list, a click anywhere else closes it.
// The open list is made of ordinary widgets on the drop-down's canvas,
// built when it opens and destroyed when it closes.
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "ui/Selectable.h"
#include "ui/UiEvent.h"

class Text;

class Dropdown : public Selectable {
 public:
  std::vector<std::string> options;
  Text* captionText = nullptr;
  float itemHeight = 96;  ///< canvas units
  float itemFontSize = 44;
  Color listColor{0.16f, 0.2f, 0.34f, 0.97f};
  Color itemColor{0.26f, 0.32f, 0.5f, 1};
  Color chosenColor{0.3f, 0.62f, 1, 1};
  UiEvent<int> onValueChanged;

  int value() const { return value_; }
  /// Clamps into the options; notifies when it changed.
  void SetValue(int v);
  void SetValueWithoutNotify(int v);
  void ClearOptions();
  void AddOptions(const std::vector<std::string>& more);
  /// Refreshes the caption after the options changed.
  void RefreshShownValue();

  bool isExpanded() const;
  void Show();
  void Hide();

  void OnPointerClick(const PointerEvent& e) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  int Clamp(int v) const;
  int value_ = 0;
  ObjectHandle list_;
};
