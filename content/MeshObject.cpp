/*
 * Turns a mesh and a material into a scene object by handing both to a renderer it adds there.
 */
#include "content/MeshObject.h"

#include "engine/Scene.h"
#include "render/MeshRenderer.h"

GameObject* MakeMeshObject(Scene& scene, const char* name, Transform* parent, MeshPtr mesh, MaterialPtr material) {
  GameObject* obj = scene.CreateObject(name, parent);
  auto* r = obj->AddComponent<MeshRenderer>();
  r->mesh = std::move(mesh);
  r->SetSharedMaterial(std::move(material));
  return obj;
}
