#pragma once
// Where the landing field puts its targets, in the field's own frame (x
// across, z along the course from the field's near edge, y up), and which
// palette entry each numbered hole starts with. Numbers grow with distance,
// so a strong flight reaches the high multipliers and a weak one still drops
// into a low hole near the field's front.
#include <string>
#include <vector>

#include "engine/MathTypes.h"

class Tuning;

struct LandingFieldLayout {
  /// One colour for one number, everywhere in the field (low numbers cool, high hot).
  struct PaletteEntry {
    int number = 2;
    Color color;
  };
  /// A numbered hole.
  struct HoleSpot {
    Vector2 center{0, 0};  ///< field x, z
    int entry = 0;         ///< palette index it starts with
    bool cycling = false;  ///< cycles among four entries around `entry` until the player arrives
    bool magnet = false;
  };
  /// A band of ground along z with square-ish cells; holes sit in its cells.
  struct Band {
    float z0 = 0, z1 = 0;  ///< field z range
    float cellX = 12, cellZ = 12;
  };

  // Field size and ground.
  float halfWidth = 42;
  float length = 0;  ///< filled by Compute: the far edge of the last band
  std::vector<Band> bands;

  // Numbered holes.
  std::vector<PaletteEntry> palette;
  std::vector<HoleSpot> holes;
  float holeRadius = 2.5f;    ///< pit radius at scale 1
  float holeScale = 1.2f;     ///< every entry's size
  float openingRadius = 3.6f;  ///< the cut in the ground (covers the largest pit; the rim bridges the gap)
  float holeDepth = 2.5f;
  float rimWidth = 1.2f;      ///< at scale 1
  float magnetForce = 0.5f;
  float magnetDistance = 9.0f;

  // The bull's-eye.
  Vector2 bullseyeCenter{0, 0};
  float bullseyeRadius = 10;  ///< outer ring
  int bullseyeX[3] = {50, 20, 8};  ///< inner, middle, outer
  Color bullseyeColor[3];

  // The spinning disc.
  Vector2 discCenter{0, 0};
  float discRadius = 10;
  std::vector<int> discNumbers;  ///< one per sector, clockwise from +Z
  int discVideoSector = -1;      ///< the sector that asks for a video first
  float discSpeed = 50;

  // The video hole.
  Vector2 videoHoleCenter{0, 0};
  int videoHoleNumber = 10;

  // The line strip across the field's far end.
  float lineZ = 0;      ///< near edge
  float lineDepthZ = 6;  ///< extent along z
  int lineNumber = 3;

  /// The palette index of `number`, or -1.
  int EntryOf(int number) const;
  /// Colour of a number: its palette colour, or the nearest lower entry's.
  Color ColorOf(int number) const;

  /// The default field with values from the "targets" section of `tuning`
  /// (missing values keep the built-in ones).
  static LandingFieldLayout Compute(const Tuning& tuning);
};
