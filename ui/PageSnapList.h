#pragma once
// A horizontal list of pages that snaps: the shown children of the scroll
// view's content are the pages, each as large as the view, side by side
// `spacing` apart. After a swipe the list picks a target page (the nearest
// one, or the next one in the swipe's direction after a quick flick or a drag
// past `swipeFraction` of a page) and glides there.
//
// `onPageChanged` runs whenever the target page changes, whatever the cause
// (a swipe or GoToPage); `onSnapEnded` when the content comes to rest on it.
#include "engine/Component.h"
#include "ui/UiEvent.h"

class ScrollRect;

class PageSnapList : public Component {
 public:
  ScrollRect* scrollRect = nullptr;  ///< required; made horizontal-only
  float spacing = 0;                 ///< between pages, canvas units
  float swipeVelocity = 800;         ///< mean swipe speed that turns the page, units per second
  float swipeFraction = 0.18f;       ///< drag share of a page that turns it
  float snapSharpness = 14;          ///< per second; about a quarter second to settle

  UiEvent<int> onPageChanged;
  UiEvent<int> onSnapEnded;

  int pageCount() const;
  int targetPage() const { return target_; }
  /// The page nearest to the content's position now.
  int currentPage() const;
  /// Makes `page` (clamped) the target; glides there, or jumps when not animated.
  void GoToPage(int page, bool animate = true);
  bool moving() const { return moving_; }

  void Start() override;
  void LateUpdate() override;

 private:
  float Pitch() const;
  void Arrange();
  void SetTarget(int page);
  void OnRelease();
  int target_ = 0;
  int dragStartPage_ = 0;
  float dragStartX_ = 0;
  double dragStartTime_ = 0;
  bool moving_ = false;
  bool hooked_ = false;
};
