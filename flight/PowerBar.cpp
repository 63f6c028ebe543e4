/*
 * Steps _progress by scaled time and shapes it into Value through the curve; the Value left by one
 * frame decides the direction of the next, turning at 0 and 1.
 */
#include "flight/PowerBar.h"

#include "engine/Time.h"
#include "engine/Transform.h"

void PowerBar::Update() {
  if (!CanMove) return;
  if (Value <= 0.0f) _moveRight = true;
  float d;
  if (Value >= 1.0f) {
    _moveRight = false;
    d = -1.0f;
  } else {
    d = _moveRight ? 1.0f : -1.0f;
  }
  _progress += d * Time::deltaTime / MovementTime;
  const float b = ProgressSpeedCurve.Evaluate(_progress);
  Value = _progress > 0.5f ? 1.0f - b : b;
  if (Handle && HandleArea) {
    Vector3 p = Handle->localPosition;
    p.x = HandleArea->localScale.x * Value;
    p.y = 0.5f;
    Handle->SetLocalPosition(p);
  }
}
