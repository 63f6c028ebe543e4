#pragma once
// Distant silhouettes around the world, drawn unlit and unfogged in hazy
// colours so they read as far away: the mountain range on the horizon ahead
// (the backdrop that keeps its distance) and the ridges along both sides
// (the walls that keep level with the player).
#include <cstdint>

#include "engine/MathTypes.h"
#include "render/Mesh.h"

namespace BackdropMeshes {

/// Two ranges of peaks in vertical planes facing -Z, across x in
/// [-halfWidth, halfWidth], from y = base up to about `height`; the front
/// range in `nearColor`, the one behind it (+40 z) in `farColor`, with light
/// caps on the tallest peaks.
MeshPtr MountainRange(float halfWidth, float base, float height, const Color& nearColor, const Color& farColor,
                      uint32_t seed);
/// A ridge in a vertical plane along z in [-halfLength, halfLength], from
/// y = base up to between minTop and maxTop, facing +X when `facePlusX` (the
/// left wall) and -X otherwise.
MeshPtr Ridge(float halfLength, float base, float minTop, float maxTop, const Color& color, bool facePlusX, uint32_t seed);

}  // namespace BackdropMeshes
