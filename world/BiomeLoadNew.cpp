#include "world/BiomeLoadNew.h"

#include <algorithm>
#include <cstdint>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "flight/ControllerFly.h"
#include "game/SavedKeys.h"
#include "world/Biome.h"
#include "world/BiomeChain.h"

int BiomeLoadNew::CourseBiomeCount(int templates, int progress) {
  if (templates <= 0) return 0;
  const int64_t n = templates;
  const int64_t s = std::max(progress, 0);
  const int64_t count = n * (s + 1) + n * (n - 1) / 2;
  return static_cast<int>(std::min<int64_t>(count, kMaxBiomes));
}

void BiomeLoadNew::Awake() {
  IDBiomeStart = SavedKeys::IDBiomeStart.Read();
  IDBiomeStartStatic = SavedKeys::IDBiomeStartStatic.ReadIn(0, SavedKeys::kCounterMax);
}

float BiomeLoadNew::PlayerZ() const {
  // Without a player the window stands at the launch point.
  return player ? player->position().z : 0.0f;
}

Vector3 BiomeLoadNew::CourseEnd() const {
  if (biomes.empty()) return Vector3(0, 0, kFirstBiomeZ);
  const Biome& last = *biomes.back();
  return last.startEnd ? last.startEnd->transform.position() : last.transform()->position();
}

void BiomeLoadNew::Start() {
  controller = ControllerFly::controller;
  if (controller) player = controller->transform();

  const int n = static_cast<int>(biomesAdd.size());
  // A start index past the last template (fewer templates than last level, or
  // a damaged save) starts the course over at the first template.
  if (IDBiomeStart > n - 1 || IDBiomeStart < 0) {
    if (IDBiomeStart != 0)
      Log::Error("Saved progress: '{}' holds {}, past the {} biome templates; the course starts at the first",
                 SavedKeys::IDBiomeStart.name, IDBiomeStart, n);
    IDBiomeStart = 0;
    SavedKeys::IDBiomeStart.Write(0);
  }
  IDBiomeStartLocal = IDBiomeStart;
  if (n == 0) {
    Log::Error("Course '{}' has no biome templates; the level has no course.", gameObject()->name);
    return;
  }

  const int progress = std::max(IDBiomeStartStatic, 0);
  const int total = CourseBiomeCount(n, progress);
  if (static_cast<int64_t>(n) * (progress + 1) + static_cast<int64_t>(n) * (n - 1) / 2 > total)
    Log::Error("Course '{}': progress {} asks for more than {} biomes; the course is cut there.", gameObject()->name,
               IDBiomeStartStatic, kMaxBiomes);
  biomes.reserve(static_cast<size_t>(total));

  const float playerZ = PlayerZ();
  int t = IDBiomeStart;
  {
    // One scope for the whole course: biomes hidden by the window before it
    // closes do not wake, so their ground is built only when the player nears.
    Scene::CreationScope scope(*scene());
    for (int block = 0; block < n && static_cast<int>(biomes.size()) < total; ++block) {
      for (int k = 0; k < progress + 1 + block && static_cast<int>(biomes.size()) < total; ++k) {
        const Template& tmpl = biomesAdd[static_cast<size_t>(t)];
        t = t + 1 > n - 1 ? 0 : t + 1;
        GameObject* copy = tmpl ? scene()->Instantiate(tmpl, transform()) : nullptr;
        Biome* biome = copy ? copy->GetComponent<Biome>() : nullptr;
        if (!biome) {
          Log::Error("Course '{}': a biome template made no biome; it is left out.", gameObject()->name);
          if (copy) {
            copy->SetActive(false);
            scene()->Destroy(copy);
          }
          continue;
        }
        if (biomes.empty())
          copy->transform.SetPosition(Vector3(0, 0, kFirstBiomeZ));
        else
          copy->transform.SetPosition(BiomeChain::ChainedPosition(*biomes.back(), *biome, 0.0f));
        biomes.push_back(biome);
        if (!BiomeChain::InWindow(copy->transform.position().z, playerZ, zonePos)) copy->SetActive(false);
      }
    }
  }
  window_.Reset(biomes, playerZ, zonePos);
  if (onCourseBuilt) onCourseBuilt(*this);
}

void BiomeLoadNew::Update() {
  const float playerZ = PlayerZ();
  window_.Apply(playerZ, zonePos);
  if (biomes.empty() || !player) return;
  if (playerZ > BiomeChain::StartZ(*biomes.front()) && IDBiomeStart == IDBiomeStartLocal) {
    ++IDBiomeStart;
    IDBiomeStartStatic = SavedKeys::CountedOnce(IDBiomeStartStatic);
    SavedKeys::IDBiomeStartStatic.Write(IDBiomeStartStatic);
    SavedKeys::IDBiomeStart.Write(IDBiomeStart);
  }
}
