#pragma once
// Templates for the ground strip: the tile a TerrainParentScript copies.
#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Scene.h"

class TerrainGenerator;

/// What every tile made from one template shares.
struct TerrainTileSettings {
  /// Holder whose children mark the holes; empty = tiles without hole fade.
  ObjectHandle holesParent;
  /// Fade radius around a hole, world units.
  float maxDistToHole = 0;
  /// Tag of the tile object ("Plane" marks the ground for the flight controller).
  std::string tag = "Plane";
  /// Physics layer of the tile object, 0..31.
  int layer = 0;
  /// Given to every tile's TerrainGenerator::onMeshesBuilt; may be empty.
  std::function<void(TerrainGenerator&)> onMeshesBuilt;
};

/// A template that makes one tile object named "Terrain Tile" carrying a static
/// MeshCollider and a TerrainGenerator wired with `settings`; every build hands
/// the new grid mesh to the collider.
Template MakeTerrainTileTemplate(const TerrainTileSettings& settings);
