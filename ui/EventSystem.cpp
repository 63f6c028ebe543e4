/*
 * Turns mouse state into press, click and drag calls on components found at or above the graphic
 * that was hit. Update starts a gesture, may promote it to a drag once the pointer has moved far
 * enough, forwards movement and ends in Release; Cancel ends it without a click. Between frames a
 * target is kept as an object handle with a component pointer, which Press and Drag check again
 * before use.
 */
#include "ui/EventSystem.h"

#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "ui/Canvas.h"
#include "ui/Graphic.h"
#include "ui/RectTransform.h"

namespace {

// First component at or above `obj` that is a handler of kind H.
template <class H>
H* FindHandler(GameObject* obj, Component** owner, Vector2 dragDelta = {0, 0}, bool checkDrag = false) {
  for (Transform* t = obj ? &obj->transform : nullptr; t; t = t->parent()) {
    for (const auto& c : t->gameObject()->components()) {
      if (!c->isActiveAndEnabled()) continue;
      // A drag handler that refuses the direction is passed over and the search goes on upwards,
      // so an outer handler can take the gesture.
      if (H* h = dynamic_cast<H*>(c.get())) {
        if constexpr (std::is_same_v<H, PointerDragHandler>)
          if (checkDrag && !h->AcceptsDrag(dragDelta)) continue;
        *owner = c.get();
        return h;
      }
    }
  }
  return nullptr;
}

}  // namespace

void EventSystem::OnEnable() { current = this; }

void EventSystem::OnDisable() {
  Cancel();
  // Another event system may have become current since, and must keep its place.
  if (current == this) current = nullptr;
}

bool EventSystem::IsPointerOverUI() {
  return current && current->isActiveAndEnabled() && current->Raycast(Input::mousePosition()) != nullptr;
}

void EventSystem::LayoutIfStale() {
  // Update resets this stamp, so a Raycast made earlier in the frame does not stop Update from
  // laying out again.
  if (laidOutFrame_ == Time::frameCount) return;
  laidOutFrame_ = Time::frameCount;
  Canvas::ForceUpdateCanvases(scene());
}

RectTransform* EventSystem::Raycast(Vector2 pixels) {
  LayoutIfStale();
  const auto& canvases = Canvas::Active();
  // Walks canvases and items backwards, the reverse of draw order, so what is drawn on top is hit
  // first.
  for (size_t ci = canvases.size(); ci-- > 0;) {
    const Canvas* c = canvases[ci];
    if (c->scene() != scene()) continue;
    const Vector2 p = pixels / c->scaleFactor();
    const auto& items = c->items();
    for (size_t i = items.size(); i-- > 0;) {
      const UiItem& it = items[i];
      if (!it.blocksRaycasts || !it.graphic->raycastTarget) continue;
      if (it.rect->worldRect().Contains(p) && it.clip.Contains(p)) return it.rect;
    }
  }
  return nullptr;
}

GameObject* EventSystem::pressedObject() const {
  return press_.component && scene()->Resolve(press_.object) ? press_.component->gameObject() : nullptr;
}

PointerPressHandler* EventSystem::Press() const {
  // The handle is resolved first, because the component pointer may dangle once its object is
  // gone.
  if (!press_.component || !scene()->Resolve(press_.object) || !press_.component->isActiveAndEnabled()) return nullptr;
  return dynamic_cast<PointerPressHandler*>(press_.component);
}

PointerDragHandler* EventSystem::Drag() const {
  if (!drag_.component || !scene()->Resolve(drag_.object) || !drag_.component->isActiveAndEnabled()) return nullptr;
  return dynamic_cast<PointerDragHandler*>(drag_.component);
}

PointerEvent EventSystem::MakeEvent(Vector2 pos) {
  PointerEvent e;
  e.position = pos;
  e.pressPosition = pressPos_;
  e.delta = pos - lastPos_;
  e.deltaTime = Time::unscaledDeltaTime;
  return e;
}

