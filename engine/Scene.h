#pragma once
// The scene: owns every object, calls the component hooks in creation order,
// runs the timed sequences and carries out destruction and reload at the end
// of a frame. FrameLoop drives it; see FrameLoop.h for the order of a frame.
//
// Creation. Objects made inside a CreationScope (the scene builder, a
// template copy) get Awake and OnEnable only when the outermost scope closes,
// in creation order, so a builder can wire references between the objects it
// makes before any of them wakes up. Outside a scope, AddComponent wakes the
// component at once.
#include <bit>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Routine.h"

class Scene;

/// A template: a builder that creates an object tree, wires it and returns its root.
using Template = std::function<GameObject*(Scene&)>;

class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  /// The scene being played (the last one constructed that is still alive).
  static Scene* current() { return current_; }

  // Objects.
  GameObject* CreateObject(std::string name, Transform* parent = nullptr);
  /// Copies a template under `parent` (or at the root).
  GameObject* Instantiate(const Template& tmpl, Transform* parent = nullptr);
  /// Queues the object and everything below it for destruction at the end of the frame.
  void Destroy(GameObject* obj);
  /// Destroys at once; never call from inside a hook of the object itself.
  void DestroyImmediate(GameObject* obj);
  GameObject* Resolve(ObjectHandle h) const;
  size_t objectCount() const { return liveObjects_; }
  /// Every live object of one class; a scan of the whole scene, for set-up only.
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeHidden = false) const;
  template <class T>
  T* FindObjectOfType(bool includeHidden = false) const;
  GameObject* Find(const std::string& name) const;

  // Creation scopes.
  void BeginCreate() { ++creationDepth_; }
  void EndCreate();
  struct CreationScope {
    explicit CreationScope(Scene& s) : scene(s) { s.BeginCreate(); }
    ~CreationScope() { scene.EndCreate(); }
    Scene& scene;
  };

  // Creation order. Components are called in the order they were added; a
  // builder that makes some of its objects later than it lays them out (a
  // long course, whose far biomes are made as the player nears) reserves
  // their places in that order and adds them in a scope at their place.
  /// Sets aside `count` places in the creation order; returns the first.
  uint64_t ReserveCreationOrder(uint64_t count) {
    const uint64_t first = creationCounter_;
    creationCounter_ += count;
    return first;
  }
  /// Sets aside the slots the next `count` objects would take, in that order;
  /// they stay out of use until a SlotScope hands them out (or the object
  /// they are reserved under goes: see GameObject::reservedChildren).
  std::vector<uint32_t> ReserveSlots(size_t count);
  /// Objects created while it lives take `slots` in order (then free ones);
  /// slots it did not hand out are freed when it ends.
  struct SlotScope {
    SlotScope(Scene& s, std::vector<uint32_t> slots);
    ~SlotScope();
    SlotScope(const SlotScope&) = delete;
    SlotScope& operator=(const SlotScope&) = delete;
    Scene& scene;
    std::vector<uint32_t> slots;
    size_t next = 0;
    SlotScope* outer;
  };
  /// Components added while it lives take the reserved places from `first` on.
  struct CreationOrderScope {
    CreationOrderScope(Scene& s, uint64_t first) : scene(s), saved(s.creationCounter_) { s.creationCounter_ = first; }
    ~CreationOrderScope() { scene.creationCounter_ = saved; }
    CreationOrderScope(const CreationOrderScope&) = delete;
    CreationOrderScope& operator=(const CreationOrderScope&) = delete;
    Scene& scene;
    uint64_t saved;
  };

  // Frame phases (FrameLoop calls these in order).
  void StartPending();
  void FixedUpdateAll();
  void UpdateAll();
  void RunRoutines();
  void LateUpdateAll();
  void RunEndOfFrameRoutines();
  void DestroyQueued();

  // Routines.
  RoutineHandle StartRoutine(Component* owner, Routine routine);
  void StopRoutine(Component* owner, RoutineHandle h);
  void StopAllRoutines(Component* owner);
  size_t runningRoutineCount() const;

  // Reload.
  /// Asks for a reload at the end of this frame.
  void RequestReload() { reloadRequested_ = true; }
  bool reloadRequested() const { return reloadRequested_; }
  /// Destroys every object not marked to survive, then runs `builder` in a creation scope.
  void Reload(const std::function<void(Scene&)>& builder);

  // Called by GameObject and Component.
  void OnComponentAttached(Component* c, uint8_t hooks);
  void OnActiveChanged(GameObject* obj, bool nowActive);
  void OnComponentEnabledChanged(Component* c);

 private:
  struct Slot {
    std::unique_ptr<GameObject> obj;
    uint32_t generation = 1;
  };
  struct RunningRoutine {
    uint64_t id = 0;
    Component* owner = nullptr;
    Routine::Handle h;
    RoutineWait wait;
    uint64_t childId = 0;
    int suspendFrame = 0;
    double resumeAt = 0;
    bool finished = false;
    bool running = false;
  };

  void WakeComponent(Component* c);
  void Advance(RunningRoutine& r);
  bool Ready(const RunningRoutine& r, bool endOfFrame) const;
  bool IsFinished(uint64_t id) const;
  void StopWithChildren(uint64_t id);
  void CollectSubtree(GameObject* obj, std::vector<GameObject*>& out);
  /// The slots of `obj` and below in the order CollectSubtree meets them, with reserved blocks in their places.
  void CollectSlots(const GameObject* obj, std::vector<uint32_t>& out) const;
  uint32_t TakeSlot();
  SlotScope* slotScope_ = nullptr;
  void CompactHookLists();
  void CompactRoutines();
  // The per-frame hook lists hold only the components of shown objects that
  // are enabled, in creation order, so a frame costs nothing for what is
  // hidden (most of a long course). A component joins or leaves them when
  // its object is shown or hidden or it is enabled or disabled; a list being
  // walked keeps its walk in step.
  struct HookList {
    std::vector<Component*> items;
    ptrdiff_t cursor = -1;  ///< index being visited while the list is walked, else -1
  };
  void JoinHookLists(Component* c);
  void LeaveHookLists(Component* c);
  static void Insert(HookList& list, Component* c);
  static void Remove(HookList& list, Component* c);
  template <class F>
  void Walk(HookList& list, F&& call);

  static inline Scene* current_ = nullptr;
  Scene* previous_ = nullptr;
  std::vector<Slot> slots_;
  /// One bit per slot, set while it holds an object: searches walk only
  /// these, so slots set aside for objects not made yet cost them nothing.
  std::vector<uint64_t> live_;
  void MarkLive(uint32_t index, bool live) {
    if (index / 64 >= live_.size()) live_.resize(index / 64 + 1, 0);
    const uint64_t bit = uint64_t(1) << (index % 64);
    live_[index / 64] = live ? live_[index / 64] | bit : live_[index / 64] & ~bit;
  }
  /// Calls f(object) for every object in slot order until f returns true.
  template <class F>
  void ForEachObject(F&& f) const {
    for (size_t w = 0; w < live_.size(); ++w)
      for (uint64_t bits = live_[w]; bits; bits &= bits - 1)
        if (f(*slots_[w * 64 + static_cast<size_t>(std::countr_zero(bits))].obj)) return;
  }
  std::vector<uint32_t> freeSlots_;
  size_t liveObjects_ = 0;
  int creationDepth_ = 0;
  uint64_t creationCounter_ = 0;
  std::vector<Component*> pendingAwake_;
  std::vector<Component*> pendingStart_;
  HookList update_, lateUpdate_, fixedUpdate_;
  bool hookListsDirty_ = false;
  std::vector<ObjectHandle> destroyQueue_;
  std::vector<std::unique_ptr<RunningRoutine>> routines_;
  uint64_t nextRoutineId_ = 1;
  bool routinesDirty_ = false;
  bool reloadRequested_ = false;
};

template <class T>
std::vector<T*> Scene::FindObjectsOfType(bool includeHidden) const {
  std::vector<T*> out;
  ForEachObject([&](const GameObject& o) {
    if (o.destroyed() || (!includeHidden && !o.activeInHierarchy())) return false;
    for (const auto& c : o.components())
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return false;
  });
  return out;
}

template <class T>
T* Scene::FindObjectOfType(bool includeHidden) const {
  T* found = nullptr;
  ForEachObject([&](const GameObject& o) {
    if (o.destroyed() || (!includeHidden && !o.activeInHierarchy())) return false;
    found = o.GetComponent<T>();
    return found != nullptr;
  });
  return found;
}
