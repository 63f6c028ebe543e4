#pragma once
// Meshes of the landing field, made in code: flat ground with round openings,
// the pits below them, the thick rims around them, bull's-eye rings and the
// sectors of the spinning disc; and the merge of fixed pieces into one mesh
// with their colours in the vertices, so the field draws them in one call.
//
// All meshes lie in their object's own frame with +Y up; the ground plane is
// y = 0 and everything that faces the player faces up (or, for pit walls,
// inwards), so the flat-shaded renderer and the triangle colliders agree.
#include <array>
#include <memory>
#include <vector>

#include "engine/MathTypes.h"
#include "render/Mesh.h"
#include "render/MeshRenderer.h"

namespace LandingMeshes {

/// A round opening in the ground: centre (x, z) in the field's frame, radius in units.
struct Opening {
  Vector2 center{0, 0};
  float radius = 3.0f;
  int segments = 0;  ///< edges of this opening's circle (>= 8); 0: the mesh's count
};

/// Flat ground covering [-halfWidth, halfWidth] x [0, length] at y = 0, split
/// into cells of about `cellX` by `cellZ` (sizes rounded so whole cells fill
/// the ground), with a round hole cut for every opening.
/// An opening must lie wholly inside one cell (it is skipped with an error line
/// otherwise) and a cell holds at most one opening (later ones are skipped).
/// `segments` is the number of edges of each opening's circle (>= 8) that
/// gives none of its own.
MeshPtr GroundWithOpenings(float halfWidth, float length, float cellX, float cellZ, const std::vector<Opening>& openings,
                           int segments = 32);

/// The inside of a round pit: a wall from y = 0 down to y = -depth facing the
/// axis, and a floor disc at y = -depth facing up. Centre at the origin.
MeshPtr Pit(float radius, float depth, int segments = 32);

/// A flat ring (annulus) between `inner` and `outer` at height y, facing up.
MeshPtr Ring(float inner, float outer, float y, int segments = 48);

/// How far a rim's lip drops below the ground into its opening, units.
constexpr float kLipDrop = 0.05f;

/// A thick rim: a raised ring whose profile rises from the opening's edge to
/// `height` and falls back to the ground at `outer`, facing up and outwards.
MeshPtr Rim(float inner, float outer, float height, int segments = 48);
/// Rim's outline for drawing far off, where its crown and bevel are a pixel
/// or two: the same lip, then one slope from the crown down to the ground.
/// `segments` >= 3.
MeshPtr RimAtRange(float inner, float outer, float height, int segments);
/// Pits and rims of holes at range are drawn with fewer sides (distances in
/// world units from the camera to the nearest point of the hole, or of a row
/// of pits), so that on a 540 x 960 screen a side's chord strays from the
/// circle by about a pixel near and two or three far: beyond kMiddleDistance
/// a hole is a hundred pixels across or less and kMiddleSides look like
/// forty; beyond kFarDistance it is a few dozen pixels, its rim's crown and
/// bevel a pixel or two and its pit a dark dash (a cover). Holes within 20
/// units keep every side.
constexpr int kMiddleSides = 16;
constexpr float kMiddleDistance = 40.0f;
constexpr int kMiddleFarSides = 12;
constexpr float kMiddleFarDistance = 65.0f;
constexpr int kFarSides = 8;
constexpr float kFarDistance = 85.0f;

/// One step of a rim's detail at range: beyond `distance`, `sides` sides,
/// with Rim's whole profile or RimAtRange's outline. Each side count keeps
/// a corner at +X and -X, so the rim stays as wide as the round one.
struct RimStep {
  float distance;
  int sides;
  bool wholeProfile;
};
inline constexpr std::array<RimStep, 6> kRimSteps{{{20.0f, 32, true},
                                                   {30.0f, 24, true},
                                                   {kMiddleDistance, kMiddleSides, true},
                                                   {kMiddleFarDistance, kMiddleFarSides, false},
                                                   {kFarDistance, kFarSides, false},
                                                   {130.0f, 6, false}}};

/// One step of a pit's detail at range: beyond `distance`, PitAtRange with
/// `sides` sides, or a PitCover of them.
struct PitStep {
  float distance;
  int sides;
  bool cover;
};
inline constexpr std::array<PitStep, 4> kPitSteps{{{30.0f, 24, false},
                                                   {kMiddleDistance, kMiddleSides, false},
                                                   {kMiddleFarDistance, kMiddleFarSides, false},
                                                   {75.0f, kFarSides, true}}};
/// A pit's copies for range, one per kPitSteps entry in that order.
std::vector<MeshPtr> PitCopies(float radius, float depth);

/// A rim's copies for range, one per kRimSteps entry in that order.
std::vector<MeshPtr> RimCopies(float inner, float outer, float height);
/// kRimSteps over those copies (made before, or kept for later loads):
/// the detail levels of a rim's renderer.
std::shared_ptr<const DetailLevels> RimLevels(const std::vector<MeshPtr>& copies);

/// A pit of few sides for drawing at range inside a rim of more: its walls
/// stand just outside the circle of `radius` (their corners reach under the
/// rim's lip), so the rim's edge never shows a gap onto the ground below.
MeshPtr PitAtRange(float radius, float depth, int segments);
/// What a pit shows far off, where its inside is a dark dash: a flat cover
/// of the opening at height y (by default the foot of the rim's lip), its
/// corners under the rim.
MeshPtr PitCover(float radius, int segments, float y = -kLipDrop);

/// A pie slice of a disc at height y, from angle a0 to a1 (degrees about +Y,
/// 0 along +Z, growing towards +X), between radii inner and outer, facing up.
MeshPtr Sector(float inner, float outer, float a0Degrees, float a1Degrees, float y, int segments = 12);

/// A flat quad of `sizeX` by `sizeZ` centred on the origin at height y, facing up.
MeshPtr Quad(float sizeX, float sizeZ, float y = 0.0f);

/// A box of full edge lengths `size` centred on the origin, faces outwards.
MeshPtr Box(const Vector3& size);

/// A trench: a sunk rectangle of `sizeX` by `sizeZ` and `depth`, with its four
/// walls facing inwards and its floor facing up (open at y = 0).
MeshPtr Trench(float sizeX, float sizeZ, float depth);

/// The four outer faces of a slab: vertical walls around [-halfWidth,
/// halfWidth] x [0, length] from y = 0 down to y = -depth, facing outwards,
/// so a field seen from its edge looks solid.
MeshPtr Skirt(float halfWidth, float length, float depth);

/// Appends `piece` to `into`, its vertices moved by `toInto` (the piece's frame
/// in `into`'s frame; a mirroring transform keeps the fronts facing out) and
/// every vertex coloured `color`. Normals are carried by the inverse transpose
/// and kept unit length, so a piece under an uneven scale still shades as it
/// did. The pieces keep their order, so the merged mesh draws as they did one
/// after another. Vertices of `into` that had no colour become white.
void AppendPiece(Mesh& into, const Mesh& piece, const Matrix4& toInto, const Color& color);

}  // namespace LandingMeshes
