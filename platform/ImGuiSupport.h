#pragma once
// The Dear ImGui context shared by the game's UI widgets, world labels and
// the developer panels.
//
// Ensure() makes the context and the font atlas on the CPU, with or without
// a window, so text can be measured headless. With a window, InitForWindow()
// attaches the SDL2 and OpenGL3 backends. Per frame: NewFrame(dt), then
// widgets draw into ImGui::GetBackgroundDrawList() (game UI) or open normal
// ImGui windows (developer panels), then Render() (draws when a window is
// attached; headless it only closes the frame).
//
// ImGui coordinates are window points with the origin at the top-left;
// PointsPerPixel() converts from drawable pixels.
struct ImFont;

class ImGuiSupport {
 public:
  /// Creates the context and builds the fonts once; later calls do nothing.
  static void Ensure();
  /// Attaches the SDL2/OpenGL3 backends (SDL_Window*, SDL_GLContext). False on failure.
  static bool InitForWindow(void* sdlWindow, void* glContext);
  /// Detaches the backends (before the GL context goes); the context stays.
  static void ShutdownWindow();
  static bool hasWindow();

  /// Forwards an SDL_Event to the backend (no-op without a window).
  static void ProcessEvent(const void* sdlEvent);
  /// Starts an ImGui frame of `deltaSeconds`. Headless, the display size is Screen's.
  /// A press that begins on an ImGui window (and keys typed into one) is
  /// claimed from the game's Input for this frame on.
  static void NewFrame(float deltaSeconds);
  /// ImGui takes its pointer from the game's Input (scripted runs) instead of SDL's mouse.
  static inline bool pointerFromInput = false;
  /// Ends the frame and draws it into the current framebuffer (window only).
  static void Render();
  /// True between NewFrame and Render.
  static bool inFrame();

  /// The loaded font closest to `pixelSize` (the smallest at least as large,
  /// else the largest); draw it at `pixelSize` for exact sizing.
  static ImFont* Font(float pixelSize);
  /// Pixel sizes the atlas holds, ascending.
  static const float* FontSizes(int& count);
  /// Path of the font file in use ("" = ImGui's built-in font).
  static const char* FontPath();
  /// Window points per drawable pixel (1 without high-density scaling).
  static float PointsPerPixel();
};
