#include "content/SceneryMeshCache.h"

#include <map>

namespace {
std::map<std::string, std::vector<MeshPtr>>& Entries() {
  static std::map<std::string, std::vector<MeshPtr>> entries;
  return entries;
}
}  // namespace

const std::vector<MeshPtr>& SceneryMeshCache::GetOrBuild(const std::string& key,
                                                         const std::function<std::vector<MeshPtr>()>& build) {
  auto& entries = Entries();
  auto it = entries.find(key);
  if (it == entries.end()) it = entries.emplace(key, build()).first;
  return it->second;
}

const std::vector<MeshPtr>* SceneryMeshCache::Find(const std::string& key) {
  auto& entries = Entries();
  auto it = entries.find(key);
  return it == entries.end() ? nullptr : &it->second;
}

void SceneryMeshCache::Store(const std::string& key, std::vector<MeshPtr> meshes) {
  Entries()[key] = std::move(meshes);
}

void SceneryMeshCache::Clear() { Entries().clear(); }

size_t SceneryMeshCache::size() { return Entries().size(); }
