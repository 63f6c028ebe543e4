#pragma once
// Draws the 3D scene for Camera::main into the current GL framebuffer:
//   sky (or background colour), opaque lit meshes (one directional light,
//   ambient, linear fog), transparent meshes far to near, trails, particles;
//   then the camera's full-screen pass; then world labels into ImGui's
//   background draw list (so the UI, drawn later, covers them).
// Cameras with a target texture are drawn into it first, every frame while
// shown. The window loop calls, per frame: RenderFrame() after the game's frame,
// then RunOverlays() (the UI registers there), then ImGui renders.
//
// Drawing needs Init() with a current OpenGL 3.3 context. Without it (tests,
// headless runs) RenderFrame draws nothing and the components keep their
// state. The renderer reads only RenderRegistry's lists, never the scene.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Camera;
class RenderTexture;

struct RenderStats {
  int drawCalls = 0;      ///< GL draw calls of the last RenderFrame (labels and UI aside)
  int triangles = 0;
  int meshesDrawn = 0;    ///< mesh renderers that passed the view test
  int meshesCulled = 0;   ///< mesh renderers outside the view
  int labelsDrawn = 0;
};

class Renderer {
 public:
  /// Compiles the shaders and makes the shared buffers. Needs a current GL
  /// context; false and `error` filled on failure.
  [[nodiscard]] static bool Init(std::string& error);
  /// Frees every GL object the renderer made (before the context goes).
  static void Shutdown();
  static bool available();

  /// Draws the frame at the drawable size (Screen::width x height) into the
  /// window's framebuffer.
  static void RenderFrame();
  /// Draws the scene (no labels, no sky when `transparentBackground`) into an
  /// offscreen target of width x height and reads it back as RGBA rows from
  /// the top. False without a renderer or on a GL failure.
  static bool RenderToPixels(int width, int height, bool transparentBackground, std::vector<uint8_t>& rgba);
  /// Draws the scene as `camera` sees it (its layers, its clear flags) into
  /// `target` now. False without a renderer or on a GL failure (the texture
  /// then keeps what it had).
  static bool RenderToTexture(Camera& camera, RenderTexture& target);
  /// Reads the window framebuffer drawn this frame as RGBA rows from the top.
  static bool ReadFramebuffer(int& width, int& height, std::vector<uint8_t>& rgba);

  static const RenderStats& stats();

  /// Functions drawn after the 3D image, in order of addition (the UI layer,
  /// developer panels). Returns an id for RemoveOverlay.
  static int AddOverlay(std::function<void()> draw);
  static void RemoveOverlay(int id);
  static void RunOverlays();
};
