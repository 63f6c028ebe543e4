#pragma once
// A list of handlers that a widget calls when something happens to it
// (a click, a new value). Handlers run in the order they were added.
//
// Handlers may add or clear handlers, or hide and destroy widgets, while the
// list runs: entries live in a deque (adding never moves a running handler)
// and a clear asked for during a run takes effect when the run ends; handlers
// added during a run wait for the next one.
#include <deque>
#include <functional>

template <class... Args>
class UiEvent {
 public:
  using Handler = std::function<void(Args...)>;

  void AddListener(Handler h) { handlers_.push_back(std::move(h)); }
  /// Removes every handler (at the end of a run in progress).
  void RemoveAllListeners() {
    if (running_ > 0) clearPending_ = true;
    else handlers_.clear();
  }
  size_t listenerCount() const { return handlers_.size(); }

  void Invoke(Args... args) {
    const size_t n = handlers_.size();
    ++running_;
    for (size_t i = 0; i < n && !clearPending_; ++i)
      if (handlers_[i]) handlers_[i](args...);
    if (--running_ == 0 && clearPending_) {
      handlers_.clear();
      clearPending_ = false;
    }
  }

 private:
  std::deque<Handler> handlers_;
  int running_ = 0;
  bool clearPending_ = false;
};
