/*
 * Opens an SDL window with an OpenGL context, turns SDL events into game input and paces the
 * frames. Open builds the window step by step and returns it only when the needed steps succeed;
 * the destructor tears down a half-built one. PollEvents passes input, focus and size changes on
 * to the engine, SwapBuffers shows the frame and waits out its remaining time, and
 * TakeFrameSeconds measures real time between its own calls. Two units are in play: window points,
 * used by SDL for the mouse, and drawable pixels, used by the game.
 */
#include "platform/Window.h"

#include <SDL.h>
#include <algorithm>
#include <epoxy/gl.h>

#include "engine/AppFocus.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "platform/ImGuiSupport.h"
#include "platform/MainLoop.h"

namespace {

// Digits and letters are mapped by offset, so KeyCode must keep Alpha0 to Alpha9 and A to Z
// consecutive: SDLK_c is 2 past SDLK_a and gives A + 2. Keys not listed become None, which
// PollEvents drops.
KeyCode MapKey(SDL_Keycode k) {
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
  switch (k) {
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_F1: return KeyCode::F1;
    case SDLK_F12: return KeyCode::F12;
    default: return KeyCode::None;
  }
}

#ifdef __EMSCRIPTEN__
// WebGL 2: OpenGL ES 3.0, which our shaders share with GL 3.3 core.
constexpr int kGlMajor = 3, kGlMinor = 0, kGlProfile = SDL_GL_CONTEXT_PROFILE_ES, kGlFlags = 0;
constexpr const char* kGlName = "OpenGL ES 3.0 (WebGL 2)";
#else
constexpr int kGlMajor = 3, kGlMinor = 3, kGlProfile = SDL_GL_CONTEXT_PROFILE_CORE,
              kGlFlags = SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG;
constexpr const char* kGlName = "OpenGL 3.3 core";
#endif

int sdlUsers = 0;  // windows open; SDL's video part is shut when the last one closes

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
  if (options.width <= 0 || options.height <= 0) {
    error = "window size must be positive";
    return nullptr;
  }
  if (sdlUsers == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("cannot start SDL video: ") + SDL_GetError();
    return nullptr;
  }
  // Counted before the Window exists, because its destructor takes one off on every later failure;
  // the returns above come before the count and leave nothing to undo.
  ++sdlUsers;
  std::unique_ptr<Window> w(new Window());

  // A touch is read once, through the mouse events SDL makes from it; mouse
  // events must not be turned back into touches.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
  // SDL reads these attributes when it creates the window and context, so they must be set before
  // both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kGlMajor);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kGlMinor);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, kGlProfile);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, kGlFlags);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  SDL_Window* sw = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                    options.height, flags);
  if (!sw) {
    error = std::string("cannot open the window: ") + SDL_GetError();
    return nullptr;  // the destructor balances sdlUsers
  }
  // Stored at once, so that a failure further down still destroys the window.
  w->window_ = sw;
  SDL_GLContext ctx = SDL_GL_CreateContext(sw);
  if (!ctx) {
    error = std::string("cannot create an ") + kGlName + " context: " + SDL_GetError();
    return nullptr;
  }
  w->context_ = ctx;
  SDL_GL_MakeCurrent(sw, ctx);
  // The version can be asked only with a context current. It is coded as major * 10 + minor: 3.3
  // is 33, so a driver reporting 21 is refused as "2.1".
  if (epoxy_gl_version() < kGlMajor * 10 + kGlMinor) {
    error = std::string(kGlName) + " is needed, the driver offers " + std::to_string(epoxy_gl_version() / 10) + "." +
            std::to_string(epoxy_gl_version() % 10);
    return nullptr;
  }
  // True only if vsync was asked for and the driver accepted it; a refusal is not an error, as
  // SwapBuffers can pace by the clock.
  w->vsync_ = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
  if (!options.vsync) SDL_GL_SetSwapInterval(0);
  Log::Info("Window {}x{}: {} / {}", options.width, options.height,
            reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
            reinterpret_cast<const char*>(glGetString(GL_VERSION)));
  w->RefreshSize();
  w->lastSwap_ = w->lastFrameMark_ = SDL_GetPerformanceCounter();
  return w;
}

