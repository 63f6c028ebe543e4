#pragma once
// The biome templates of the course: each kind has its own ground colours,
// relief and scenery made in code. A copy is a Biome with its start and end
// markers, a terrain strip (TerrainParentScript tiles) and one merged
// scenery mesh (side ground and every prop: one draw call), plus the side
// ground's collider. Scenery meshes are built once per template and shared
// by its copies; a copy builds its terrain tiles when it first wakes.
#include <string>
#include <vector>

#include "content/CourseGround.h"
#include <memory>

#include "content/course/CourseHoles.h"
#include "engine/MathTypes.h"
#include "engine/Scene.h"
#include "render/Material.h"
#include "world/BiomeLoadNew.h"

class Tuning;

/// The kinds of biome the course is made of.
enum class BiomeKind { Meadow, Forest, Town, Desert, Snow, Autumn, Start, GolfStart };

/// Size and relief shared by every biome of a course (from the "world" tuning).
struct BiomeDimensions {
  int tileQuads = 14;        ///< quads per tile side
  float tileSpacing = 4.0f;  ///< world units between vertices
  int tilesPerBiome = 1;     ///< tiles along a biome
  /// Tile length of the overlap at each joint, so neighbouring strips overlap
  /// by one row of quads instead of leaving a crack where their relief differs.
  float Overlap() const { return tileSpacing; }
  float TileLength() const { return static_cast<float>(tileQuads) * tileSpacing; }
  /// Start marker to end marker.
  float BiomeLength() const { return TileLength() * static_cast<float>(tilesPerBiome) - Overlap(); }
  /// Half width of a strip (the grid runs from -floor(n / 2) to n - floor(n / 2) vertices).
  float HalfWidth() const { return static_cast<float>(tileQuads / 2) * tileSpacing; }
};

/// The look of one kind.
struct BiomeLook {
  BiomeKind kind = BiomeKind::Meadow;
  std::string name;
  Color ground{0.5f, 0.78f, 0.35f};   ///< terrain colour on the crests
  Color groundLow{0.4f, 0.66f, 0.3f};  ///< terrain colour in the dips
  CourseGround::Colors side;          ///< side ground, bank to hilltop
  float maxHeight = 2.5f;             ///< terrain noise depth
  float xNoiseScaler = 2.0f, zNoiseScaler = 1.6f;
  float sideBumps = 8.0f;             ///< extra relief of the side ground
  int props = 70;                     ///< props scattered per biome
  /// The default look of a kind, with "world.biomes.<name>.*" tuning applied.
  static BiomeLook Of(BiomeKind kind, const Tuning& tuning);
};

/// The scenery a set of biomes shares: the ground profile, the lit material
/// (white; the meshes carry the colours) and the terrain materials per kind.
struct BiomeBuildContext {
  BiomeDimensions dims;
  CourseGround ground;
  MaterialPtr sceneryMaterial;
  /// An empty hole holder for strips without holes (nothing to fade around).
  ObjectHandle noHoles;
  /// The numbered holes every biome copy carries; none when null.
  std::shared_ptr<const CourseHoleKit> holes;
};

/// A template for a biome of `look`, identified by `id`; the scenery mesh is
/// built now and shared by every copy.
Template MakeBiomeTemplate(const BiomeBuildContext& ctx, const BiomeLook& look, int id);
/// Where a copy of MakeBiomeTemplate's template has its markers: the start at
/// its origin, the end one biome length on.
BiomeLoadNew::Extent BiomeTemplateExtent(const BiomeBuildContext& ctx);

/// The start area: a terrain strip of `tiles` tiles ending one overlap past
/// z = 0 of the returned object's frame (place it so that lands on the first
/// biome), its side ground and the ground behind it. Built shown. With the
/// holes kit and `holeSpots` (x, z in that frame, z < 0), numbered holes with
/// the palette `holeEntries` are sunk into its strip.
GameObject* BuildStartArea(Scene& scene, const BiomeBuildContext& ctx, const BiomeLook& look, int tiles, Transform* parent,
                           const std::vector<Vector2>& holeSpots = {}, const std::vector<int>& holeEntries = {});

/// A key naming everything the scenery meshes of `look` (as biome `id`) depend on,
/// for SceneryMeshCache; `what` tells the pieces apart.
std::string SceneryKey(const char* what, const BiomeBuildContext& ctx, const BiomeLook& look, int id);

/// Terrain colour of a facet by its height below the strip's plane (0 = crest, 1 = deepest).
Color GroundShade(const BiomeLook& look, float depth01, uint32_t facet);
