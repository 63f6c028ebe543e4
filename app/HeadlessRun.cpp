// Headless run: no window, every frame advances a fixed 1/60 s of real time,
// so a run is repeatable from its seed.
#include <cstdio>
#include <string>

#include "app/InputScript.h"
#include "app/Session.h"
#include "engine/Input.h"

int RunHeadless(Session& s) {
  constexpr double kFrame = 1.0 / 60.0;
  InputScript script;
  std::string error;
  if (!s.options.script.empty() && !script.Load(s.options.script, error)) {
    std::fprintf(stderr, "glidefall: %s\n", error.c_str());
    return 2;
  }
  for (int f = 0; f < s.options.frames; ++f) {
    script.Apply(f);
    Input::BeginFrame();
    s.loop.RunFrame(kFrame);
  }
  return 0;
}
