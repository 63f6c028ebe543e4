#include "content/MeshObject.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "render/MeshRenderer.h"

GameObject* MakeMeshObject(Scene& scene, const char* name, Transform* parent, MeshPtr mesh, MaterialPtr material) {
  GameObject* obj = scene.CreateObject(name, parent);
  auto* r = obj->AddComponent<MeshRenderer>();
  r->mesh = std::move(mesh);
  r->SetSharedMaterial(std::move(material));
  return obj;
}

void DrawAtRange(GameObject* obj, MeshPtr far, float distance) {
  auto* r = obj ? obj->GetComponent<MeshRenderer>() : nullptr;
  if (!r) return;
  r->lowDetailMesh = std::move(far);
  r->lowDetailDistance = distance;
}

void AddMeshPiece(GameObject* obj, MeshPtr mesh, MaterialPtr material, MeshPtr far, float distance) {
  auto* r = obj->AddComponent<MeshRenderer>();
  r->mesh = std::move(mesh);
  r->SetSharedMaterial(std::move(material));
  r->lowDetailMesh = std::move(far);
  r->lowDetailDistance = distance;
}
