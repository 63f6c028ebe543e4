/*
 * Steps through the size list on a key press, each press starting its own waiting routine.
 */
#include "devtools/TestResolution.h"

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "game/ABTests.h"

void TestResolution::Update() {
  // The empty check also guards the modulo below against zero.
  if (!ABTests::DevToolsOn() || !Input::GetKeyDown(KeyCode::M) || resolutions.empty()) return;
  if (i < 0 || i >= static_cast<int>(resolutions.size())) i = 0;
  StartRoutine(SetResolutionAfterResize(resolutions[static_cast<size_t>(i)]));
  i = (i + 1) % static_cast<int>(resolutions.size());
}

Routine TestResolution::SetResolutionAfterResize(Vector2 r) {
  const double start = Time::time;
  co_await NextFrame();
  co_await NextFrame();
  // Measured two frames after the press, so a size change within those frames is not taken for the
  // awaited one.
  const int width = Screen::width, height = Screen::height;
  for (;;) {
    if (Time::time - start >= 5.0) co_return;
    if (Screen::width == width && Screen::height == height) {
      co_await NextFrame();
      continue;
    }
    const int w = static_cast<int>(r.x), h = static_cast<int>(r.y);
    if (setResolution) setResolution(w, h);
    else Log::Error("Resolution {}x{}: no window to resize", w, h);
    co_return;
  }
}
