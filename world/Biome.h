#pragma once
// One piece of the course: ground, scenery and (optionally) landing holes,
// with a marker where it starts and one where it ends. The course builders
// chain biomes so that each one's start marker meets the previous one's end
// marker, and show only the biomes near the player.
//
// Order: at creation the two markers are hidden (their positions stay valid
// for chaining); before its first frame a biome that assigns its holes gives
// each of them an entry drawn from `randomValues`.
#include <vector>

#include "engine/Component.h"

class GameObject;
class HoleNumber;

class Biome : public Component {
 public:
  /// Identifier of the biome; nothing reads it.
  int IDBiome = 0;
  /// Not read by the game (kept with the scene data).
  float posActiveValue = 50.0f;
  /// The biome assigns its holes' entries before its first frame.
  bool onEnableRandom = false;
  /// Palette indices the biome may give its holes; each hole draws one on its own.
  std::vector<int> randomValues;
  /// Optional holder whose direct children are the biome's holes. When set,
  /// `holeNumbers` is refilled from it at start (and nothing is assigned
  /// unless onEnableRandom is set).
  GameObject* parentHoles = nullptr;
  /// The biome's holes; filled from parentHoles at start when that is set.
  std::vector<HoleNumber*> holeNumbers;
  /// Marker of the biome's entry point (hidden at creation).
  GameObject* startPos = nullptr;
  /// Marker of the biome's exit point (hidden at creation).
  GameObject* startEnd = nullptr;

  /// Hides the markers.
  void Awake() override;
  /// Collects the holes and assigns their entries.
  void Start() override;
};
