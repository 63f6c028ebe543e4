/*
 * Plays one clip at a time, as an offset from the scale and position captured when it starts.
 * Update turns elapsed time into a fraction of the clip's length and Apply poses the element from
 * the captured base, not from the previous frame, so errors do not add up. Restore puts the base
 * back when a clip ends or another replaces it.
 */
#include "game/UIAnimation.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "ui/CanvasGroup.h"
#include "ui/RectTransform.h"

void UIAnimation::Play(std::string_view name) {
  for (size_t i = 0; i < clips.size(); ++i)
    if (clips[i].name == name) {
      // Must come before the base is captured: replaying a Pulse halfway would otherwise take the
      // enlarged scale as the new base and grow with each replay. It also needs current_ to still
      // name the old clip.
      if (current_ >= 0) Restore();
      RectTransform* rt = RectTransform::Of(Moved());
      baseScale_ = Moved()->transform.localScale;
      basePosition_ = rt ? rt->anchoredPosition : Vector2(0);
      haveBase_ = true;
      current_ = static_cast<int>(i);
      elapsed_ = 0.0f;
      Apply(0.0f);
      return;
    }
}

void UIAnimation::OnEnable() {
  if (!playOnEnable.empty()) Play(playOnEnable);
}

void UIAnimation::Update() {
  if (current_ < 0) return;
  elapsed_ += unscaled ? Time::unscaledDeltaTime : Time::deltaTime;
  const Clip& c = clips[static_cast<size_t>(current_)];
  // Breathe has no end of its own; it runs until another clip is played.
  if (c.motion != Motion::Breathe && elapsed_ >= c.seconds) {
    const Motion m = c.motion;
    // Restoring before the object is hidden means it comes back at its base pose and full alpha.
    // current_ is cleared afterwards because Restore looks up the clip with it.
    Restore();
    current_ = -1;
    if (m == Motion::RiseAndHide || m == Motion::Float) gameObject()->SetActive(false);
    return;
  }
  Apply(c.seconds > 0 ? elapsed_ / c.seconds : 1.0f);
}

void UIAnimation::Apply(float t) {
  const Clip& c = clips[static_cast<size_t>(current_)];
  GameObject* moved = Moved();
  RectTransform* rt = RectTransform::Of(moved);
  Transform& tf = moved->transform;
  switch (c.motion) {
    case Motion::Pulse: {
      const float s = 1.0f + c.amount * std::sin(3.14159265f * std::min(t, 1.0f));
      tf.SetLocalScale(baseScale_ * s);
      break;
    }
    case Motion::Breathe: {
      // t is not clamped, so the swing repeats every `seconds`: scale factor 1 at whole t, 1 +
      // amount at each half.
      const float s = 1.0f + c.amount * 0.5f * (1.0f - std::cos(6.2831853f * t));
      tf.SetLocalScale(baseScale_ * s);
      break;
    }
    case Motion::Hop: {
      const float k = std::min(t, 1.0f);
      // 4k(1 - k) peaks at 1 halfway: an amount of 20 gives 15 at k = 0.25, 20 at 0.5 and 0 on
      // landing.
      if (rt) rt->anchoredPosition = basePosition_ + Vector2(0, c.amount * 4.0f * k * (1.0f - k));
      break;
    }
    case Motion::RiseAndHide: {
      // Quick pop in, then an easing rise that fades over its last two thirds,
      // so a quick run of payments reads as a stream rather than a heap.
      const float ease = 1.0f - (1.0f - t) * (1.0f - t);
      if (rt) rt->anchoredPosition = basePosition_ + Vector2(0, c.amount * ease);
      const float pop = t < 0.15f ? 0.6f + 0.4f * (t / 0.15f) : 1.0f;
      tf.SetLocalScale(baseScale_ * pop);
      if (CanvasGroup* g = moved->GetComponent<CanvasGroup>()) g->alpha = t < 0.35f ? 1.0f : (1.0f - t) / 0.65f;
      break;
    }
    case Motion::Float: {
      if (rt) rt->anchoredPosition = basePosition_ + Vector2(0, c.amount * t);
      const float pop = t < 0.15f ? 0.6f + 0.4f * (t / 0.15f) : 1.0f;
      tf.SetLocalScale(baseScale_ * pop);
      if (CanvasGroup* g = moved->GetComponent<CanvasGroup>()) g->alpha = t < 0.5f ? 1.0f : (1.0f - t) / 0.5f;
      break;
    }
  }
}

void UIAnimation::Restore() {
  if (!haveBase_) return;
  GameObject* moved = Moved();
  moved->transform.SetLocalScale(baseScale_);
  const Clip& c = clips[static_cast<size_t>(current_)];
  // Pulse and Breathe leave the position alone, so a move made by other code while they ran is
  // kept.
  if (c.motion == Motion::RiseAndHide || c.motion == Motion::Float || c.motion == Motion::Hop)
    if (RectTransform* rt = RectTransform::Of(moved)) rt->anchoredPosition = basePosition_;
  if (CanvasGroup* g = moved->GetComponent<CanvasGroup>()) g->alpha = 1.0f;
}
