/*
 * Turns rendered pixels into PNG files. Both capture functions first require an available
 * renderer, fetch RGBA rows from it, then hand them to the same writer, which passes back its own
 * error text. They differ in alpha: the screenshot overwrites it, the transparent capture keeps
 * what was rendered.
 */
#include "render/ScreenCapture.h"

#include <stb_image_write.h>

#include <filesystem>

#include "engine/Input.h"
#include "render/Renderer.h"

bool ScreenCapture::WritePNG(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
                             std::string& error) {
  // The cast comes first so the product is computed in size_t, not int. A 2 x 2 image must hold
  // exactly 16 bytes.
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) {
    error = "capture has no pixels";
    return false;
  }
  const std::string tmp = path + ".tmp";
  if (!stbi_write_png(tmp.c_str(), width, height, 4, rgba.data(), width * 4)) {
    error = "cannot write " + path;
    std::error_code ec;
    std::filesystem::remove(tmp, ec);
    return false;
  }
  std::error_code ec;
  std::filesystem::rename(tmp, path, ec);
  if (ec) {
    error = "cannot write " + path + ": " + ec.message();
    // This call reuses ec, so the rename's message has to be copied into error beforehand.
    std::filesystem::remove(tmp, ec);
    return false;
  }
  return true;
}

bool ScreenCapture::CaptureScreenshot(const std::string& path, std::string& error) {
  if (!Renderer::available()) {
    error = "no window to capture";
    return false;
  }
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;
  if (!Renderer::ReadFramebuffer(w, h, rgba)) {
    error = "cannot read the frame";
    return false;
  }
  // Alpha is byte 3 of each 4-byte pixel.
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  return WritePNG(path, w, h, rgba, error);
}

bool ScreenCapture::CaptureTransparent(const std::string& path, std::string& error, int width, int height) {
  if (!Renderer::available()) {
    error = "no window to capture";
    return false;
  }
  if (width <= 0) width = Screen::width;
  if (height <= 0) height = Screen::height;
  std::vector<uint8_t> rgba;
  if (!Renderer::RenderToPixels(width, height, true, rgba)) {
    error = "cannot render the capture (no camera?)";
    return false;
  }
  return WritePNG(path, width, height, rgba, error);
}
