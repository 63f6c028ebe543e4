#pragma once
// Low-poly props for the course's scenery, stamped into a LowPolyMesh so a
// whole biome's decoration is one mesh. Every prop stands on y = 0 of its
// placement, faces +Z before its turn, and is about one unit per world unit
// at scale 1 (sizes below).
#include <cstdint>

#include "content/LowPolyMesh.h"

namespace SceneryProps {

using Place = LowPolyMesh::Place;

/// Leafy tree about 7 high: a trunk and two lumpy crowns.
void RoundTree(LowPolyMesh& m, const Place& at, uint32_t seed, const Color& trunk, const Color& leaves);
/// Conifer about 9 high: a trunk and three stacked cones; `snow` tints the tips (alpha = amount).
void PineTree(LowPolyMesh& m, const Place& at, const Color& trunk, const Color& needles, const Color& snow);
/// A round bush about 1.5 high.
void Bush(LowPolyMesh& m, const Place& at, uint32_t seed, const Color& color);
/// A boulder about 2 across, sunk a little into the ground.
void Stone(LowPolyMesh& m, const Place& at, uint32_t seed, const Color& color);
/// A cottage 6 x 5 with a gable roof, door, windows and a chimney.
void House(LowPolyMesh& m, const Place& at, const Color& walls, const Color& roof);
/// A town block 8 x 8 of `floors` storeys (3.2 each) with window bands and a roof rim.
void Building(LowPolyMesh& m, const Place& at, int floors, const Color& walls, const Color& windows);
/// A saguaro about 6 high with two arms.
void Cactus(LowPolyMesh& m, const Place& at, const Color& color);
/// A flat-topped desert butte about 18 across and 12 high in two layers.
void Butte(LowPolyMesh& m, const Place& at, const Color& lower, const Color& upper);
/// A fence of posts and two rails along +Z, `length` long.
void Fence(LowPolyMesh& m, const Place& at, float length, const Color& wood);
/// A golf flag: a white pole 5 high with a pennant.
void Flag(LowPolyMesh& m, const Place& at, const Color& pennant);
/// A hay bale (8-sided drum, 2.4 across, lying along x).
void HayBale(LowPolyMesh& m, const Place& at, const Color& straw);

}  // namespace SceneryProps
