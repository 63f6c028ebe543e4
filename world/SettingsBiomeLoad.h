#pragma once
// An endless course: starts from the biomes already placed in the scene and
// appends a copy of the next template whenever the last biome comes within
// `zonePos.x` ahead of the player, cycling through templates
// 0..countStartBiomes. Shows only the biomes in the same window as
// BiomeLoadNew. Appended biomes stay until the scene reloads.
#include <vector>

#include "engine/Component.h"
#include "engine/MathTypes.h"
#include "engine/Scene.h"

class Biome;
class GameObject;

class SettingsBiomeLoad : public Component {
 public:
  /// Window along z relative to the player (x ahead, y behind); x is also how
  /// far ahead the last biome may be before a new one is appended.
  Vector2 zonePos{0, 0};
  /// Whose position is the player's.
  GameObject* controller = nullptr;
  /// The course so far; starts with the biomes placed in the scene (at least one).
  std::vector<Biome*> biomes;
  /// The templates to append; each copy's root carries a Biome.
  std::vector<Template> biomesAdd;
  /// Not read by the game.
  int newBiomeCount = 0;
  /// Set to 4 at every append; not read otherwise.
  int endBiomeID = 0;
  /// Highest template index used: templates 0..countStartBiomes are cycled.
  int countStartBiomes = 4;
  /// Not read by the game.
  float endPosY = 0, endPosZ = 0;
  /// Number of biomes minus one, raised at every append.
  int newBiomeIDZORVEK = 0;
  /// Index of the next template to append.
  int newBiomeID = 0;
  /// The last biome appended.
  Biome* endBiome = nullptr;

  void Start() override;
  /// After every per-frame update: the window, then at most one append.
  void LateUpdate() override;

  /// Appends one biome: a top-level copy of biomesAdd[newBiomeID] laid against
  /// the end of the last biome (keeping the x the template gives it).
  void GenerationBiome();

 private:
  bool reportedBadTemplate_ = false;
};
