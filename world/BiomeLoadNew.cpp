#include "world/BiomeLoadNew.h"

#include <algorithm>
#include <cstdint>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "flight/ControllerFly.h"
#include "game/SavedKeys.h"
#include "world/Biome.h"
#include "world/BiomeChain.h"
#include "physics/Collider.h"

int BiomeLoadNew::CourseBiomeCount(int templates, int progress) {
  if (templates <= 0) return 0;
  const int64_t n = templates;
  const int64_t s = std::max(progress, 0);
  // Three templates at progress 2 give 3 * 3 + 3 = 12, from blocks of 3, 4 and 5. The sum is
  // 64-bit so that a huge saved progress reaches the cap instead of overflowing here.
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
  if (laidOut_) return places_.empty() ? Vector3(0, 0, kFirstBiomeZ) : places_.back().end;
  if (biomes.empty()) return Vector3(0, 0, kFirstBiomeZ);
  const Biome& last = *biomes.back();
  return last.startEnd ? last.startEnd->transform.position() : last.transform()->position();
}

namespace {
// Places in the creation order (and collider serials) set aside for each biome
// of a laid-out course: far more than one biome makes.
constexpr uint64_t kOrderPerBiome = uint64_t(1) << 20;
}  // namespace

void BiomeLoadNew::LayOut(int total, float playerZ) {
  const int n = static_cast<int>(biomesAdd.size());
  // The places a copy would take: the same sums as placing a copy and reading
  // its markers (BiomeChain::ChainedPosition, Transform), so every biome
  // stands where a copy made at once would stand.
  Transform* parent = transform();
  places_.clear();
  places_.reserve(static_cast<size_t>(total));
  int t = IDBiomeStart;
  for (int block = 0; block < n && static_cast<int>(places_.size()) < total; ++block) {
    for (int k = 0; k < progress_ + 1 + block && static_cast<int>(places_.size()) < total; ++k) {
      Place p;
      p.tmpl = t;
      t = t + 1 > n - 1 ? 0 : t + 1;
      const Extent& e = biomesAddExtents[static_cast<size_t>(p.tmpl)];
      const Vector3 world = places_.empty() ? Vector3(0, 0, kFirstBiomeZ)
                                            : Vector3(0.0f, places_.back().end.y - e.start.y, places_.back().end.z - e.start.z);
      p.local = parent->InverseTransformPoint(world);
      p.start = parent->TransformPoint(p.local + e.start);
      p.end = parent->TransformPoint(p.local + e.end);
      places_.push_back(p);
    }
  }
  laidOut_ = true;
  biomes.assign(places_.size(), nullptr);
  objectsPerCopy_.assign(biomesAdd.size(), -1);
  gameObject()->reservedChildren.clear();
  reservedFor_.clear();
  reservedOrder_ = scene()->ReserveCreationOrder(kOrderPerBiome * places_.size());
  reservedSerials_ = Collider::ReserveSerials(kOrderPerBiome * places_.size());
  // In course order: a biome in the window is made now; one outside it has
  // the slots its copy would take set aside (the first copy of a template is
  // made, hidden, to learn how many that is), so every object made later
  // stands where it would have stood had the whole course been made now.
  std::vector<float> z(places_.size());
  size_t made = 0;
  for (size_t i = 0; i < places_.size(); ++i) {
    z[i] = parent->TransformPoint(places_[i].local).z;
    const bool inside = BiomeChain::InWindow(z[i], playerZ, zonePos);
    const long count = objectsPerCopy_[static_cast<size_t>(places_[i].tmpl)];
    if (inside || count < 0) {
      if (Biome* b = Make(i)) {
        ++made;
        if (!inside) b->gameObject()->SetActive(false);
      }
      continue;
    }
    gameObject()->reservedChildren.push_back({made, scene()->ReserveSlots(static_cast<size_t>(count))});
    reservedFor_.push_back(i);
  }
  window_.Reset(z, playerZ, zonePos);
}

