/*
 * Turns a free-moving scroll view into one that rests on whole pages. Start takes over the view's
 * release movement and listens to its drags; a release or GoToPage picks target_, and LateUpdate
 * moves the content towards it. The content's x is the shared state: the finger moves it during a
 * drag, this class otherwise, and page p rests at minus p times the pitch.
 */
#include "ui/PageSnapList.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "ui/RectTransform.h"
#include "ui/ScrollRect.h"

int PageSnapList::pageCount() const {
  if (!scrollRect || !scrollRect->content) return 0;
  int n = 0;
  for (Transform* t : scrollRect->content->gameObject()->transform.children())
    if (t->gameObject()->activeSelf() && RectTransform::Of(t->gameObject())) ++n;
  return n;
}

float PageSnapList::Pitch() const { return scrollRect ? scrollRect->viewSize().x + spacing : 0; }

int PageSnapList::currentPage() const {
  const float pitch = Pitch();
  const int n = pageCount();
  if (pitch <= 0 || n == 0) return 0;
  // With a pitch of 1100, a content x of -1700 gives 1.55 and so page 2; the clamp covers pulls
  // past either end.
  const int p = static_cast<int>(std::lround(-scrollRect->content->anchoredPosition.x / pitch));
  return std::clamp(p, 0, n - 1);
}

// Callers must have checked scrollRect and its content first.
void PageSnapList::Arrange() {
  RectTransform* content = scrollRect->content;
  const Vector2 view = scrollRect->viewSize();
  const int n = pageCount();
  content->anchorMin = {0, 0};
  content->anchorMax = {0, 1};
  // With anchor and pivot on the left edge, x is 0 at the first page, which the goal and
  // nearest-page sums rely on.
  content->pivot = {0, 0.5f};
  content->sizeDelta = {n * view.x + std::max(0, n - 1) * spacing, 0};
  content->anchoredPosition.y = 0;
  int i = 0;
  for (Transform* t : content->gameObject()->transform.children()) {
    if (!t->gameObject()->activeSelf()) continue;
    RectTransform* page = RectTransform::Of(t->gameObject());
    if (!page) continue;
    page->anchorMin = {0, 0};
    page->anchorMax = {0, 1};
    page->pivot = {0, 0.5f};
    page->sizeDelta = {view.x, 0};
    page->anchoredPosition = {static_cast<float>(i) * (view.x + spacing), 0};
    ++i;
  }
}

void PageSnapList::Start() {
  if (!scrollRect || !scrollRect->content) return;
  scrollRect->horizontal = true;
  scrollRect->vertical = false;
  scrollRect->snapDriven = true;
  // The listeners are added once, even if Start runs again.
  if (!hooked_) {
    hooked_ = true;
    scrollRect->onBeginDrag.AddListener([this] {
      // The target counts as the start page, so a swipe made during a glide is judged from where
      // the list was heading.
      dragStartPage_ = target_;
      dragStartX_ = scrollRect->content->anchoredPosition.x;
      dragStartTime_ = Time::unscaledTime;
      moving_ = false;
    });
    scrollRect->onEndDrag.AddListener([this] { OnRelease(); });
  }
  Arrange();
}

void PageSnapList::OnRelease() {
  const int n = pageCount();
  if (n == 0) return;
  const float pitch = Pitch();
  const float dragged = scrollRect->content->anchoredPosition.x - dragStartX_;
  // The swipe's mean speed: a short quick flick turns the page like a long drag.
  const double duration = std::max(Time::unscaledTime - dragStartTime_, 1.0 / 60.0);
  // The floor of 1/60 second keeps a very short drag from dividing by zero; -60 units in 0.05
  // seconds gives -1200, a flick at the default limit of 800.
  const float speed = static_cast<float>(dragged / duration);
  int page = currentPage();
  // Only a drag that still rounds to its start page needs the extra step; otherwise one long swipe
  // would turn a page too many.
  if (page == dragStartPage_) {
    // Content moving left (negative) shows the next page.
    const bool flick = std::abs(speed) > swipeVelocity;
    const bool far = pitch > 0 && std::abs(dragged) > pitch * swipeFraction;
    if (flick || far) {
      const float dir = flick ? speed : dragged;
      page += dir < 0 ? 1 : -1;
    }
  }
  scrollRect->StopMovement();
  SetTarget(std::clamp(page, 0, n - 1));
  moving_ = true;
}

void PageSnapList::SetTarget(int page) {
  const bool changed = page != target_;
  target_ = page;
  // target_ is already stored here, so listeners that ask for the target page get the new one.
  if (changed) onPageChanged.Invoke(target_);
}

void PageSnapList::GoToPage(int page, bool animate) {
  if (!scrollRect || !scrollRect->content) return;
  const int n = pageCount();
  if (n == 0) return;
  scrollRect->StopMovement();
  SetTarget(std::clamp(page, 0, n - 1));
  if (animate) {
    moving_ = true;
  } else {
    // A jump leaves moving_ false, so onSnapEnded does not run for it.
    scrollRect->content->anchoredPosition.x = -static_cast<float>(target_) * Pitch();
    moving_ = false;
  }
}

void PageSnapList::LateUpdate() {
  if (!scrollRect || !scrollRect->content) return;
  Arrange();
  if (scrollRect->dragging()) return;
  const float goal = -static_cast<float>(target_) * Pitch();
  float& x = scrollRect->content->anchoredPosition.x;
  if (!moving_) {
    x = goal;  // holds the page when the screen (and so the page width) changes
    return;
  }
  // The exponential makes the glide independent of frame rate: at 60 frames per second and
  // sharpness 14, each frame covers about 21% of the remaining way.
  const float k = 1.0f - std::exp(-snapSharpness * Time::unscaledDeltaTime);
  x += (goal - x) * k;
  // The glide only ever approaches the goal, so the last half unit is closed at once.
  if (std::abs(goal - x) < 0.5f) {
    x = goal;
    moving_ = false;
    onSnapEnded.Invoke(target_);
  }
}
