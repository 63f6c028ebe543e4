#include "platform/ImGuiSupport.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <algorithm>
#include <cfloat>
#include <array>
#include <filesystem>
#include <string>

#include "engine/Input.h"
#include "engine/Log.h"

namespace {

// Sizes in pixels the atlas is rasterised at: enough steps that any text is
// drawn at most ~1.4x away from a rasterised size, the largest for the huge
// result figures on a 1080-wide screen.
constexpr std::array<float, 8> kSizes{14, 20, 28, 40, 56, 80, 112, 160};

// The flags build on each other: window and frame are set only after Ensure has run, so either one
// being true means the context exists.
struct State {
  bool created = false;
  bool window = false;
  bool frame = false;
  // fonts[i] is the face rasterised at kSizes[i]; Font relies on the two arrays sharing an index.
  std::array<ImFont*, kSizes.size()> fonts{};
  std::string path;
};
State& S() {
  static State s;
  return s;
}

// Roboto is searched before DejaVu and the first exact file name wins. The error_code overloads
// turn a missing or unreadable folder into the next candidate instead of an exception.
std::string FindBoldFont() {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path roots[] = {"/usr/share/fonts/truetype/roboto", "/usr/share/fonts/truetype/dejavu"};
  const char* names[] = {"Roboto-Bold.ttf", "DejaVuSans-Bold.ttf"};
  for (int i = 0; i < 2; ++i) {
    if (!fs::is_directory(roots[i], ec)) continue;
    for (fs::recursive_directory_iterator it(roots[i], ec), end; it != end; it.increment(ec)) {
      if (ec) break;
      if (it->path().filename() == names[i]) return it->path().string();
    }
  }
  return {};
}

}  // namespace

void ImGuiSupport::Ensure() {
  State& s = S();
  if (s.created) return;
  s.created = true;
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // no layout file in the working folder
  io.LogFilename = nullptr;
  io.DisplaySize = ImVec2(static_cast<float>(Screen::width), static_cast<float>(Screen::height));
  ImGui::StyleColorsDark();

  s.path = FindBoldFont();
  if (s.path.empty()) Log::Error("No bold font found (Roboto or DejaVu Sans); using ImGui's built-in font.");
  for (size_t i = 0; i < kSizes.size(); ++i) {
    ImFontConfig cfg;
    // Sizes 14, 20 and 28 get double horizontal sampling for smoother small text; from 40 up it
    // would mostly widen the atlas.
    cfg.OversampleH = kSizes[i] < 40 ? 2 : 1;
    cfg.OversampleV = 1;
    cfg.SizePixels = kSizes[i];
    ImFont* f = nullptr;
    if (!s.path.empty()) f = io.Fonts->AddFontFromFileTTF(s.path.c_str(), kSizes[i], &cfg);
    // Reached with no font file or when loading returned null. The built-in font takes the same
    // pixel size, so the slot still matches kSizes.
    if (!f) f = io.Fonts->AddFontDefault(&cfg);
    s.fonts[i] = f;
  }
  // The default font for developer panels: the 20 px one.
  io.FontDefault = s.fonts[1];
  unsigned char* pixels = nullptr;
  int w = 0, h = 0;
  // Asking for the pixels builds the atlas now, so glyph metrics are ready before a window or a
  // frame exists.
  io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
  Log::Info("Font atlas {}x{} from {}", w, h, s.path.empty() ? "built-in font" : s.path);
}

bool ImGuiSupport::InitForWindow(void* sdlWindow, void* glContext) {
  Ensure();
  State& s = S();
  if (s.window) return true;
  if (!ImGui_ImplSDL2_InitForOpenGL(static_cast<SDL_Window*>(sdlWindow), glContext)) return false;
#ifdef __EMSCRIPTEN__
  constexpr const char* kGlslVersion = "#version 300 es";
#else
  constexpr const char* kGlslVersion = "#version 330 core";
#endif
  if (!ImGui_ImplOpenGL3_Init(kGlslVersion)) {
    ImGui_ImplSDL2_Shutdown();
    return false;
  }
  s.window = true;
  return true;
}

