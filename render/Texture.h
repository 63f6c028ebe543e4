#pragma once
// A texture made at run time from pixels: RGBA, 8 bits a channel, rows from
// the bottom up (row 0 is v = 0). Plain data; the renderer uploads it when
// `version` changes, and headless runs keep it as it is.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/MathTypes.h"

class Texture {
 public:
  enum class Filter : uint8_t { Point, Bilinear };
  enum class Wrap : uint8_t { Clamp, Repeat };

  /// A texture of `width` x `height` texels (each >= 1), filled with `fill`.
  Texture(int width, int height, Color fill = Color::White());

  int width() const { return width_; }
  int height() const { return height_; }
  std::string name;
  Filter filter = Filter::Bilinear;
  Wrap wrap = Wrap::Clamp;

  /// Texel at (x, y), clamped into the texture.
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color c);
  /// Replaces every texel; `pixels` holds width x height colours, row by row
  /// from the bottom. A wrong count is refused (false) and changes nothing.
  bool SetPixels(const std::vector<Color>& pixels);
  /// Raw RGBA bytes, 4 per texel, row by row from the bottom.
  const std::vector<uint8_t>& bytes() const { return bytes_; }
  std::vector<uint8_t>& mutableBytes() { return bytes_; }
  /// Call after changing texels; the renderer re-uploads on a new version.
  void Apply() { ++version_; }
  uint64_t version() const { return version_; }

  /// Opaque slot the renderer keeps its GPU copy in.
  std::shared_ptr<void> gpuCache;

 private:
  int width_, height_;
  std::vector<uint8_t> bytes_;
  uint64_t version_ = 1;
};

using TexturePtr = std::shared_ptr<Texture>;
