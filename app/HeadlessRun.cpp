// Headless run: no window, every frame advances a fixed 1/fps s of real time
// (uneven times with --frame-jitter, drawn from the seed), so a run is
// repeatable from its seed and options.
#include <random>

#include "app/Session.h"

int RunHeadless(Session& s) {
  const double frame = 1.0 / static_cast<double>(s.options.fps);
  // The frame times have a generator of their own: jitter never changes the
  // game's random draws.
  std::mt19937 jitter(s.options.seed.value_or(12345u) ^ 0x6a09e667u);
  std::uniform_real_distribution<double> spread(0.5, 1.5);
  for (int f = 0; !s.Done(f); ++f) {
    const double dt = s.FrameSeconds(f, s.options.frameJitter ? frame * spread(jitter) : frame);
    s.BeforeFrame(f, dt);
    s.Tick(dt);
    s.loop.EndFrame();
    s.RecordAudio(dt);
    s.AfterFrame();
  }
  return s.Finish();
}