void EventSystem::Update() {
  laidOutFrame_ = -1;  // layout changed by the game since the last frame
  LayoutIfStale();
  const Vector2 pos = Input::mousePosition();

  if (Input::GetMouseButtonDown(0)) {
    if (held_) Cancel();  // a press we never saw end
    held_ = true;
    dragging_ = false;
    pressPos_ = lastPos_ = pos;
    press_ = drag_ = {};
    pressHit_ = {};
    if (RectTransform* hit = Raycast(pos)) {
      pressHit_ = hit->gameObject()->handle();
      Component* owner = nullptr;
      if (PointerPressHandler* h = FindHandler<PointerPressHandler>(hit->gameObject(), &owner)) {
        press_ = {owner->gameObject()->handle(), owner};
        clickEligible_ = true;
        h->OnPointerDown(MakeEvent(pos));
      }
      owner = nullptr;
      PointerDragHandler* d = FindHandler<PointerDragHandler>(hit->gameObject(), &owner);
      if (d && d->DragsWithoutThreshold()) {
        drag_ = {owner->gameObject()->handle(), owner};
        // Starting the drag here skips the threshold test below, so the press handler is not
        // cancelled and can still get its click.
        dragging_ = true;
        d->OnBeginDrag(MakeEvent(pos));
      }
    }
  }

  // The release frame is included so that its last movement reaches OnDrag before Release.
  if (held_ && (Input::GetMouseButton(0) || Input::GetMouseButtonUp(0))) {
    if (!dragging_ && pressHit_) {
      const Vector2 moved = pos - pressPos_;
      GameObject* hitObj = scene()->Resolve(pressHit_);
      float scale = 1.0f;
      if (const RectTransform* r = hitObj ? RectTransform::Of(hitObj) : nullptr; r && r->canvas())
        scale = r->canvas()->scaleFactor();
      // The threshold is in canvas units: 24 at a scale of 0.5 is 12 pixels. The distance is taken
      // from the press position, so slow movement adds up.
      if (hitObj && glm::length(moved) > dragThreshold * scale) {
        Component* owner = nullptr;
        if (PointerDragHandler* d = FindHandler<PointerDragHandler>(hitObj, &owner, moved, true)) {
          drag_ = {owner->gameObject()->handle(), owner};
          dragging_ = true;
          if (PointerPressHandler* p = Press(); p && owner != press_.component) {
            p->OnPointerCancel();
            clickEligible_ = false;
          }
          PointerEvent e = MakeEvent(pos);
          // OnDrag below sends this frame's movement, so passing it here too would count it twice.
          e.delta = Vector2(0, 0);
          d->OnBeginDrag(e);
        }
      }
    }
    if (dragging_ && pos != lastPos_)
      if (PointerDragHandler* d = Drag()) d->OnDrag(MakeEvent(pos));
    if (Input::GetMouseButtonUp(0)) Release(MakeEvent(pos));
    // Updated last, since MakeEvent measures the delta from it.
    lastPos_ = pos;
  }
}

void EventSystem::Release(const PointerEvent& e) {
  PointerPressHandler* p = Press();
  if (p) p->OnPointerUp(e);
  if (p && clickEligible_) {
    // A click needs the release over the same handler that took the press.
    if (RectTransform* hit = Raycast(e.position)) {
      Component* owner = nullptr;
      if (FindHandler<PointerPressHandler>(hit->gameObject(), &owner) && owner == press_.component)
        p->OnPointerClick(e);
    }
  }
  if (dragging_)
    if (PointerDragHandler* d = Drag()) d->OnEndDrag(e);
  // Cleared after the callbacks, so pressedObject and isDragging still describe the gesture while
  // they run.
  held_ = dragging_ = clickEligible_ = false;
  press_ = drag_ = {};
  pressHit_ = {};
}

void EventSystem::Cancel() {
  if (PointerPressHandler* p = Press()) p->OnPointerCancel();
  // The drag ends at the last position seen, so its delta is zero.
  if (dragging_)
    if (PointerDragHandler* d = Drag()) d->OnEndDrag(MakeEvent(lastPos_));
  held_ = dragging_ = clickEligible_ = false;
  press_ = drag_ = {};
  pressHit_ = {};
}
