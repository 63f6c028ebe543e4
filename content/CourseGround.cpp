#include "content/CourseGround.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "world/TerrainGenerator.h"

namespace {

float Smooth(float t) {
  t = gmath::Clamp01(t);
  return t * t * (3 - 2 * t);
}

// Both sides as height fields, the inner edge tucked under the strip.
template <class H, class C>
void Sides(LowPolyMesh& m, float inner, float outer, float z0, float z1, int cols, int rows, H height, C color) {
  m.HeightField(-outer, -inner, z0, z1, cols, rows, height, color);
  m.HeightField(inner, outer, z0, z1, cols, rows, height, color);
}

}  // namespace

float CourseGround::Profile(float ax, float innerHalfWidth) const {
  // Under the strip's edge the bank lies below the deepest dip, then rises to
  // a lip just above the strip's plane, then the hills climb towards the edge.
  const float bankStart = innerHalfWidth - 4.0f, bankTop = innerHalfWidth + 8.0f;
  if (ax <= bankStart) return -stripDepth - 0.4f;
  if (ax <= bankTop) return -stripDepth - 0.4f + (stripDepth + 0.7f) * Smooth((ax - bankStart) / (bankTop - bankStart));
  const float t = (ax - bankTop) / std::max(1.0f, outerHalfWidth - bankTop);
  return 0.3f + hillHeight * t * t;
}

float CourseGround::SideHeight(float x, float z, float length, float bumps, float seed) const {
  const float ax = std::fabs(x);
  const float base = Profile(ax, stripHalfWidth);
  // Bumps fade in away from the bank and out towards both ends of the biome.
  const float across = Smooth((ax - stripHalfWidth - 10.0f) / 40.0f);
  const float along = length > 0 ? std::sin(3.14159265f * gmath::Clamp01(z / length)) : 0.0f;
  const float n = TerrainGenerator::PerlinNoise(x * 0.021f + seed, z * 0.027f + seed * 0.37f);
  return base + bumps * (n - 0.35f) * 2.0f * across * along;
}

MeshPtr CourseGround::AddBiomeSides(LowPolyMesh& m, float length, float bumps, float seed, const Colors& colors) const {
  const float inner = stripHalfWidth - 4.0f;
  auto h = [&](float x, float z) { return SideHeight(x, z, length, bumps, seed); };
  auto c = [&](float, float, float y) { return gmath::LerpColor(colors.low, colors.high, (y - 0.3f) / (hillHeight * 0.6f)); };
  const int rows = std::max(2, static_cast<int>(length / 12.0f));
  // Finer near the course where the player sees it, coarser further out.
  const float mid = stripHalfWidth + 60.0f;
  Sides(m, inner, mid, 0, length, 9, rows, h, c);
  Sides(m, mid, outerHalfWidth, 0, length, 8, std::max(2, rows / 2), h, c);

  LowPolyMesh collision;
  Sides(collision, inner, mid, 0, length, 6, std::max(2, rows / 2), h, c);
  Sides(collision, mid, outerHalfWidth, 0, length, 4, 2, h, c);
  collision.mesh()->name = "Side ground";
  return collision.Finish();
}

MeshPtr CourseGround::AddFieldSurroundings(LowPolyMesh& m, float fieldHalfWidth, float fieldLength, float tail,
                                           const Colors& colors) const {
  const float length = fieldLength + tail;
  // Across the field the profile widens from the biomes' to the field's over
  // the first stretch; past the far end the ground closes in across the
  // middle and rises to a ridge that ends the world.
  auto h = [&](float x, float z) {
    const float ax = std::fabs(x);
    const float blend = Smooth(z / 30.0f);
    float y = gmath::Lerp(Profile(ax, stripHalfWidth), Profile(ax, fieldHalfWidth), blend);
    if (z > fieldLength) {
      const float beyond = (z - fieldLength) / std::max(1.0f, tail);
      const float closed = 0.3f + hillHeight * 0.35f * beyond * beyond + 0.12f * hillHeight * (ax / outerHalfWidth);
      y = gmath::Lerp(y, std::max(y, closed), Smooth((z - fieldLength) / 12.0f));
    }
    return y;
  };
  auto c = [&](float, float, float y) { return gmath::LerpColor(colors.low, colors.high, (y - 0.3f) / (hillHeight * 0.6f)); };
  const float inner = std::min(stripHalfWidth, fieldHalfWidth) - 4.0f;
  const int rows = std::max(2, static_cast<int>(fieldLength / 12.0f));
  Sides(m, inner, outerHalfWidth, 0, fieldLength, 18, rows, h, c);
  // Past the far end: one field all across.
  m.HeightField(-outerHalfWidth, outerHalfWidth, fieldLength, length, 28, 10, h, c);

  LowPolyMesh collision;
  Sides(collision, inner, outerHalfWidth, 0, fieldLength, 10, std::max(2, rows / 2), h, c);
  collision.HeightField(-outerHalfWidth, outerHalfWidth, fieldLength, length, 14, 6, h, c);
  collision.mesh()->name = "Field surroundings";
  return collision.Finish();
}

void CourseGround::AddBackGround(LowPolyMesh& m, float length, const Colors& colors) const {
  auto h = [&](float x, float z) {
    const float ax = std::fabs(x);
    const float back = Smooth(-z / length);
    return gmath::Lerp(Profile(ax, stripHalfWidth), 0.3f + hillHeight * 0.5f * back + 0.1f * hillHeight * ax / outerHalfWidth,
                       Smooth(-z / 40.0f));
  };
  auto c = [&](float, float, float y) { return gmath::LerpColor(colors.low, colors.high, (y - 0.3f) / (hillHeight * 0.6f)); };
  m.HeightField(-outerHalfWidth, outerHalfWidth, -length, 0, 24, 8, h, c);
}
