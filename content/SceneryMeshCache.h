#pragma once
// Scenery meshes made in code are the same at every scene load (they depend
// only on the tuning, read once at start-up), so they are built at the first
// load and shared by the later ones: a reload then costs object creation
// only, and the renderer keeps the meshes it has already uploaded.
#include <functional>
#include <string>
#include <vector>

#include "render/Mesh.h"

class SceneryMeshCache {
 public:
  /// The meshes stored under `key`, or those `build` makes (stored for next time).
  /// The key must name everything the meshes depend on.
  static const std::vector<MeshPtr>& GetOrBuild(const std::string& key, const std::function<std::vector<MeshPtr>()>& build);
  /// The meshes stored under `key`, or null; for a builder that makes its
  /// meshes one at a time between the objects it creates (see Store).
  static const std::vector<MeshPtr>* Find(const std::string& key);
  /// Stores `meshes` under `key` (replacing what was there).
  static void Store(const std::string& key, std::vector<MeshPtr> meshes);
  /// Forgets every mesh (after the tuning changed).
  static void Clear();
  static size_t size();
};
