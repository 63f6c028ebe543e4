/*
 * Keeps a scene-wide pointer to the live pop-up; OpenPerfect hides every caption before it shows
 * one.
 */
#include "targets/Perfects.h"

#include "engine/GameObject.h"
#include "engine/Log.h"

void Perfects::Awake() { perfect = this; }

void Perfects::OnDestroy() {
  // Another instance may have taken the pointer since, and must keep it.
  if (perfect == this) perfect = nullptr;
}

void Perfects::OpenPerfect(int ID) {
  for (GameObject* p : perfects)
    if (p) p->SetActive(false);
  if (anim) {
    anim->SetActive(false);
    anim->SetActive(true);
  }
  if (ID >= 0 && ID < static_cast<int>(perfects.size()) && perfects[static_cast<size_t>(ID)])
    perfects[static_cast<size_t>(ID)]->SetActive(true);
  Log::Info("ID = {}", ID);
}
