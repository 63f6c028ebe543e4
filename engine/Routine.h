#pragma once
// Timed sequences: C++20 coroutines owned by a component.
//
//   Routine Blink(float s) {
//     co_await WaitForSeconds(s);     // scaled game time
//     co_await NextFrame();
//     co_await WaitForSecondsRealtime(1);
//     co_await WaitUntil([&] { return done; });
//     co_await EndOfFrame();          // after the frame is drawn
//   }
//   auto h = StartRoutine(Blink(2));
//
// A routine runs its first step at once inside StartRoutine; the rest of it
// runs in the routine phase of the frame loop (after Update, before
// LateUpdate), never in the frame it was suspended in, except EndOfFrame waits
// which resume at the end of that same frame.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

class Routine;

/// What a suspended routine waits for.
struct RoutineWait {
  enum class Kind : uint8_t { NextFrame, ScaledSeconds, RealSeconds, EndOfFrame, Until, Child };
  Kind kind = Kind::NextFrame;
  double seconds = 0;                 // for the two timed kinds
  std::function<bool()> condition;    // for Until
  std::coroutine_handle<> child;      // for Child: a routine started by this one
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    bool hasWait = false;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }
  /// Hands the coroutine over to the scheduler.
  Handle Release() { return std::exchange(h_, {}); }
  bool valid() const { return static_cast<bool>(h_); }

  // `co_await OtherRoutine()` inside a routine runs it to its end as a child.
  bool await_ready() const noexcept { return !h_; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> awaiting) {
    awaiting.promise().wait = RoutineWait{RoutineWait::Kind::Child, 0, {}, h_};
    awaiting.promise().hasWait = true;
    h_ = {};  // the scheduler owns the child now
  }
  void await_resume() const noexcept {}

 private:
  Handle h_;
};

namespace routine_detail {
struct WaitAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) {
    h.promise().wait = std::move(wait);
    h.promise().hasWait = true;
  }
  void await_resume() const noexcept {}
};
}  // namespace routine_detail

/// Waits `seconds` of scaled game time (stretches with the time scale).
inline routine_detail::WaitAwaiter WaitForSeconds(double seconds) {
  return {RoutineWait{RoutineWait::Kind::ScaledSeconds, seconds, {}, {}}};
}
/// Waits `seconds` of real time (ignores the time scale).
inline routine_detail::WaitAwaiter WaitForSecondsRealtime(double seconds) {
  return {RoutineWait{RoutineWait::Kind::RealSeconds, seconds, {}, {}}};
}
/// Waits until the routine phase of the next frame.
inline routine_detail::WaitAwaiter NextFrame() { return {RoutineWait{RoutineWait::Kind::NextFrame, 0, {}, {}}}; }
/// Waits until this frame has been drawn.
inline routine_detail::WaitAwaiter EndOfFrame() { return {RoutineWait{RoutineWait::Kind::EndOfFrame, 0, {}, {}}}; }
/// Waits until `condition` is true, checked once per frame in the routine phase.
inline routine_detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
  return {RoutineWait{RoutineWait::Kind::Until, 0, std::move(condition), {}}};
}

/// Identifies a running routine; 0 is no routine.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};
