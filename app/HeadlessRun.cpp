// Headless run: no window, every frame advances a fixed 1/60 s of real time,
// so a run is repeatable from its seed.
#include "app/Session.h"

int RunHeadless(Session& s) {
  constexpr double kFrame = 1.0 / 60.0;
  for (int f = 0; !s.Done(f); ++f) {
    s.BeforeFrame(f);
    s.loop.RunFrame(kFrame);
    s.AfterFrame();
  }
  return s.Finish();
}
