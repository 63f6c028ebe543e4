// Windowed run: the game in an SDL2 window with OpenGL. One frame:
//   events (Input, Screen) -> ImGui frame -> game frame (Tick) -> 3D image
//   and world labels -> overlays (UI, developer panels) -> ImGui draw ->
//   screenshot on the last frame of a bounded run -> swap -> end of frame
//   (end-of-frame routines, destruction, reload).
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "app/GameWindow.h"
#include "app/Session.h"
#include "devtools/TestResolution.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "platform/ImGuiSupport.h"
#include "platform/MainLoop.h"
#include "platform/Window.h"
#include "render/Renderer.h"
#include "render/ScreenCapture.h"

namespace {
// --shots: one picture every four seconds of frames.
constexpr int kShotEveryFrames = 240;
}  // namespace

int RunWindowed(Session& s) {
  WindowOptions wo;
  wo.width = s.options.width;
  wo.height = s.options.height;
  std::unique_ptr<Window> window = OpenGameWindow(wo);
  if (!window) return 1;
  if (Application::targetFrameRate <= 0) Application::targetFrameRate = 60;
  // A scripted run presses the developer menu's controls too.
  ImGuiSupport::pointerFromInput = static_cast<bool>(s.script);

  // Everything a frame needs lives on the heap: in the browser the frames run
  // after this function has handed control back to the page.
  struct Run {
    Session& s;
    std::unique_ptr<Window> window;
    int frame = 0;
    int exitCode = 0;
    int shotsWritten = 0;
    bool shotOnLastFrame = false;
    int result = 0;
  };
  auto run = std::make_shared<Run>(Run{s, std::move(window)});
  TestResolution::setResolution = [w = run->window.get()](int width, int height) { w->SetSize(width, height); };
  run->window->TakeFrameSeconds();
  run->shotOnLastFrame = s.options.frames > 0 && !s.options.screenshot.empty();
  if (!s.options.shots.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(s.options.shots, ec);
  }
  auto frame = [run] {
    Session& s = run->s;
    Window& w = *run->window;
    const int frame = run->frame;
    if (s.Done(frame) || !w.PollEvents()) return false;
    s.BeforeFrame(frame, 1.0 / 60.0);  // a script in a window plays frame by frame
    const double dt = s.FrameSeconds(frame, w.TakeFrameSeconds());
    ImGuiSupport::NewFrame(static_cast<float>(dt));
    s.Tick(dt);
    Renderer::RenderFrame();
    Renderer::RunOverlays();
    ImGuiSupport::Render();
    if (run->shotOnLastFrame && frame == s.options.frames - 1) {
      std::string capErr;
      if (ScreenCapture::CaptureScreenshot(s.options.screenshot, capErr)) {
        Log::Info("Screenshot written to {}", s.options.screenshot);
      } else {
        std::fprintf(stderr, "glidefall: screenshot: %s\n", capErr.c_str());
        run->exitCode = 1;
      }
    }
    if (!s.options.shots.empty() && frame % kShotEveryFrames == kShotEveryFrames - 1) {
      char name[32];
      std::snprintf(name, sizeof name, "shot-%03d.png", ++run->shotsWritten);
      const std::string path = (std::filesystem::path(s.options.shots) / name).string();
      std::string capErr;
      if (!ScreenCapture::CaptureScreenshot(path, capErr)) {
        std::fprintf(stderr, "glidefall: screenshot: %s\n", capErr.c_str());
        run->exitCode = 1;
      }
    }
    w.SwapBuffers();
    s.loop.EndFrame();
    s.AfterFrame();
    ++run->frame;
    return true;
  };
  auto end = [run] {
    TestResolution::setResolution = nullptr;
    ImGuiSupport::ShutdownWindow();
    Renderer::Shutdown();
    run->window.reset();
    const int botCode = run->s.Finish();
    run->result = run->exitCode != 0 ? run->exitCode : botCode;
  };
  MainLoop::Run(frame, end);
  return run->result;
}
