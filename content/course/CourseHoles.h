#pragma once
// Numbered holes sunk into the course's terrain strips, so that a flight of
// any length ends over targets: a few holes per biome, their numbers rising
// along the course (low near the start, high near the landing field at its
// end). The strip's hole fade levels the ground around each hole and sinks
// the vertex under it, so a look into a hole shows its pit.
//
// Every hole sits on a vertex of the strip's grid (the fade sinks exactly
// that vertex) and shares the landing field's palette, so each number keeps
// its colour everywhere.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/MathTypes.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "render/MeshRenderer.h"
#include "targets/HoleNumber.h"

class Biome;
class BiomeLoadNew;
class GameObject;
class Scene;
class Transform;
class Tuning;

struct CourseHoleKit {
  std::vector<HoleNumber::Number> palette;  ///< the field's numbers, one material each
  MaterialPtr pitMaterial;
  MeshPtr pitMesh, rimMesh, rimFloorMesh;
  /// Pits drawn at range, one per LandingMeshes::kPitSteps entry.
  std::vector<MeshPtr> pitRangeMeshes;
  /// Rims drawn at range, shared by every rim.
  std::shared_ptr<const DetailLevels> rimLevels;
  float holeRadius = 2.5f, holeScale = 1.2f, holeDepth = 2.5f, rimWidth = 1.2f;
  /// How far inside the pit's wall a hole's trigger stays.
  static constexpr float kTriggerClearance = 0.15f;
  /// Height above the rim of the top of a hole's trigger's axis: the middle of
  /// a character lying on the rim.
  static constexpr float kTriggerTop = 0.6f;
  /// Radius of a hole's trigger: an upright capsule whose axis runs from the
  /// pit's floor up to kTriggerTop.
  float TriggerRadius() const { return std::max(0.1f, holeRadius * holeScale - kTriggerClearance); }
  float magnetForce = 0.5f, magnetDistance = 9.0f;
  /// Radius of level ground around each hole (the strip's fade), world units.
  float fade = 10.0f;
  /// Where a biome's holes sit, in the biome's frame (x, z), on grid vertices.
  std::vector<Vector2> biomeSpots;
  /// The pits of biomeSpots merged a row at a time: the near copy and the
  /// copies for range of each row in turn.
  std::vector<MeshPtr> biomePitPieces;
  /// What the kit's meshes are cached under (SceneryMeshCache): every input they depend on.
  std::string meshKey;

  /// The kit for strips with vertices `spacing` apart, from the tuning's
  /// "targets" section (palette, hole sizes) and "world.courseHoles".
  static std::shared_ptr<const CourseHoleKit> Make(const Tuning& tuning, float spacing, float biomeLength);

  /// The ground over the cut a strip makes for its holes, for a tile whose
  /// grid is `grid`: the strip sinks the vertex under a hole, which opens a
  /// funnel in the six triangles around it, and at their corners the funnel
  /// reaches past the rim (the further the smaller the hole). The cover lays
  /// those triangles again beyond the rim, with the sunk vertex back at the
  /// rim's height: the ground as the fade levels it. Null for a grid without
  /// holes. Same frame as the grid.
  MeshPtr CutCover(const Mesh& grid) const;

  /// A holder under `parent` with one hole at each spot (local x, z), each
  /// starting with the palette entry `entries[i]` (clamped to the palette).
  GameObject* AddHoles(Scene& scene, Transform* parent, const std::vector<Vector2>& spots,
                       const std::vector<int>& entries) const;
};

/// Gives biome `index` of a laid-out course the entries its holes draw from:
/// a window of three palette entries that rises from `lowEntry` at the first
/// biome to `topEntry` at the last (call it as each biome is made).
void RiseHoleNumbersAlongCourse(const BiomeLoadNew& course, Biome& biome, int index, int lowEntry, int topEntry);