// Also runs for windows Open gave up on, hence the null checks. The context goes before the window
// it draws to, and SDL's video part last.
Window::~Window() {
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
  if (--sdlUsers == 0) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// On high-density screens the drawable has more pixels than the window has points, so both are
// read; the engine is told the pixels.
void Window::RefreshSize() {
  SDL_Window* sw = static_cast<SDL_Window*>(window_);
  SDL_GetWindowSize(sw, &windowW_, &windowH_);
  SDL_GL_GetDrawableSize(sw, &drawableW_, &drawableH_);
  if (drawableW_ <= 0 || drawableH_ <= 0) {  // minimised: keep the last usable size
    drawableW_ = std::max(drawableW_, 1);
    drawableH_ = std::max(drawableH_, 1);
  }
  Screen::SetWindowSize(drawableW_, drawableH_);
}

bool Window::PollEvents() {
  const float sx = windowW_ > 0 ? static_cast<float>(drawableW_) / static_cast<float>(windowW_) : 1.0f;
  const float sy = windowH_ > 0 ? static_cast<float>(drawableH_) / static_cast<float>(windowH_) : 1.0f;
  // Window points (top-left origin) to the game column's pixels (bottom-left origin).
  auto toPixels = [&](int x, int y) {
    // With an 800x600 window, a 1600x1200 drawable and offsetX 400, the point (300, 100) becomes x
    // = 300 * 2 - 400 = 200 and y = 1200 - 100 * 2 = 1000. A point left of the column gets a
    // negative x.
    return Vector2(static_cast<float>(x) * sx - static_cast<float>(Screen::offsetX),
                   static_cast<float>(drawableH_) - static_cast<float>(y) * sy);
  };
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    // ImGui sees the event first, but the game handles it too, whatever ImGui made of it.
    ImGuiSupport::ProcessEvent(&e);
    switch (e.type) {
      case SDL_QUIT:
        quit_ = true;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) RefreshSize();
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
        // Away: the game waits (and a finger held now would never come up).
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED)
          AppFocus::Leave();
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_RESTORED)
          AppFocus::Return();
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        AppFocus::Leave();
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        AppFocus::Return();
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) Input::PointerDown(toPixels(e.button.x, e.button.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT) Input::PointerUp(toPixels(e.button.x, e.button.y));
        break;
      case SDL_MOUSEMOTION:
        Input::PointerMove(toPixels(e.motion.x, e.motion.y));
        break;
      case SDL_KEYDOWN:
        // Holding a key makes the system send repeats; dropping them gives the game one KeyDown
        // per press.
        if (!e.key.repeat) {
          const KeyCode k = MapKey(e.key.keysym.sym);
          if (k != KeyCode::None) Input::KeyDown(k);
        }
        break;
      case SDL_KEYUP: {
        const KeyCode k = MapKey(e.key.keysym.sym);
        if (k != KeyCode::None) Input::KeyUp(k);
        break;
      }
      default:
        break;  // finger events arrive again as mouse events
    }
  }
  // A quit request does not cut the loop short: the queue is still emptied, and as nothing here
  // clears quit_, later calls return false too.
  return !quit_;
}

void Window::SwapBuffers() {
  SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_));
  const int target = Application::targetFrameRate;
  // In the browser the page's animation frames pace the game; waiting here would block the page.
  if (target > 0 && !MainLoop::PacedByHost()) {
    // Vsync may be absent (virtual displays) or slower/faster than the target.
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    const double frame = 1.0 / target;
    double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - lastSwap_) / freq;
    // Sleeps for most of the wait and spins for the rest, because SDL_Delay may overshoot. At 60
    // fps a frame is 16.7 ms; with 5 ms gone it sleeps 10 ms and the loop below covers the last
    // 1.7 ms. The 2 ms margin keeps the sleep time positive before the unsigned cast.
    if (elapsed < frame - 0.002) SDL_Delay(static_cast<Uint32>((frame - elapsed) * 1000.0 - 1.0));
    while ((elapsed = static_cast<double>(SDL_GetPerformanceCounter() - lastSwap_) / freq) < frame) {
    }
  }
  // Taken after the wait, so the next frame's time counts from here.
  lastSwap_ = SDL_GetPerformanceCounter();
}

// Keeps its own mark, apart from lastSwap_, so pacing does not disturb it. The first call measures
// from the end of Open.
double Window::TakeFrameSeconds() {
  const unsigned long long now = SDL_GetPerformanceCounter();
  const double s = static_cast<double>(now - lastFrameMark_) / static_cast<double>(SDL_GetPerformanceFrequency());
  lastFrameMark_ = now;
  return s;
}

// The stored sizes are not touched here; they follow when PollEvents receives the size event and
// calls RefreshSize.
void Window::SetSize(int width, int height) {
  if (width <= 0 || height <= 0) return;
  SDL_SetWindowSize(static_cast<SDL_Window*>(window_), width, height);
}
