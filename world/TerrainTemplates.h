#pragma once
// Templates for the ground strip: the tile a TerrainParentScript copies.
#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "render/Material.h"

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
  /// What the ground is drawn with (the biome's ground colour); null = the renderer's default.
  MaterialPtr material;
  /// Given to every tile's TerrainGenerator::onMeshesBuilt; may be empty.
  std::function<void(TerrainGenerator&)> onMeshesBuilt;
};

/// A template that makes one tile object named "Terrain Tile" carrying a
/// MeshRenderer, a static MeshCollider and a TerrainGenerator wired with
/// `settings`; every build hands the new meshes to both.
Template MakeTerrainTileTemplate(const TerrainTileSettings& settings);
