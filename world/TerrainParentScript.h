#pragma once
// The ground strip of a course: tiles laid end to end along its forward axis.
//
// At creation a strip without children makes `generatorsCount` tiles from
// `terrainGeneratorTemplate` (tile i at i * xSize * interVerticesDistance
// forward, named "i") and builds them; a strip that already holds tiles keeps
// them as they are. Either way the strip is then tilted by `terrainAngle`
// about its sideways axis, so tiles built at creation measure their hole
// distances untilted. Developer keys: T rebuilds every tile, Y steps
// `saveCounter` through the tiles.
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

class TerrainGenerator;

class TerrainParentScript : public Component {
 public:
  /// Not read by the strip; tiles take their own hole holder from their template.
  ObjectHandle holesParent;
  /// Not read by the strip; see holesParent.
  float maxDistToHole = 0;
  /// Copied to make each tile; its root must carry a TerrainGenerator.
  Template terrainGeneratorTemplate;
  /// The tiles in course order (filled at creation, or by the scene builder for a
  /// strip that already holds its tiles). They are children of the strip and go with it.
  std::vector<TerrainGenerator*> terrainGenerators;
  /// Quads per tile side (a tile has xSize + 1 vertices per side).
  int xSize = 0;
  /// Number of tiles a strip without children creates.
  int generatorsCount = 0;
  /// Distance between neighbouring vertices, world units.
  float interVerticesDistance = 0;
  /// Depth scale of the noise, world units.
  float maxHeight = 0;
  /// Noise frequency across a tile.
  float xNoiseScaler = 0;
  /// Noise frequency along the course, and the noise offset from one tile to the next.
  float zNoiseScaler = 0;
  /// Tilt of the strip about its sideways axis, degrees (positive tips the far end down).
  float terrainAngle = 0;
  /// Index of a tile, stepped by the Y developer key; always inside terrainGenerators (0 when empty).
  int saveCounter = 0;
  /// One grass tuft, copied by CreateGrass.
  Template grass;

  void Awake() override;
  void Update() override;

  /// Builds every tile of terrainGenerators, in list order, with the strip's parameters.
  void GenerateTerrains();
  /// Developer tool: one grass tuft (a top-level copy of `grass`) on every vertex of
  /// every child tile, standing along the vertex normal. Returns the number placed.
  int CreateGrass();
};
