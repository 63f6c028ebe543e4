/*
 * Stores posted calls with the frame number they are due in; RunDue takes the due ones out in
 * posting order, then runs them.
 */
#include "engine/MainThreadQueue.h"

#include <algorithm>

#include "engine/Time.h"

std::vector<MainThreadQueue::Item>& MainThreadQueue::items() {
  static std::vector<Item> v;
  return v;
}

void MainThreadQueue::Post(std::function<void()> fn, int framesLater) {
  // The minimum of one keeps a call out of the current frame: posting with 0 in frame 10 makes it
  // due in frame 11.
  items().push_back({Time::frameCount + std::max(1, framesLater), std::move(fn)});
}

void MainThreadQueue::RunDue() {
  auto& v = items();
  if (v.empty()) return;
  // Take the due calls out first: a call may post more.
  std::vector<Item> due;
  for (auto it = v.begin(); it != v.end();) {
    if (it->dueFrame <= Time::frameCount) {
      due.push_back(std::move(*it));
      it = v.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& item : due) item.fn();
}

void MainThreadQueue::Clear() { items().clear(); }

size_t MainThreadQueue::pending() { return items().size(); }
