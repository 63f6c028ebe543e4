/*
 * Stores colours as clamped 8-bit RGBA, the texel at (x, y) starting at byte (y * width + x) * 4.
 * Writes change only the bytes, so a caller follows them with Apply() to raise the version.
 */
#include "render/Texture.h"

#include <algorithm>

namespace {
// Adding 0.5 before the cast rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

// Sizes below 1 are raised to 1, so the clamp in GetPixel has a valid range.
Texture::Texture(int width, int height, Color fill)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), bytes_(static_cast<size_t>(width_) * height_ * 4) {
  for (size_t i = 0; i < bytes_.size(); i += 4) {
    bytes_[i] = ToByte(fill.r);
    bytes_[i + 1] = ToByte(fill.g);
    bytes_[i + 2] = ToByte(fill.b);
    bytes_[i + 3] = ToByte(fill.a);
  }
}

Color Texture::GetPixel(int x, int y) const {
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  const uint8_t* p = &bytes_[(static_cast<size_t>(y) * width_ + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture::SetPixel(int x, int y, Color c) {
  // Writes outside are dropped, while reads outside clamp to the edge.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* p = &bytes_[(static_cast<size_t>(y) * width_ + x) * 4];
  p[0] = ToByte(c.r);
  p[1] = ToByte(c.g);
  p[2] = ToByte(c.b);
  p[3] = ToByte(c.a);
}

bool Texture::SetPixels(const std::vector<Color>& pixels) {
  if (pixels.size() != static_cast<size_t>(width_) * height_) return false;
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) SetPixel(x, y, pixels[static_cast<size_t>(y) * width_ + x]);
  return true;
}