Biome* BiomeLoadNew::Make(size_t index) {
  const Place& p = places_[index];
  const Template& tmpl = biomesAdd[static_cast<size_t>(p.tmpl)];
  Scene& s = *scene();
  // The slots set aside for it, and its place among the biomes made so far.
  std::vector<uint32_t> slots;
  auto& blocks = gameObject()->reservedChildren;
  size_t block = 0;
  while (block < reservedFor_.size() && reservedFor_[block] < index) ++block;
  const bool reserved = block < reservedFor_.size() && reservedFor_[block] == index;
  if (reserved) slots = std::move(blocks[block].slots);
  Scene::CreationScope wakeTogether(s);
  GameObject* copy = nullptr;
  {
    Scene::CreationOrderScope order(s, reservedOrder_ + kOrderPerBiome * index);
    Collider::SerialScope serials(reservedSerials_ + kOrderPerBiome * index);
    Scene::SlotScope inSlots(s, std::move(slots));
    const size_t before = s.objectCount();
    copy = tmpl ? s.Instantiate(tmpl, transform()) : nullptr;
    objectsPerCopy_[static_cast<size_t>(p.tmpl)] = static_cast<long>(s.objectCount() - before);
  }
  if (reserved) {
    blocks.erase(blocks.begin() + static_cast<long>(block));
    reservedFor_.erase(reservedFor_.begin() + static_cast<long>(block));
  }
  Biome* biome = copy ? copy->GetComponent<Biome>() : nullptr;
  if (!biome) {
    Log::Error("Course '{}': a biome template made no biome; it is left out.", gameObject()->name);
    if (copy) {
      copy->SetActive(false);
      s.Destroy(copy);
    }
    return nullptr;
  }
  // Among the biomes made so far in course order, and before the slots set aside for later ones.
  size_t below = 0;
  for (size_t i = 0; i < index; ++i) below += biomes[i] ? 1 : 0;
  if (static_cast<size_t>(copy->transform.GetSiblingIndex()) != below) copy->transform.SetSiblingIndex(static_cast<int>(below));
  for (size_t k = block; k < blocks.size(); ++k) ++blocks[k].beforeChild;
  copy->transform.SetLocalPosition(p.local);
  biomes[index] = biome;
  if (onBiomeMade) onBiomeMade(*this, *biome, static_cast<int>(index));
  return biome;
}

void BiomeLoadNew::Show(size_t index, bool inside) {
  Biome* biome = biomes[index];
  if (!biome) {
    if (inside && laidOut_) Make(index);
    return;
  }
  GameObject* obj = biome->gameObject();
  if (obj->activeSelf() != inside) obj->SetActive(inside);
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

  progress_ = std::max(IDBiomeStartStatic, 0);
  const int total = CourseBiomeCount(n, progress_);
  if (static_cast<int64_t>(n) * (progress_ + 1) + static_cast<int64_t>(n) * (n - 1) / 2 > total)
    Log::Error("Course '{}': progress {} asks for more than {} biomes; the course is cut there.", gameObject()->name,
               IDBiomeStartStatic, kMaxBiomes);

  const float playerZ = PlayerZ();
  if (biomesAddExtents.size() == biomesAdd.size()) {
    {
      Scene::CreationScope scope(*scene());
      LayOut(total, playerZ);
    }
    if (onCourseBuilt) onCourseBuilt(*this);
    return;
  }

  biomes.reserve(static_cast<size_t>(total));
  int t = IDBiomeStart;
  {
    // One scope for the whole course: biomes hidden by the window before it
    // closes do not wake, so their ground is built only when the player nears.
    Scene::CreationScope scope(*scene());
    for (int block = 0; block < n && static_cast<int>(biomes.size()) < total; ++block) {
      for (int k = 0; k < progress_ + 1 + block && static_cast<int>(biomes.size()) < total; ++k) {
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
    if (onBiomeMade)
      for (size_t i = 0; i < biomes.size(); ++i) onBiomeMade(*this, *biomes[i], static_cast<int>(i));
  }
  std::vector<float> z;
  z.reserve(biomes.size());
  for (Biome* b : biomes) z.push_back(b->gameObject()->transform.position().z);
  window_.Reset(z, playerZ, zonePos);
  if (onCourseBuilt) onCourseBuilt(*this);
}

void BiomeLoadNew::Update() {
  const float playerZ = PlayerZ();
  window_.Apply(playerZ, zonePos, [this](size_t i, bool inside) { Show(i, inside); });
  if (biomes.empty() || !player) return;
  const float firstStartZ = laidOut_ ? places_.front().start.z : BiomeChain::StartZ(*biomes.front());
  if (playerZ > firstStartZ && IDBiomeStart == IDBiomeStartLocal) {
    ++IDBiomeStart;
    IDBiomeStartStatic = SavedKeys::CountedOnce(IDBiomeStartStatic);
    SavedKeys::IDBiomeStartStatic.Write(IDBiomeStartStatic);
    SavedKeys::IDBiomeStart.Write(IDBiomeStart);
  }
}
