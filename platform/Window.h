#pragma once
// The game window: an SDL2 window with an OpenGL 3.3 core context (loaded
// through libepoxy), vsync, a frame-rate target and the event pump that feeds
// Input and Screen.
//
// Order in a frame: PollEvents() (feeds Input's pending events; false once
// the player closed the window), Input::BeginFrame(), game, render,
// SwapBuffers() (waits for the frame target).
//
// Pointer: the mouse and the first touch are one pointer. SDL reports
// touches as mouse events marked as coming from touch; only the mouse
// events are read, so a touch counts once. Positions reach Input in drawable
// pixels with the origin at the bottom-left. Screen::width/height are the
// drawable size in pixels (larger than the window size on high-density
// screens).
#include <memory>
#include <string>

struct WindowOptions {
  std::string title = "Glidefall";
  int width = 540;   ///< window width in screen points
  int height = 960;  ///< window height in screen points
  bool resizable = true;
  bool vsync = true;
};

class Window {
 public:
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Opens the window and its GL context (current on this thread); nullptr
  /// and `error` filled when SDL or the GL context cannot be had.
  static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);

  /// Drains the SDL event queue into Input, Screen and the ImGui backend.
  /// Returns false once a quit was asked for (window closed, SIGINT).
  bool PollEvents();
  /// Shows the drawn frame, then sleeps what is left of the frame target
  /// (Application::targetFrameRate; none when it is <= 0).
  void SwapBuffers();
  /// Asks for a new window size in points (the developer resolution key);
  /// Screen follows on the next PollEvents.
  void SetSize(int width, int height);

  int drawableWidth() const { return drawableW_; }
  int drawableHeight() const { return drawableH_; }
  bool quitRequested() const { return quit_; }
  /// Seconds since the previous SwapBuffers (real time), for the frame loop.
  double TakeFrameSeconds();

  /// SDL_Window* and SDL_GLContext, for the ImGui backend.
  void* nativeWindow() const { return window_; }
  void* glContext() const { return context_; }

 private:
  Window() = default;
  void RefreshSize();
  void* window_ = nullptr;
  void* context_ = nullptr;
  int drawableW_ = 0, drawableH_ = 0;
  int windowW_ = 0, windowH_ = 0;
  bool quit_ = false;
  bool vsync_ = false;
  unsigned long long lastSwap_ = 0;
  unsigned long long lastFrameMark_ = 0;
};
