/*
 * Creates scene objects that draw a mesh with a shared material, adds further renderers to an
 * existing object and hands renderers their detail levels.
 */
#include "content/MeshObject.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"

SharedDetailLevels MakeDetailLevels(DetailLevels levels) {
  return std::make_shared<const DetailLevels>(std::move(levels));
}

GameObject* MakeMeshObject(Scene& scene, const char* name, Transform* parent, MeshPtr mesh, MaterialPtr material) {
  GameObject* obj = scene.CreateObject(name, parent);
  auto* r = obj->AddComponent<MeshRenderer>();
  r->mesh = std::move(mesh);
  r->SetSharedMaterial(std::move(material));
  return obj;
}

void DrawAtRange(GameObject* obj, SharedDetailLevels levels) {
  // A null object, or one with no MeshRenderer, is passed over.
  auto* r = obj ? obj->GetComponent<MeshRenderer>() : nullptr;
  if (r) r->detailLevels = std::move(levels);
}

MeshRenderer* AddMeshPiece(GameObject* obj, MeshPtr mesh, MaterialPtr material, SharedDetailLevels levels) {
  // Unlike in DrawAtRange, `obj` is used unchecked here and must not be null.
  auto* r = obj->AddComponent<MeshRenderer>();
  r->mesh = std::move(mesh);
  r->SetSharedMaterial(std::move(material));
  r->detailLevels = std::move(levels);
  return r;
}
