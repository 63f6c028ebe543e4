#include "platform/MainLoop.h"

#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

namespace {
struct Loop {
  std::function<bool()> frame;
  std::function<void()> end;
};

void Step(void* arg) {
  auto* loop = static_cast<Loop*>(arg);
  if (loop->frame()) return;
  emscripten_cancel_main_loop();
  loop->end();
  delete loop;
}
}  // namespace

void MainLoop::Run(std::function<bool()> frame, std::function<void()> end) {
  // The caller's frame stays alive: simulating an endless loop leaves main()
  // without unwinding its stack.
  emscripten_set_main_loop_arg(Step, new Loop{std::move(frame), std::move(end)}, 0, 1);
}

bool MainLoop::PacedByHost() { return true; }

#else

void MainLoop::Run(std::function<bool()> frame, std::function<void()> end) {
  while (frame()) {
  }
  end();
}

bool MainLoop::PacedByHost() { return false; }

#endif
