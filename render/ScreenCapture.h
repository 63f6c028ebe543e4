#pragma once
// PNG captures of the rendered game.
//
// CaptureScreenshot reads the window's frame as drawn so far this frame (call
// it after the UI is drawn and before the buffers are swapped). The
// transparent capture renders the scene again into an offscreen target with a
// clear background and no sky, keeping alpha, for cut-out pictures. Both need
// a window; headless they fail with a clear error. Files are written whole
// or not at all (a temporary file renamed into place).
#include <cstdint>
#include <string>
#include <vector>

class ScreenCapture {
 public:
  /// The current window frame, fully opaque.
  [[nodiscard]] static bool CaptureScreenshot(const std::string& path, std::string& error);
  /// The scene over a transparent background at width x height (0 = the screen's size).
  [[nodiscard]] static bool CaptureTransparent(const std::string& path, std::string& error, int width = 0,
                                               int height = 0);
  /// Writes RGBA rows (top first) as a PNG.
  [[nodiscard]] static bool WritePNG(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
                                     std::string& error);
};
