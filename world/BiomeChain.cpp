/*
 * Lays course pieces marker to marker and switches them on or off by their distance along z from
 * the player.
 */
#include "world/BiomeChain.h"

#include "engine/GameObject.h"
#include "world/Biome.h"

Vector3 BiomeChain::ChainedPosition(const Biome& prev, const Biome& next, float x) {
  const Vector3 prevEnd = prev.startEnd ? prev.startEnd->transform.position() : prev.transform()->position();
  const Vector3 ownStart = next.startPos ? next.startPos->transform.localPosition : Vector3(0);
  // With the previous end at z 500 and a start marker at local z -20, the origin goes to 520,
  // which puts the marker at 500.
  return Vector3(x, prevEnd.y - ownStart.y, prevEnd.z - ownStart.z);
}

float BiomeChain::StartZ(const Biome& biome) {
  return biome.startPos ? biome.startPos->transform.position().z : biome.transform()->position().z;
}

void BiomeChain::ApplyWindow(const std::vector<Biome*>& biomes, float playerZ, const Vector2& zonePos) {
  for (Biome* biome : biomes) {
    if (!biome) continue;
    GameObject* obj = biome->gameObject();
    const bool inside = InWindow(obj->transform.position().z, playerZ, zonePos);
    if (obj->activeSelf() != inside) obj->SetActive(inside);
  }
}
