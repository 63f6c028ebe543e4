#pragma once
// Builds the whole course of a level before its first frame: blocks of
// biomes copied from `biomesAdd`, chained end to start along z from
// (0, 0, 300), and shows only those in a window around the player.
//
// Across levels: the first template of a level's course advances by one, and
// the course grows by one biome per block, for every level in which the
// player flew past the start of the first biome. Both counters are saved
// ("IDBiomeStart", "IDBiomeStartStatic").
//
// With N templates, first template t and progress count S, block i (0..N-1)
// places S + 1 + i biomes, N * (S + 1) + N * (N - 1) / 2 in all, cycling
// through the templates from t. Biomes outside the window are hidden as they
// are made, so they wake (and build their ground) only when the player comes
// near. When the templates' marker places are known (`biomesAddExtents`) the
// course is laid out from them and a biome is made only when it first comes
// into the window, in the place it would have taken in the creation order:
// a long course then costs no more to load than a short one.
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/MathTypes.h"
#include "engine/Scene.h"
#include "world/CourseWindow.h"

class Biome;
class ControllerFly;
class Transform;

class BiomeLoadNew : public Component {
 public:
  /// Window along z relative to the player: a biome is shown when
  /// player z + y <= biome z <= player z + x (x ahead, y behind, usually < 0).
  Vector2 zonePos{0, 0};
  /// Not read by the game.
  int cyclesLoadBiomes = 0;
  /// Index of the first template of this level's course (saved).
  int IDBiomeStart = 0;
  /// Progress count that lengthens the course (saved; only grows).
  int IDBiomeStartStatic = 0;
  /// The IDBiomeStart this level was built with.
  int IDBiomeStartLocal = 0;
  /// The biome templates in course order; each copy's root carries a Biome.
  std::vector<Template> biomesAdd;
  /// The biomes of this level in placing order (children of this object);
  /// null for a biome laid out but not made yet (see biomesAddExtents).
  std::vector<Biome*> biomes;
  /// The flight controller whose position is the player's (its single instance, at start).
  ControllerFly* controller = nullptr;

  // Beyond the declared fields.
  /// The player's transform; taken from `controller` at start, or wired by a
  /// scene without a flight controller (tests, tools).
  Transform* player = nullptr;
  /// Called once the course is laid out (before any biome's first frame), for
  /// what sits after its end (the landing field).
  std::function<void(BiomeLoadNew&)> onCourseBuilt;
  /// Where the start and end markers stand in a copy of each template (its
  /// root unturned and unscaled), one entry per template of biomesAdd. When
  /// every template has one, biomes are made as they first come into the window.
  struct Extent {
    Vector3 start{0};
    Vector3 end{0};
  };
  std::vector<Extent> biomesAddExtents;
  /// Called for every biome as it is made (`index` in placing order), before it wakes.
  std::function<void(BiomeLoadNew&, Biome&, int index)> onBiomeMade;

  /// Where the first biome of every course stands, world units.
  static constexpr float kFirstBiomeZ = 300.0f;
  /// Most biomes one course holds; a progress count beyond it (a damaged save)
  /// builds this many and says so instead of exhausting memory.
  static constexpr int kMaxBiomes = 20000;

  /// Reads the saved counters.
  void Awake() override;
  /// Builds the course.
  void Start() override;
  /// The window, then the once-per-level progress step.
  void Update() override;

  /// Does nothing: the course is built at start.
  void GenerationBiome() {}

  /// Number of biomes of a course of `templates` templates with progress `progress`:
  /// N * (S + 1) + N * (N - 1) / 2 (a negative progress counts as 0), capped at kMaxBiomes.
  static int CourseBiomeCount(int templates, int progress);
  /// World position of the end marker of the last biome (the course's end);
  /// (0, 0, kFirstBiomeZ) when there are no biomes.
  Vector3 CourseEnd() const;

 private:
  float PlayerZ() const;
  /// Lays the course out from biomesAddExtents and makes the biomes in the window.
  void LayOut(int total, float playerZ);
  /// Makes biome `index` of a laid-out course in its place, in the slots set
  /// aside for it if there are any; null when its template makes no biome.
  Biome* Make(size_t index);
  /// Shows or hides biome `index`, making it first if it was never made.
  void Show(size_t index, bool inside);

  /// Of a laid-out course: each biome's template, local position, and the
  /// world places of its origin and its markers.
  struct Place {
    int tmpl = 0;
    Vector3 local{0}, start{0}, end{0};
  };
  std::vector<Place> places_;
  /// Objects one copy of each template makes itself (-1: not known until one is made).
  std::vector<long> objectsPerCopy_;
  /// The biome each of this object's reserved slot blocks stands for, in course order.
  std::vector<size_t> reservedFor_;
  uint64_t reservedOrder_ = 0, reservedSerials_ = 0;
  bool laidOut_ = false;
  int progress_ = 0;
  /// The biomes in z order, for a window whose cost does not grow with the course.
  CourseWindow window_;
};
