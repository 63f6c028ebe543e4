#pragma once
// The ground beside and around the course's terrain strips: banks that dip
// under the strip's edges and rise into rolling hills that frame the valley
// the character glides down, the ground around the landing field, and the
// ground behind the start.
//
// One height profile across the course (by |x|) is shared by every biome, so
// neighbouring biomes meet without a seam; a biome adds its own bumps only
// away from its two ends. Coordinates are the piece's own frame: x across,
// z along the course from the piece's start, y up.
#include "content/LowPolyMesh.h"
#include "render/Mesh.h"

struct CourseGround {
  /// Half width of the terrain strips; the banks start just inside it.
  float stripHalfWidth = 32;
  /// Depth of the strips' noise (the banks start below it).
  float stripDepth = 3;
  /// How far out the side ground reaches on each side.
  float outerHalfWidth = 420;
  /// Height of the hills at the outer edge.
  float hillHeight = 70;

  /// Height of the shared profile at |x| for strips `innerHalfWidth` wide
  /// (stripHalfWidth for the biomes, the field's half width around it).
  float Profile(float ax, float innerHalfWidth) const;
  /// A biome's side ground: profile plus `bumps` (world units) of noise
  /// seeded by `seed`, faded out at both ends of [0, length].
  float SideHeight(float x, float z, float length, float bumps, float seed) const;

  /// Colours of the side ground by height: `low` at the bank, `high` on the hilltops.
  struct Colors {
    Color low, high;
  };

  /// Both sides of a biome of `length`: the visible mesh (added to `m`) and a
  /// coarser collision mesh (returned).
  MeshPtr AddBiomeSides(LowPolyMesh& m, float length, float bumps, float seed, const Colors& colors) const;
  /// The ground around the landing field (half width `fieldHalfWidth`,
  /// `fieldLength` long, at y = 0) and beyond its far end for `tail` units;
  /// near its start it blends from the biomes' profile.
  MeshPtr AddFieldSurroundings(LowPolyMesh& m, float fieldHalfWidth, float fieldLength, float tail,
                               const Colors& colors) const;
  /// Flat-then-rising ground behind the start, from z = -length to 0, all across.
  void AddBackGround(LowPolyMesh& m, float length, const Colors& colors) const;
};
