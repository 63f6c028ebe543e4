/*
 * Hides a course piece's two markers on creation, then hands random palette entries to its holes,
 * checking each draw against the palette of the hole that receives it.
 */
#include "world/Biome.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "targets/HoleNumber.h"

void Biome::Awake() {
  if (startPos) startPos->SetActive(false);
  if (startEnd) startEnd->SetActive(false);
}

void Biome::Start() {
  if (parentHoles) {
    // Returns before the clear, so a biome that assigns nothing keeps the holeNumbers it was
    // given.
    if (!onEnableRandom) return;
    holeNumbers.clear();
    for (Transform* child : parentHoles->transform.children())
      if (auto* hole = child->gameObject()->GetComponent<HoleNumber>()) holeNumbers.push_back(hole);
  }
  if (!onEnableRandom || holeNumbers.empty()) return;
  if (randomValues.empty()) {
    Log::Error("Biome '{}' assigns its holes but has no entries to give them.", gameObject()->name);
    return;
  }
  const int count = static_cast<int>(randomValues.size());
  for (HoleNumber* hole : holeNumbers) {
    if (!hole || !hole->onEnableIDonBiome) continue;
    // With three values the index must be 0 to 2, so this relies on Random::Range leaving out its
    // upper bound.
    const int entry = randomValues[static_cast<size_t>(Random::Range(0, count))];
    // An entry outside the hole's palette would leave the hole pointing at
    // nothing when the player finishes in it; the hole keeps its own entry.
    if (entry < 0 || entry >= static_cast<int>(hole->numbers.size())) {
      Log::Error("Biome '{}': entry {} is outside the palette of hole '{}' ({} entries); the hole keeps its own.",
                 gameObject()->name, entry, hole->gameObject()->name, hole->numbers.size());
      continue;
    }
    hole->SetLoadID(entry, false);
  }
}
