/*
 * Turns tuning values into the positions, sizes and colours of a landing field, stacked front to
 * back along a running z. Compute reads the palette first, because hole entries index into it and
 * ring colours come from it. It then adds the near hole rows, a strip shared by the disc and the
 * video hole, the far hole rows, the bull's-eye, the line strip and a closing band of ground. Each
 * step starts at the z the previous one left, so the order of the code is the order on the ground.
 */
#include "targets/LandingFieldLayout.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Tuning.h"

namespace {

// Cool to hot: blues and greens for the small numbers, yellow and orange in
// the middle, reds and violet for the jackpots.
const std::vector<LandingFieldLayout::PaletteEntry>& DefaultPalette() {
  // The numbers must rise from entry to entry: ColorOf takes the last one that does not exceed its
  // argument.
  static const std::vector<LandingFieldLayout::PaletteEntry> p = {
      {2, {0.23f, 0.48f, 1.00f}},  {3, {0.18f, 0.77f, 0.90f}}, {4, {0.18f, 0.83f, 0.63f}},
      {5, {0.33f, 0.82f, 0.33f}},  {6, {0.56f, 0.82f, 0.18f}}, {8, {1.00f, 0.85f, 0.23f}},
      {10, {1.00f, 0.63f, 0.15f}}, {15, {1.00f, 0.50f, 0.16f}}, {20, {1.00f, 0.31f, 0.23f}},
      {30, {0.94f, 0.16f, 0.43f}}, {50, {0.69f, 0.15f, 0.88f}}};
  return p;
}

// A missing section or palette falls back silently, while a malformed one logs an error. One bad
// entry rejects the whole list, so built-in and tuned entries never mix.
std::vector<LandingFieldLayout::PaletteEntry> ReadPalette(const Tuning& t) {
  const nlohmann::json& doc = t.document();
  auto s = doc.find("targets");
  if (s == doc.end() || !s->is_object()) return DefaultPalette();
  auto p = s->find("palette");
  if (p == s->end()) return DefaultPalette();
  std::vector<LandingFieldLayout::PaletteEntry> out;
  // An empty list counts as malformed, so the result has at least one entry and P - 1 in Compute
  // is a valid index.
  bool ok = p->is_array() && !p->empty();
  for (size_t i = 0; ok && i < p->size(); ++i) {
    const nlohmann::json& e = (*p)[i];
    std::string why;
    Color c;
    if (!e.is_array() || e.size() != 2 || !e[0].is_number_integer() || !Tuning::ToColor(e[1], c, why)) {
      ok = false;
      break;
    }
    const int n = e[0].get<int>();
    // Strictly rising also rules out duplicates: 2, 5, 5 fails at the third entry.
    if (n < 1 || (!out.empty() && n <= out.back().number)) {
      ok = false;
      break;
    }
    out.push_back({n, c});
  }
  if (!ok) {
    Log::Error("tuning: targets.palette must be a list of [number, colour] with numbers rising from 1; using the built-in palette");
    return DefaultPalette();
  }
  return out;
}

}  // namespace

int LandingFieldLayout::EntryOf(int number) const {
  for (size_t i = 0; i < palette.size(); ++i)
    if (palette[i].number == number) return static_cast<int>(i);
  return -1;
}

// The scan keeps overwriting the colour while entries are low enough. With the built-in palette 12
// gets the colour of 10, and 1, which is below every entry, keeps the front colour.
Color LandingFieldLayout::ColorOf(int number) const {
  Color c = palette.empty() ? Color::White() : palette.front().color;
  for (const PaletteEntry& e : palette)
    if (e.number <= number) c = e.color;
  return c;
}

