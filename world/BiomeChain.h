#pragma once
// What both course builders share: laying a new biome against the end of the
// previous one, and the window along z that decides which biomes are shown.
#include <vector>

#include "engine/MathTypes.h"

class Biome;
class GameObject;

struct BiomeChain {
  /// World position for `next` so that its start marker meets `prev`'s end
  /// marker in y and z: (x, prev end y - own start local y, prev end z - own
  /// start local z). A biome without markers stands in with its own origin.
  static Vector3 ChainedPosition(const Biome& prev, const Biome& next, float x);
  /// World z of a biome's start marker (its origin when it has none).
  static float StartZ(const Biome& biome);
  /// True when playerZ + zonePos.y <= biomeZ <= playerZ + zonePos.x
  /// (zonePos.x = reach ahead, zonePos.y = reach behind, usually negative).
  static bool InWindow(float biomeZ, float playerZ, const Vector2& zonePos) {
    return playerZ + zonePos.y <= biomeZ && biomeZ <= playerZ + zonePos.x;
  }
  /// Shows the biomes inside the window and hides the others, touching only
  /// those whose shown state changes. Positions are the biomes' world origins.
  static void ApplyWindow(const std::vector<Biome*>& biomes, float playerZ, const Vector2& zonePos);
};
