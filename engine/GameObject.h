#pragma once
// A scene object: name, tag, layer, shown or hidden, a transform and the
// components it owns. Objects are created and destroyed through the Scene.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/Transform.h"

class Scene;

/// Refers to an object that may be destroyed; resolve it through the scene.
struct ObjectHandle {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 = empty
  explicit operator bool() const { return generation != 0; }
  bool operator==(const ObjectHandle&) const = default;
};

class GameObject {
 public:
  GameObject(Scene* scene, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  std::string name;
  std::string tag = "Untagged";
  Transform transform{this};

  Scene* scene() const { return scene_; }
  ObjectHandle handle() const { return handle_; }

  /// Physics layer 0..31. A change tells the transform's watchers (the
  /// physics world reads this object's colliders again).
  int layer() const { return layer_; }
  void SetLayer(int layer);
  /// Sets the layer of this object and every object below it, shown or not.
  void SetLayerRecursively(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool CompareTag(const std::string& t) const { return tag == t; }
  /// Kept when the scene is reloaded (root objects only).
  bool dontDestroyOnLoad = false;
  /// Queued for destruction at the end of this frame.
  bool destroyed() const { return destroyed_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeHidden = false) const;
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeHidden = false) const;
  template <class T>
  T* GetComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  /// Slots set aside (Scene::ReserveSlots) for children not made yet: each
  /// block stands before child `beforeChild` (after the last child when past
  /// the end) and is freed with this object as those children would be.
  struct ReservedChildren {
    size_t beforeChild = 0;
    std::vector<uint32_t> slots;
  };
  std::vector<ReservedChildren> reservedChildren;

  /// Recomputes the shown state of this object and below after a change of
  /// parent or of a shown flag; sends OnEnable/OnDisable as it changes.
  void RefreshActiveInHierarchy();

 private:
  friend class Scene;
  void AttachComponent(std::unique_ptr<Component> c, uint8_t hooks);
  Scene* scene_;
  ObjectHandle handle_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyed_ = false;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>);
  auto c = std::make_unique<T>(std::forward<Args>(args)...);
  T* raw = c.get();
  AttachComponent(std::move(c), HooksOf<T>());
  return raw;
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeHidden) const {
  if (!includeHidden && !activeInHierarchy_) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (Transform* ch : transform.children())
    if (T* t = ch->gameObject()->GetComponentInChildren<T>(includeHidden)) return t;
  return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeHidden) const {
  if (!includeHidden && !activeInHierarchy_) return;
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  for (Transform* ch : transform.children()) ch->gameObject()->GetComponentsInChildren<T>(out, includeHidden);
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const Transform* t = &transform; t; t = t->parent())
    if (T* c = t->gameObject()->GetComponent<T>()) return c;
  return nullptr;
}
