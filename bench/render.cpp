// Frame rate of the renderer test scene in a real window (run it under
// xvfb-run on machines without a display), with draw calls and heap
// allocations per frame in steady state.
//   bench_render [--size WxH] [--frames N] [--transparent FILE]
// --transparent also writes a transparent capture of the last frame.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "content/TestScene.h"
#include "engine/FrameLoop.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "platform/ImGuiSupport.h"
#include "platform/Window.h"
#include "render/Renderer.h"
#include "render/ScreenCapture.h"

namespace {
// Draws the test scene in a window with a fixed game step and reports the mean speed and load per
// frame. The replaced global operator new adds to this counter for the whole program, so only the
// difference between two readings means anything. The main function warms the scene up, reads the
// counter and the clock, runs the measured frames, and reads both again before printing. It is
// atomic because allocations may come from more than one thread.
std::atomic<long> gAllocations{0};
}

// A zero-size request becomes one byte, since malloc(0) may return null and would then be taken
// for a failure. Direct malloc calls are not counted.
void* operator new(std::size_t n) {
  ++gAllocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
// Memory from the operator new above comes from malloc, so both forms of delete must hand it to
// free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

int main(int argc, char** argv) {
  int width = 540, height = 960, frames = 600;
  std::string transparent;
  for (int i = 1; i + 1 < argc; i += 2) {
    // Both numbers must parse: "800x" yields one and falls through to the usage message.
    if (!std::strcmp(argv[i], "--size") && std::sscanf(argv[i + 1], "%dx%d", &width, &height) == 2) continue;
    if (!std::strcmp(argv[i], "--frames")) {
      frames = std::atoi(argv[i + 1]);
      continue;
    }
    if (!std::strcmp(argv[i], "--transparent")) {
      transparent = argv[i + 1];
      continue;
    }
    std::fprintf(stderr, "usage: bench_render [--size WxH] [--frames N] [--transparent FILE]\n");
    return 2;
  }
  // The frame count is a divisor below, and atoi turns text that is not a number into 0, which is
  // caught here.
  if (frames <= 0 || width <= 0 || height <= 0) {
    std::fprintf(stderr, "bench_render: size and frames must be positive\n");
    return 2;
  }
  Log::SetQuiet(true);
  WindowOptions wo;
  wo.width = width;
  wo.height = height;
  wo.vsync = false;  // measure the renderer, not the display
  std::string error;
  auto window = Window::Open(wo, error);
  if (!window || !Renderer::Init(error) || !ImGuiSupport::InitForWindow(window->nativeWindow(), window->glContext())) {
    std::fprintf(stderr, "bench_render: %s\n", error.c_str());
    return 1;
  }
  Application::targetFrameRate = -1;
  Time::Reset();
  Scene scene;
  FrameLoop loop(scene);
  loop.sceneBuilder = BuildTestScene;
  loop.LoadScene();

  // One whole frame, shared by the warm-up and the measured loop so both do the same work. Game
  // time advances 1/60 s however long the frame really takes, so a slow machine does not take
  // larger game steps.
  auto frame = [&] {
    window->PollEvents();
    Input::BeginFrame();
    ImGuiSupport::NewFrame(1.0f / 60.0f);
    loop.Tick(1.0 / 60.0);
    Renderer::RenderFrame();
    Renderer::RunOverlays();
    ImGuiSupport::Render();
    window->SwapBuffers();
    loop.EndFrame();
  };
  for (int i = 0; i < 120; ++i) frame();  // warm up: uploads, trails and particles reach their steady size

  const long allocBefore = gAllocations.load();
  long drawCalls = 0, triangles = 0;
  const auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) {
    frame();
    drawCalls += Renderer::stats().drawCalls;
    triangles += Renderer::stats().triangles;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  // Read before the report is printed, so that any allocations made by printing stay out of the
  // figure.
  const long allocs = gAllocations.load() - allocBefore;
  std::printf("render %dx%d: %.1f fps (%.2f ms/frame), %.1f draw calls/frame, %.0f triangles/frame, %.2f heap "
              "allocations/frame over %d frames\n",
              window->drawableWidth(), window->drawableHeight(), frames / seconds, 1000.0 * seconds / frames,
              static_cast<double>(drawCalls) / frames, static_cast<double>(triangles) / frames,
              static_cast<double>(allocs) / frames, frames);
  int code = 0;
  // The capture comes after the timing and before the shutdown, while the renderer is still up. A
  // failure only sets the exit code, so the shutdown below still runs.
  if (!transparent.empty() && !ScreenCapture::CaptureTransparent(transparent, error)) {
    std::fprintf(stderr, "bench_render: %s\n", error.c_str());
    code = 1;
  }
  ImGuiSupport::ShutdownWindow();
  Renderer::Shutdown();
  return code;
}
