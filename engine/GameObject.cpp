/*
 * Holds an object's layer, shown state and components, and passes changes on: layers to the
 * transform's watchers, visibility and new components to the scene. The shown state is cached in
 * each object and pushed down the tree by recursion.
 */
#include "engine/GameObject.h"

#include "engine/Scene.h"

GameObject::GameObject(Scene* scene, std::string n) : name(std::move(n)), scene_(scene) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
  // Compared after masking to five bits: 33 becomes 1, so an object already on layer 1 tells
  // nobody.
  if ((layer & 31) == layer_) return;
  layer_ = layer & 31;
  transform.TellWatchers();
}

void GameObject::SetLayerRecursively(int layer) {
  SetLayer(layer);
  for (Transform* ch : transform.children()) ch->gameObject()->SetLayerRecursively(layer);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
  const Transform* p = transform.parent();
  const bool now = activeSelf_ && (!p || p->gameObject()->activeInHierarchy_);
  // No change here means none below: children of a self-hidden object stay hidden whatever its
  // parent does.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  scene_->OnActiveChanged(this, now);
  // Copy: a hook may re-parent children.
  const std::vector<Transform*> kids = transform.children();
  for (Transform* ch : kids) ch->gameObject()->RefreshActiveInHierarchy();
}

void GameObject::AttachComponent(std::unique_ptr<Component> c, uint8_t hooks) {
  Component* raw = c.get();
  raw->gameObject_ = this;
  if (components_.capacity() == 0) components_.reserve(4);  // most objects have a few: one block
  components_.push_back(std::move(c));
  scene_->OnComponentAttached(raw, hooks);
}
