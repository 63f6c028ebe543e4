/*
 * Fills an empty strip with tiles once in Awake, then rebuilds them all through GenerateTerrains
 * when asked. The terrainGenerators list links the two: Awake appends to it and GenerateTerrains
 * walks it. CreateGrass works from the strip's children instead, so it needs tiles whose meshes
 * have already been built.
 */
#include "world/TerrainParentScript.h"

#include <string>

#include "engine/Input.h"
#include "engine/Log.h"
#include "game/ABTests.h"
#include "world/TerrainGenerator.h"

void TerrainParentScript::Awake() {
  Transform* strip = transform();
  if (strip->childCount() == 0) {
    // A missing template matters only when tiles are wanted; with a count of 0 the loop below
    // simply makes none.
    if (!terrainGeneratorTemplate && generatorsCount > 0) {
      Log::Error("Terrain strip '{}' has no tile template; no tiles are made.", gameObject()->name);
    } else {
      for (int i = 0; i < generatorsCount; ++i) {
        GameObject* tile = scene()->Instantiate(terrainGeneratorTemplate, strip);
        if (!tile) {
          Log::Error("Terrain strip '{}': the tile template made nothing.", gameObject()->name);
          break;
        }
        // The local position set next counts from the strip, so a tile that ended up under another
        // parent is moved first.
        if (tile->transform.parent() != strip) tile->transform.SetParent(strip, false);
        // With xSize 6 and a distance of 1.5, tile 2 stands at z = 18, where tile 1 ends.
        tile->transform.SetLocalPosition(Vector3(0, 0, 1) * static_cast<float>(i) * static_cast<float>(xSize) *
                                         interVerticesDistance);
        tile->name = std::to_string(i);
        if (auto* generator = tile->GetComponent<TerrainGenerator>()) {
          terrainGenerators.push_back(generator);
        } else {
          Log::Error("Terrain strip '{}': tile {} has no TerrainGenerator.", gameObject()->name, i);
        }
      }
      GenerateTerrains();
    }
  }
  strip->SetEulerAngles(Vector3(terrainAngle, 0, 0));
}

void TerrainParentScript::Update() {
  // Developer aids of test builds: T lays the tiles again, Y picks the next tile.
  if (!ABTests::DevToolsOn()) return;
  if (Input::GetKeyDown(KeyCode::T)) GenerateTerrains();
  if (Input::GetKeyDown(KeyCode::Y)) {
    ++saveCounter;
    // An empty list lands here too: 1 >= 0 puts the counter back to 0.
    if (saveCounter >= static_cast<int>(terrainGenerators.size()) || saveCounter < 0) saveCounter = 0;
  }
}

void TerrainParentScript::GenerateTerrains() {
  for (TerrainGenerator* tile : terrainGenerators)
    if (tile) tile->Generate(xSize, interVerticesDistance, maxHeight, xNoiseScaler, zNoiseScaler);
}

int TerrainParentScript::CreateGrass() {
  if (!grass) {
    Log::Error("Terrain strip '{}' has no grass template.", gameObject()->name);
    return 0;
  }
  int placed = 0;
  // The tool adds top-level objects, never children of the strip, so the list is stable.
  for (Transform* child : transform()->children()) {
    auto* tile = child->gameObject()->GetComponent<TerrainGenerator>();
    if (!tile || !tile->mesh) continue;
    const Mesh& m = *tile->mesh;
    for (size_t v = 0; v < m.vertices.size(); ++v) {
      const Vector3 position = child->TransformPoint(m.vertices[v]);
      const Vector3 normal = v < m.normals.size() ? m.normals[v] : Vector3(0, 1, 0);
      // For a normal straight up the cross product gives (0, 0, -1), a forward direction at right
      // angles to the normal.
      const Quaternion rotation = gmath::LookRotation(glm::cross(normal, Vector3(1, 0, 0)), normal);
      GameObject* tuft = scene()->Instantiate(grass);
      if (!tuft) continue;
      tuft->transform.SetPosition(position);
      tuft->transform.SetRotation(rotation);
      ++placed;
    }
  }
  return placed;
}
