/*
 * Holds a clamped index into the options and shows the chosen text in the caption. Show builds a
 * sheet under the canvas with the panel and rows as its descendants, so Hide removes the whole
 * list through one handle. A row's click goes through SetValue and then Hide, while the sheet's
 * click just hides.
 */
#include "ui/Dropdown.h"

#include <algorithm>

#include "engine/Scene.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

int Dropdown::Clamp(int v) const {
  if (options.empty()) return 0;
  return std::clamp(v, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::SetValue(int v) {
  v = Clamp(v);
  const bool changed = v != value_;
  value_ = v;
  // The caption is refreshed before listeners run, so they find the new text already in place.
  RefreshShownValue();
  if (changed) onValueChanged.Invoke(value_);
}

void Dropdown::SetValueWithoutNotify(int v) {
  value_ = Clamp(v);
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  options.clear();
  value_ = 0;
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& more) {
  options.insert(options.end(), more.begin(), more.end());
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  if (captionText) captionText->text = options.empty() ? std::string() : options[static_cast<size_t>(Clamp(value_))];
}

// The list is kept by handle, so one that no longer resolves counts as closed.
bool Dropdown::isExpanded() const { return list_ && scene()->Resolve(list_); }

void Dropdown::OnPointerClick(const PointerEvent&) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  if (isExpanded()) Hide();
  else Show();
}

void Dropdown::Show() {
  if (isExpanded() || options.empty()) return;
  RectTransform* self = rectTransform();
  Canvas* canvas = self->canvas() ? self->canvas() : gameObject()->GetComponentInParent<Canvas>();
  if (!canvas) return;
  Scene& s = *scene();
  RectTransform* root = RectTransform::Of(canvas->gameObject());

  // A clear sheet over the whole canvas closes the list on a tap outside it.
  GameObject* blocker = s.CreateObject("DropdownList", &canvas->gameObject()->transform);
  list_ = blocker->handle();
  RectTransform* brt = blocker->AddComponent<RectTransform>();
  brt->Stretch();
  blocker->AddComponent<Image>()->color = Color{0, 0, 0, 0.25f};
  blocker->AddComponent<Button>()->onClick.AddListener([this] { Hide(); });

  const UiRect at = self->worldRect();
  const float listH = itemHeight * static_cast<float>(options.size());
  const float canvasH = root ? root->rect().height : at.yMax();
  // Opens above when the list would pass the bottom edge and fits over the control; if neither
  // side has room it stays below. With y 300, top 400, five rows of 96 and canvas height 1920, 300
  // - 480 is negative and 880 fits, so it opens above.
  const bool below = at.y - listH >= 0 || at.yMax() + listH > canvasH;
  GameObject* panel = s.CreateObject("Options", &blocker->transform);
  RectTransform* prt = panel->AddComponent<RectTransform>();
  prt->pivot = {0, 0};
  prt->Place({0, 0}, {at.width, listH}, {at.x, below ? at.y - listH : at.yMax()});
  auto* bg = panel->AddComponent<Image>();
  bg->color = listColor;
  bg->cornerRadius = 18;

  for (size_t i = 0; i < options.size(); ++i) {
    GameObject* item = s.CreateObject(options[i], &panel->transform);
    RectTransform* irt = item->AddComponent<RectTransform>();
    irt->anchorMin = {0, 1};
    irt->anchorMax = {1, 1};
    irt->pivot = {0.5f, 1};
    irt->sizeDelta = {-16, itemHeight - 8};
    // For row 1 at height 96 the top is at -100 and the bottom at -188, leaving 4 units free at
    // each end of its slot.
    irt->anchoredPosition = {0, -static_cast<float>(i) * itemHeight - 4};
    auto* img = item->AddComponent<Image>();
    img->color = static_cast<int>(i) == value_ ? chosenColor : itemColor;
    img->cornerRadius = 14;
    const int index = static_cast<int>(i);
    item->AddComponent<Button>()->onClick.AddListener([this, index] {
      SetValue(index);
      Hide();
    });
    GameObject* label = s.CreateObject("Label", &item->transform);
    label->AddComponent<RectTransform>()->Stretch();
    auto* t = label->AddComponent<Text>();
    t->text = options[i];
    t->fontSize = itemFontSize;
    t->outline = true;
  }
}

void Dropdown::Hide() {
  if (GameObject* l = list_ ? scene()->Resolve(list_) : nullptr) {
    l->SetActive(false);
    scene()->Destroy(l);
  }
  list_ = {};
}

void Dropdown::OnEnable() {
  Selectable::OnEnable();
  RefreshShownValue();
}

void Dropdown::OnDisable() {
  // The list hangs under the canvas rather than under this object, so disabling the drop-down
  // alone would leave it on screen.
  Hide();
  Selectable::OnDisable();
}
