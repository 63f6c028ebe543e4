/*
 * Keeps one map for the whole program from key to meshes and level lists, filled on demand or by
 * Store.
 */
#include "content/SceneryMeshCache.h"

#include <map>

namespace {
std::map<std::string, SceneryMeshes>& Entries() {
  static std::map<std::string, SceneryMeshes> entries;
  return entries;
}
}  // namespace

const std::vector<MeshPtr>& SceneryMeshCache::GetOrBuild(const std::string& key,
                                                         const std::function<std::vector<MeshPtr>()>& build) {
  // On a hit `build` is not run, and levels stored earlier under the key stay.
  return GetOrBuildWithLevels(key, [&] { return SceneryMeshes{build(), {}}; }).meshes;
}

const SceneryMeshes& SceneryMeshCache::GetOrBuildWithLevels(const std::string& key,
                                                           const std::function<SceneryMeshes()>& build) {
  auto& entries = Entries();
  auto it = entries.find(key);
  // Returned references outlast later insertions, as std::map does not move its nodes; Clear ends
  // them.
  if (it == entries.end()) it = entries.emplace(key, build()).first;
  return it->second;
}

const std::vector<MeshPtr>* SceneryMeshCache::Find(const std::string& key) {
  auto& entries = Entries();
  auto it = entries.find(key);
  return it == entries.end() ? nullptr : &it->second.meshes;
}

void SceneryMeshCache::Store(const std::string& key, std::vector<MeshPtr> meshes) {
  // The whole entry is replaced, so its levels go too.
  Entries()[key] = SceneryMeshes{std::move(meshes), {}};
}

void SceneryMeshCache::Clear() { Entries().clear(); }

size_t SceneryMeshCache::size() { return Entries().size(); }
