/*
 * Moves the content by drag, glide and spring, all measured against the viewport. The drag
 * handlers set the content from the finger's total movement, and LateUpdate takes over after the
 * release, using the velocity it sampled during the drag. OffsetFor is the common rule for the
 * ends: it gives the correction that brings the content back, which dragging softens, the spring
 * follows and clamping applies in full.
 */
#include "ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "ui/RectTransform.h"

namespace {

// Pull of a view dragged `overStretch` past its end: it gives less the further it goes.
float RubberDelta(float overStretch, float viewSize) {
  if (viewSize <= 0) return 0;
  // The result nears viewSize but never reaches it: in a view of 1000, a pull of 100 shows as
  // about 52.
  return (1 - 1 / (std::abs(overStretch) * 0.55f / viewSize + 1)) * viewSize * (overStretch < 0 ? -1.0f : 1.0f);
}

// Critically damped spring towards `target` (reaches it in about `smoothTime`).
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2 / smoothTime;
  const float x = omega * dt;
  // Approximates exp(-x), so a long frame still gives a stable step.
  const float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (speed + omega * change) * dt;
  speed = (speed - omega * temp) * e;
  float out = target + (change + temp) * e;
  // True when the step has passed the target from the side it started on; the value then stops
  // there with no speed left.
  if ((target - current > 0) == (out > target)) {  // never overshoot
    out = target;
    speed = dt > 0 ? (out - target) / dt : 0;
  }
  return out;
}

}  // namespace

RectTransform* ScrollRect::View() const { return viewport ? viewport : RectTransform::Of(gameObject()); }

Vector2 ScrollRect::viewSize() const {
  const RectTransform* v = View();
  return v ? v->rect().size() : Vector2(0, 0);
}

UiRect ScrollRect::ContentBounds() const {
  if (!content) return {};
  const Vector2 view = viewSize();
  const UiRect cr = content->rect();
  const Vector2 anchor = view * (content->anchorMin + (content->anchorMax - content->anchorMin) * content->pivot);
  Vector2 mn = anchor + content->anchoredPosition + Vector2(cr.x, cr.y);
  Vector2 sz = cr.size();
  for (int a = 0; a < 2; ++a) {
    const float excess = view[a] - sz[a];
    if (excess > 0) {
      // Content smaller than the view is widened about its pivot: with pivot 0 the lower edge
      // stays and the box grows upwards, with pivot 1 the upper edge stays. Without this, small
      // content would always seem to leave a gap.
      const float centre = mn[a] + sz[a] * 0.5f - excess * (content->pivot[a] - 0.5f);
      sz[a] = view[a];
      mn[a] = centre - sz[a] * 0.5f;
    }
  }
  return {mn.x, mn.y, sz.x, sz.y};
}

Vector2 ScrollRect::OffsetFor(Vector2 delta) const {
  Vector2 offset{0, 0};
  if (movementType == MovementType::Unrestricted || !content) return offset;
  const UiRect b = ContentBounds();
  const Vector2 view = viewSize();
  const bool axes[2] = {horizontal, vertical};
  for (int a = 0; a < 2; ++a) {
    if (!axes[a]) continue;
    const float mn = b.min()[a] + delta[a], mx = b.max()[a] + delta[a];
    // A lower edge at 50 leaves a gap inside the view and gives -50; an upper edge 50 short of the
    // view's end gives +50. Differences within 0.001 count as rounding.
    const float minOffset = 0 - mn, maxOffset = view[a] - mx;
    if (minOffset < -0.001f) offset[a] = minOffset;
    else if (maxOffset > 0.001f) offset[a] = maxOffset;
  }
  return offset;
}

void ScrollRect::SetContentPosition(Vector2 p) {
  if (!content) return;
  if (!horizontal) p.x = content->anchoredPosition.x;
  if (!vertical) p.y = content->anchoredPosition.y;
  content->anchoredPosition = p;
}

Vector2 ScrollRect::normalizedPosition() const {
  const UiRect b = ContentBounds();
  const Vector2 view = viewSize();
  Vector2 n{0, 0};
  for (int a = 0; a < 2; ++a) {
    const float range = b.size()[a] - view[a];
    // Content that fits the view has no range to divide by and reports 0.
    n[a] = range > 0.001f ? (0 - b.min()[a]) / range : 0.0f;
  }
  return n;
}

