// The record ghost: a translucent copy of the flying character (its worn
// body and open wings, drawn unlit and see-through) that flies the record
// flight again, and the component that records each flight and flies the
// ghost. It has no collider: nothing in play meets it.
#include <string>

#include "content/GameScene.h"
#include "content/GameSceneContext.h"
#include "content/MeshObject.h"
#include "content/skins/CharacterLook.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Tuning.h"
#include "game/RecordGhost.h"
#include "render/Material.h"
#include "render/MeshRenderer.h"

void BuildRecordGhost(GameSceneContext& ctx) {
  Scene& scene = ctx.scene;
  Scene::CreationScope scope(scene);
  const Tuning& t = Tuning::Get();
  GameObject* holder = scene.CreateObject("Record Ghost");
  auto* rg = holder->AddComponent<RecordGhost>();
  rg->skins = ctx.worldSkins;
  rg->bodyMeshes = BodySkinMeshes();
  rg->wingMeshes = WingSkinMeshes(t.Float("flight.wingSpan", 3.4f));

  // One side of each face only, so the far side of the body does not show through the near one.
  MaterialPtr look = MakeMaterial(ShaderKind::UnlitTransparent,
                                  t.Color("flight.recordGhostColor", Color(0.8f, 0.92f, 1.0f, 0.5f)), "Record ghost");
  look->SetFloat("_Cull", 1.0f);
  GameObject* ghost = scene.CreateObject("Ghost", &holder->transform);
  rg->ghost = ghost;
  // Where the character carries its body and its wings (content/skins/CharacterLook.cpp).
  rg->bodyRenderer = MakeMeshObject(scene, "Body", &ghost->transform, nullptr, look)->GetComponent<MeshRenderer>();
  GameObject* wings = MakeMeshObject(scene, "Wings", &ghost->transform, nullptr, look);
  wings->transform.SetLocalPosition(Vector3(0, 0.15f, 0.1f));
  rg->wingRenderer = wings->GetComponent<MeshRenderer>();
}
