#include "world/SettingsBiomeLoad.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "world/Biome.h"
#include "world/BiomeChain.h"

void SettingsBiomeLoad::Start() { newBiomeIDZORVEK = static_cast<int>(biomes.size()) - 1; }

void SettingsBiomeLoad::LateUpdate() {
  if (!controller) return;
  const float playerZ = controller->transform.position().z;
  BiomeChain::ApplyWindow(biomes, playerZ, zonePos);
  if (biomes.empty() || !biomes.back()) return;
  if (biomes.back()->transform()->position().z <= playerZ + zonePos.x) GenerationBiome();
}

void SettingsBiomeLoad::GenerationBiome() {
  // A template list shorter than the cycle, or an empty template, cannot be
  // appended; say so once instead of every frame.
  const bool inRange = newBiomeID >= 0 && newBiomeID < static_cast<int>(biomesAdd.size());
  if (!inRange || !biomesAdd[static_cast<size_t>(newBiomeID)] || biomes.empty() || !biomes.back()) {
    if (!reportedBadTemplate_)
      Log::Error("Endless course '{}': no template {} to append (templates: {}, biomes: {}).", gameObject()->name,
                 newBiomeID, biomesAdd.size(), biomes.size());
    reportedBadTemplate_ = true;
    return;
  }
  Biome* prev = biomes.back();
  GameObject* copy = nullptr;
  Biome* biome = nullptr;
  {
    // Lay the copy out before it wakes, so it wakes where it stays. (Copies
    // are never batched as static geometry here, so there is no flag to clear.)
    Scene::CreationScope scope(*scene());
    copy = scene()->Instantiate(biomesAdd[static_cast<size_t>(newBiomeID)]);
    biome = copy ? copy->GetComponent<Biome>() : nullptr;
    if (biome) {
      copy->SetActive(true);
      const float ownX = copy->transform.position().x;
      copy->transform.SetPosition(BiomeChain::ChainedPosition(*prev, *biome, ownX));
    } else if (copy) {
      copy->SetActive(false);
      scene()->Destroy(copy);
    }
  }
  if (!biome) {
    if (!reportedBadTemplate_) Log::Error("Endless course '{}': template {} made no biome.", gameObject()->name, newBiomeID);
    reportedBadTemplate_ = true;
    return;
  }
  endBiome = biome;
  endBiomeID = 4;
  biomes.push_back(biome);
  ++newBiomeIDZORVEK;
  ++newBiomeID;
  if (newBiomeID > countStartBiomes) newBiomeID = 0;
}