LandingFieldLayout LandingFieldLayout::Compute(const Tuning& t) {
  LandingFieldLayout f;
  f.palette = ReadPalette(t);
  const int P = static_cast<int>(f.palette.size());
  const float cell = std::clamp(t.Float("targets.field.cell", 12.0f), 8.0f, 40.0f);
  const int columns = std::clamp(t.Int("targets.field.columns", 7), 1, 15);
  f.halfWidth = cell * columns * 0.5f;
  const int rowsNear = std::clamp(t.Int("targets.field.rowsNear", 7), 1, 40);
  const int rowsFar = std::clamp(t.Int("targets.field.rowsFar", 6), 0, 40);
  // The upper bound follows the cell, 3.6 for a cell of 12. The smallest cell, 8, still gives 2.4,
  // so the bounds stay in the order std::clamp requires.
  f.holeRadius = std::clamp(t.Float("targets.field.holeRadius", 2.5f), 0.8f, cell * 0.3f);
  f.holeScale = std::clamp(t.Float("targets.field.holeScale", 1.2f), 0.5f, 2.0f);
  f.holeDepth = std::clamp(t.Float("targets.field.holeDepth", 2.5f), 1.0f, 10.0f);
  // With the defaults the rim is 2.5 * 0.48 = 1.2 wide and the opening 2.5 * 1.2 + 1.2 * 1.2 * 0.5
  // = 3.72 in radius.
  f.rimWidth = f.holeRadius * 0.48f;
  // The cut lies between the pit's edge and the rim's outer edge, so the rim always bridges it.
  f.openingRadius = f.holeRadius * f.holeScale + f.rimWidth * f.holeScale * 0.5f;
  f.magnetForce = t.Float("targets.field.magnetForce", 0.5f);
  f.magnetDistance = t.Float("targets.field.magnetDistance", 9.0f);
  const bool magnets = t.Bool("targets.field.magnet", true);
  // Zero or less turns cycling off; the test at h.cycling also keeps the modulo from dividing by
  // zero.
  const int cycleEvery = std::max(0, t.Int("targets.field.cycleEveryRows", 3));
  const int totalRows = rowsNear + rowsFar;

  // Hole rows: a checkerboard of cells, the number rising with the row; the
  // middle column is one step richer.
  auto addRows = [&](int firstRow, int count, float z0) {
    Band b{z0, z0 + count * cell, cell, cell};
    f.bands.push_back(b);
    for (int r = 0; r < count; ++r) {
      // The row number runs on from the near block to the far one, so the tiers and the
      // checkerboard continue across the strip between them.
      const int row = firstRow + r;
      // P - 2 leaves one step free for the richer middle column. With 11 entries and 13 rows, row
      // 6 gives 6 * 9 / 12 = 4 and row 12 gives 9, whose middle hole reaches the last entry, 10.
      const int tier = totalRows > 1 ? row * (P - 2) / (totalRows - 1) : 0;
      for (int c = 0; c < columns; ++c) {
        if ((c + row) % 2 != 0) continue;
        HoleSpot h;
        h.center = Vector2(-f.halfWidth + (c + 0.5f) * cell, z0 + (r + 0.5f) * cell);
        // Seven columns have one middle, c = 3. Eight have two, c = 3 and 4, of which the
        // checkerboard leaves one in each row.
        const bool middle = std::abs(2 * c - (columns - 1)) <= 1;
        h.entry = std::clamp(tier + (middle ? 1 : 0), 0, P - 1);
        // With the default of 3, rows 2, 5, 8 and 11 qualify, but the middle of seven columns has
        // a hole only in odd rows, so rows 5 and 11 cycle.
        h.cycling = cycleEvery > 0 && middle && row % cycleEvery == cycleEvery - 1;
        h.magnet = magnets;
        f.holes.push_back(h);
      }
    }
    return b.z1;
  };

  float z = addRows(0, rowsNear, 0.0f);

  // The disc and the video hole side by side.
  const float special = std::clamp(t.Float("targets.field.specialDepth", 26.0f), 16.0f, 80.0f);
  // A cell as wide as halfWidth splits the strip in two, with the disc centred in the left cell
  // and the video hole in the right.
  f.bands.push_back({z, z + special, f.halfWidth, special});
  f.discRadius = std::clamp(t.Float("targets.disc.radius", 10.0f), 3.0f, special * 0.45f);
  f.discCenter = Vector2(-f.halfWidth * 0.5f, z + special * 0.5f);
  f.discNumbers = {2, 5, 3, 10, 2, 20, 4, 8};
  // Has comes first because a const nlohmann::json must not be indexed with a missing key.
  if (t.Has("targets.disc.numbers") && t.document()["targets"]["disc"]["numbers"].is_array()) {
    std::vector<int> n;
    for (const auto& v : t.document()["targets"]["disc"]["numbers"])
      if (v.is_number_integer() && v.get<int>() >= 1) n.push_back(v.get<int>());
    // The count is taken after unusable values are dropped: 5, 0, 8 becomes 5, 8 and is accepted.
    if (n.size() >= 2 && n.size() <= 16)
      f.discNumbers = n;
    else
      Log::Error("tuning: targets.disc.numbers needs 2 to 16 whole numbers from 1; using the built-in sectors");
  }
  f.discVideoSector = t.Int("targets.disc.videoSector", 5);
  // This runs after the sector list is final, since a shorter list can leave the index past its
  // end; -1 then means no video sector.
  if (f.discVideoSector >= static_cast<int>(f.discNumbers.size())) f.discVideoSector = -1;
  f.discSpeed = t.Float("targets.disc.speed", 50.0f);
  f.videoHoleCenter = Vector2(f.halfWidth * 0.5f, z + special * 0.5f);
  f.videoHoleNumber = std::max(1, t.Int("targets.videoHole.number", 10));
  z += special;

  // With no far rows the call is skipped, which keeps an empty band out of the list.
  if (rowsFar > 0) z = addRows(rowsNear, rowsFar, z);

  // The bull's-eye at the far end, for the best flights.
  f.bands.push_back({z, z + special, 2.0f * f.halfWidth, special});
  f.bullseyeRadius = std::clamp(t.Float("targets.bullseye.radius", 11.0f), 3.0f, special * 0.45f);
  f.bullseyeCenter = Vector2(0, z + special * 0.5f);
  const int defaults[3] = {50, 20, 8};
  for (int i = 0; i < 3; ++i) {
    f.bullseyeX[i] = std::max(1, t.Int("targets.bullseye.x." + std::to_string(i), defaults[i]));
    f.bullseyeColor[i] = f.ColorOf(f.bullseyeX[i]);
  }
  z += special;

  // The line strip across the far edge catches what flies past everything, then a last strip of ground.
  f.lineZ = z;
  f.lineDepthZ = 6.0f;
  f.lineNumber = std::max(1, t.Int("targets.line.number", 3));
  // The line strip adds no band of its own, so the bands leave a gap of lineDepthZ here.
  z += f.lineDepthZ;
  f.bands.push_back({z, z + cell, 2.0f * f.halfWidth, cell});
  // With the defaults the length is 84 + 26 + 72 + 26 + 6 + 12 = 226.
  f.length = z + cell;
  return f;
}
