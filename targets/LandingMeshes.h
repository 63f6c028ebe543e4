#pragma once
// Meshes of the landing field, made in code: flat ground with round openings,
// the pits below them, the thick rims around them, bull's-eye rings and the
// sectors of the spinning disc; and the merge of fixed pieces into one mesh
// with their colours in the vertices, so the field draws them in one call.
//
// All meshes lie in their object's own frame with +Y up; the ground plane is
// y = 0 and everything that faces the player faces up (or, for pit walls,
// inwards), so the flat-shaded renderer and the triangle colliders agree.
#include <vector>

#include "engine/MathTypes.h"
#include "render/Mesh.h"

namespace LandingMeshes {

/// A round opening in the ground: centre (x, z) in the field's frame, radius in units.
struct Opening {
  Vector2 center{0, 0};
  float radius = 3.0f;
};

/// Flat ground covering [-halfWidth, halfWidth] x [0, length] at y = 0, split
/// into cells of about `cellX` by `cellZ` (sizes rounded so whole cells fill
/// the ground), with a round hole cut for every opening.
/// An opening must lie wholly inside one cell (it is skipped with an error line
/// otherwise) and a cell holds at most one opening (later ones are skipped).
/// `segments` is the number of edges of each opening's circle (>= 8).
MeshPtr GroundWithOpenings(float halfWidth, float length, float cellX, float cellZ, const std::vector<Opening>& openings,
                           int segments = 32);

/// The inside of a round pit: a wall from y = 0 down to y = -depth facing the
/// axis, and a floor disc at y = -depth facing up. Centre at the origin.
MeshPtr Pit(float radius, float depth, int segments = 32);

/// A flat ring (annulus) between `inner` and `outer` at height y, facing up.
MeshPtr Ring(float inner, float outer, float y, int segments = 48);

/// A thick rim: a raised ring whose profile rises from the opening's edge to
/// `height` and falls back to the ground at `outer`, facing up and outwards.
MeshPtr Rim(float inner, float outer, float height, int segments = 48);
/// Sides of the pits and rims drawn for holes beyond kFarDistance (world
/// units): there a hole is a few dozen pixels across and forty sides look
/// like twelve.
constexpr int kFarSides = 12;
constexpr float kFarDistance = 120.0f;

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
