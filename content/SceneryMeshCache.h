#pragma once
// Scenery meshes made in code are the same at every scene load (they depend
// only on the tuning, read once at start-up), so they are built at the first
// load and shared by the later ones: a reload then costs object creation
// only, and the renderer keeps the meshes it has already uploaded. Beside
// the meshes a key can keep the lists of their coarser copies, so the
// renderers of a piece share one list at every load instead of each making
// its own.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "render/Mesh.h"
#include "render/MeshRenderer.h"

/// What one key keeps: meshes and, at the same index, the shared list of
/// each one's coarser copies (MeshRenderer::detailLevels; null, or no entry
/// at all past the end, for a mesh drawn as it is).
struct SceneryMeshes {
  std::vector<MeshPtr> meshes;
  std::vector<std::shared_ptr<const DetailLevels>> levels;
};

class SceneryMeshCache {
 public:
  /// The meshes stored under `key`, or those `build` makes (stored for next time).
  /// The key must name everything the meshes depend on.
  static const std::vector<MeshPtr>& GetOrBuild(const std::string& key, const std::function<std::vector<MeshPtr>()>& build);
  /// The same for meshes drawn with coarser copies at range.
  static const SceneryMeshes& GetOrBuildWithLevels(const std::string& key, const std::function<SceneryMeshes()>& build);
  /// The meshes stored under `key`, or null; for a builder that makes its
  /// meshes one at a time between the objects it creates (see Store).
  static const std::vector<MeshPtr>* Find(const std::string& key);
  /// Stores `meshes` under `key` (replacing what was there).
  static void Store(const std::string& key, std::vector<MeshPtr> meshes);
  /// Forgets every mesh (after the tuning changed).
  static void Clear();
  static size_t size();
};
