/*
 * Packs tile settings into a callable that assembles a ground tile, leaving the meshes to a later
 * Generate call.
 */
#include "world/TerrainTemplates.h"

#include "physics/MeshCollider.h"
#include "render/MeshRenderer.h"
#include "world/TerrainGenerator.h"

Template MakeTerrainTileTemplate(const TerrainTileSettings& settings) {
  // Captures the settings by value, so the template stays usable after the caller's struct is
  // gone.
  return [settings](Scene& scene) -> GameObject* {
    GameObject* tile = scene.CreateObject("Terrain Tile");
    tile->tag = settings.tag;
    tile->SetLayer(settings.layer);
    auto* renderer = tile->AddComponent<MeshRenderer>();
    if (settings.material) renderer->SetSharedMaterial(settings.material);
    tile->AddComponent<MeshCollider>();
    auto* generator = tile->AddComponent<TerrainGenerator>();
    generator->holesParent = settings.holesParent;
    generator->maxDistToHole = settings.maxDistToHole;
    generator->onMeshesBuilt = settings.onMeshesBuilt;
    return tile;
  };
}