void ImGuiSupport::ShutdownWindow() {
  State& s = S();
  if (!s.window) return;
  if (s.frame) {
    // Ended without drawing; with the flag cleared, a Render that follows does nothing.
    ImGui::EndFrame();
    s.frame = false;
  }
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  s.window = false;
}

bool ImGuiSupport::hasWindow() { return S().window; }

void ImGuiSupport::ProcessEvent(const void* sdlEvent) {
  if (S().window) ImGui_ImplSDL2_ProcessEvent(static_cast<const SDL_Event*>(sdlEvent));
}

void ImGuiSupport::NewFrame(float deltaSeconds) {
  Ensure();
  State& s = S();
  if (s.frame) ImGui::EndFrame();  // a frame left open (an early return) is closed, not nested
  ImGuiIO& io = ImGui::GetIO();
  if (s.window) {
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    // ImGui works in the game column's points (see Render); the mouse comes in the window's.
    if (Screen::offsetX > 0) {
      io.DisplaySize.x = static_cast<float>(Screen::width) * PointsPerPixel();
      if (!pointerFromInput && io.MousePos.x > -FLT_MAX * 0.5f)
        io.MousePos.x -= static_cast<float>(Screen::offsetX) * PointsPerPixel();
    }
  } else {
    io.DisplaySize = ImVec2(static_cast<float>(Screen::width), static_cast<float>(Screen::height));
    io.DisplayFramebufferScale = ImVec2(1, 1);
  }
  io.DeltaTime = std::max(deltaSeconds, 1e-4f);
  if (pointerFromInput) {
    // Pixels with the origin bottom-left to window points with the origin top-left.
    const float sx = io.DisplayFramebufferScale.x > 0 ? io.DisplayFramebufferScale.x : 1.0f;
    const float sy = io.DisplayFramebufferScale.y > 0 ? io.DisplayFramebufferScale.y : 1.0f;
    const Vector2 p = Input::mousePosition();
    io.MousePos = ImVec2(p.x / sx, io.DisplaySize.y - p.y / sy);
    io.MouseDown[0] = Input::pointerHeldRaw();
  }
  ImGui::NewFrame();
  s.frame = true;
  if (io.WantCaptureMouse) Input::ClaimPointer();
  if (io.WantCaptureKeyboard) Input::ClaimKeys();
}

void ImGuiSupport::Render() {
  State& s = S();
  if (!s.frame) return;
  ImGui::Render();
  s.frame = false;
  if (s.window) {
    // Everything ImGui drew (the interface, world labels, developer panels)
    // is in the game column's points: shift it to the column's place in the window.
    ImDrawData* data = ImGui::GetDrawData();
    if (data && Screen::offsetX > 0) {
      data->DisplayPos.x -= static_cast<float>(Screen::offsetX) * PointsPerPixel();
      data->DisplaySize.x = static_cast<float>(Screen::windowWidth) * PointsPerPixel();
    }
    ImGui_ImplOpenGL3_RenderDrawData(data);
  }
}

bool ImGuiSupport::inFrame() { return S().frame; }

// Scans upwards for the first size that is large enough: 30 gives the 40 px font, 56 gives 56, and
// 200 falls through to the 160 px one.
ImFont* ImGuiSupport::Font(float pixelSize) {
  Ensure();
  const State& s = S();
  for (size_t i = 0; i < kSizes.size(); ++i)
    if (kSizes[i] >= pixelSize) return s.fonts[i];
  return s.fonts.back();
}

const float* ImGuiSupport::FontSizes(int& count) {
  count = static_cast<int>(kSizes.size());
  return kSizes.data();
}

const char* ImGuiSupport::FontPath() {
  Ensure();
  // Points into the State string, which is assigned only once, in Ensure.
  return S().path.c_str();
}

float ImGuiSupport::PointsPerPixel() {
  // GetIO needs a context, so the answer is 1 before Ensure has run. Afterwards a framebuffer
  // scale of 2 gives 0.5.
  if (!S().created) return 1.0f;
  const ImGuiIO& io = ImGui::GetIO();
  return io.DisplayFramebufferScale.x > 0 ? 1.0f / io.DisplayFramebufferScale.x : 1.0f;
}