void ScrollRect::SetNormalizedPosition(Vector2 n) {
  if (!content) return;
  const UiRect b = ContentBounds();
  const Vector2 view = viewSize();
  Vector2 p = content->anchoredPosition;
  for (int a = 0; a < 2; ++a) {
    const float range = b.size()[a] - view[a];
    // Shifts by the wanted lower edge minus the present one: for 0.25 of a range of 2000 the edge
    // belongs at -500, so from -200 the content moves by -300.
    if (range > 0.001f) p[a] += -n[a] * range - b.min()[a];
  }
  SetContentPosition(p);
}

Vector2 ScrollRect::PointerLocal(Vector2 pixels) const {
  const RectTransform* v = View();
  return v ? v->CanvasToLocal(v->ScreenToCanvas(pixels)) : pixels;
}

bool ScrollRect::AcceptsDrag(Vector2 d) const {
  // An exact diagonal goes to the horizontal view and is refused by the vertical one, so of two
  // nested views just one accepts it.
  if (horizontal && !vertical) return std::abs(d.x) >= std::abs(d.y);
  if (vertical && !horizontal) return std::abs(d.y) > std::abs(d.x);
  return horizontal || vertical;
}

void ScrollRect::OnBeginDrag(const PointerEvent& e) {
  if (!content) return;
  dragging_ = true;
  velocity = {0, 0};
  pointerStart_ = PointerLocal(e.pressPosition);  // the finger's whole movement counts
  contentStart_ = content->anchoredPosition;
  onBeginDrag.Invoke();
}

void ScrollRect::OnDrag(const PointerEvent& e) {
  if (!dragging_ || !content) return;
  // Measured from the start of the drag rather than step by step, so the rubber band's reduction
  // does not build up from event to event.
  Vector2 p = contentStart_ + (PointerLocal(e.position) - pointerStart_);
  const Vector2 offset = OffsetFor(p - content->anchoredPosition);
  p += offset;
  // The offset has already put the content at its end; Elastic then gives back the softened part
  // of the pull.
  if (movementType == MovementType::Elastic) {
    const Vector2 view = viewSize();
    for (int a = 0; a < 2; ++a)
      if (offset[a] != 0) p[a] -= RubberDelta(offset[a], view[a]);
  }
  SetContentPosition(p);
}

void ScrollRect::OnEndDrag(const PointerEvent&) {
  if (!dragging_) return;
  dragging_ = false;
  onEndDrag.Invoke();
}

void ScrollRect::OnDisable() {
  // With the flag cleared, a later OnEndDrag returns without telling listeners.
  dragging_ = false;
  velocity = {0, 0};
  // Otherwise the first frame after enabling would compare against an old position and report a
  // movement.
  hasPrev_ = false;
}

void ScrollRect::LateUpdate() {
  if (!content) return;
  const float dt = Time::unscaledDeltaTime;
  // A page list with snapDriven set moves the content itself; gliding here as well would work
  // against it.
  if (dt > 0 && !dragging_ && !snapDriven) {
    const Vector2 offset = OffsetFor({0, 0});
    Vector2 p = content->anchoredPosition;
    for (int a = 0; a < 2; ++a) {
      if (movementType == MovementType::Elastic && offset[a] != 0) {
        float speed = velocity[a];
        p[a] = SmoothDamp(p[a], p[a] + offset[a], speed, elasticity, dt);
        // Speeds below one unit per second become zero, so the movement ends instead of creeping
        // on.
        if (std::abs(speed) < 1) speed = 0;
        velocity[a] = speed;
      } else if (inertia) {
        // Raising the rate to dt makes the decay the same at any frame rate: at 0.135, about 37%
        // of the speed is left after half a second.
        velocity[a] *= std::pow(decelerationRate, dt);
        if (std::abs(velocity[a]) < 1) velocity[a] = 0;
        p[a] += velocity[a] * dt;
      } else {
        velocity[a] = 0;
      }
    }
    if (movementType == MovementType::Clamped) p += OffsetFor(p - content->anchoredPosition);
    // Content at rest within its ends is not written.
    if (velocity != Vector2(0, 0) || offset != Vector2(0, 0)) SetContentPosition(p);
  }
  if (dragging_ && inertia && dt > 0 && hasPrev_) {
    const Vector2 v = (content->anchoredPosition - prevPosition_) / dt;
    // Blends in a sixth of the new speed per frame at 60 frames per second, so one uneven frame
    // before the release does not decide the glide.
    velocity = velocity + (v - velocity) * std::min(1.0f, dt * 10);
  }
  if (hasPrev_ && content->anchoredPosition != prevPosition_) onValueChanged.Invoke(normalizedPosition());
  // Stored last, since both the speed and the change check above need the previous frame's
  // position.
  prevPosition_ = content->anchoredPosition;
  hasPrev_ = true;
}
