#pragma once
// An offscreen image the renderer draws a camera into (the shop's turning
// preview, the skin pictures), shown in the interface as an Image's texture.
// The GL side lives in the renderer; without one (tests, headless runs) the
// texture name stays 0 and nothing is drawn.
#include <cstdint>
#include <memory>

class RenderTexture {
 public:
  /// An image of `width` x `height` pixels (each at least 1).
  RenderTexture(int width, int height) : width_(width < 1 ? 1 : width), height_(height < 1 ? 1 : height) {}
  int width() const { return width_; }
  int height() const { return height_; }
  /// GL name of the colour texture once drawn into (0 before, and always headless).
  /// Its rows run from the bottom: show it in an Image with `flipVertical`.
  uint32_t textureName() const { return textureName_; }
  /// Number of times the renderer has drawn into it.
  int drawCount() const { return drawCount_; }

  /// Opaque slot the renderer keeps its framebuffer in.
  std::shared_ptr<void> gpuCache;

 private:
  friend class Renderer;
  int width_, height_;
  uint32_t textureName_ = 0;
  int drawCount_ = 0;
};

using RenderTexturePtr = std::shared_ptr<RenderTexture>;
