#include "render/TrailRenderer.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "render/RenderRegistry.h"

float TrailRenderer::GetAge(int i) const { return static_cast<float>(Time::time - points_[Index(i)].time); }

void TrailRenderer::LateUpdate() {
  const double now = Time::time;
  // Age out from the tail. The newest point is kept while emitting: it is the
  // ribbon's anchor on the object.
  while (count_ > 0 && now - points_[head_].time > time && !(emitting && count_ == 1)) {
    head_ = (head_ + 1) % kMaxPoints;
    --count_;
  }
  if (!emitting) return;
  const Vector3 p = transform()->drawnPosition();  // follows the body as drawn
  if (count_ == 0) {
    points_[Index(0)] = {p, now};
    points_[Index(1)] = {p, now};
    count_ = 2;  // a fixed point and the moving head
    return;
  }
  if (count_ == 1) {
    points_[Index(1)] = {p, now};
    count_ = 2;
    return;
  }
  // The head follows the object; once it is far enough from the last fixed
  // point it is fixed and a new head starts.
  Point& head = points_[Index(count_ - 1)];
  const Point& lastFixed = points_[Index(count_ - 2)];
  head = {p, now};
  if (glm::distance(p, lastFixed.position) >= minVertexDistance) {
    if (count_ == kMaxPoints) {
      head_ = (head_ + 1) % kMaxPoints;
      --count_;
    }
    points_[Index(count_)] = {p, now};
    ++count_;
  }
}

void TrailRenderer::OnEnable() {
  Clear();
  RenderRegistry::Add(RenderRegistry::trails, this);
}

void TrailRenderer::OnDisable() { RenderRegistry::Remove(RenderRegistry::trails, this); }
