/*
 * Keeps a scene's objects in numbered slots and drives their components' hooks and timed
 * sequences. A new component goes through WakeComponent and StartPending before the update walks
 * call it. Destroy marks and queues a subtree, and DestroyQueued later tears it down through
 * DestroyImmediate, which runs the closing hooks and gives the slots back. Routines are first
 * marked finished; CompactRoutines frees their coroutine frames once no step is executing.
 */
#include "engine/Scene.h"

#include <algorithm>
#include <exception>

#include "engine/Log.h"
#include "engine/Time.h"

void Routine::promise_type::unhandled_exception() {
  Log::Error("A timed sequence threw; the game logic must not throw.");
  std::terminate();
}

Scene::Scene() : previous_(current_) { current_ = this; }

Scene::~Scene() {
  // Tear down in reverse creation order so parents outlive their hooks' users.
  for (Slot& s : slots_)
    if (s.obj && !s.obj->transform.parent()) DestroyImmediate(s.obj.get());
  // Destroying an object only marks its routines finished, so their coroutine frames are still
  // here to be freed.
  for (auto& r : routines_)
    if (r->h) r->h.destroy();
  if (current_ == this) current_ = previous_;
}

// ---------------------------------------------------------------- objects

uint32_t Scene::TakeSlot() {
  // Reserved slots of the innermost scope go first, then the most recently freed slot, then a new
  // one.
  if (slotScope_ && slotScope_->next < slotScope_->slots.size()) return slotScope_->slots[slotScope_->next++];
  if (!freeSlots_.empty()) {
    const uint32_t index = freeSlots_.back();
    freeSlots_.pop_back();
    return index;
  }
  slots_.emplace_back();
  return static_cast<uint32_t>(slots_.size() - 1);
}

std::vector<uint32_t> Scene::ReserveSlots(size_t count) {
  // The slots TakeSlot would give, taken at once: the free ones from the top
  // of the stack down, then new ones.
  std::vector<uint32_t> out;
  // With 8 slots and the free stack 4, 7, 2, a count of 5 gives 2, 7, 4 and then the new slots 8
  // and 9.
  out.reserve(count);
  const size_t fromFree = std::min(count, freeSlots_.size());
  out.assign(freeSlots_.rbegin(), freeSlots_.rbegin() + static_cast<ptrdiff_t>(fromFree));
  freeSlots_.resize(freeSlots_.size() - fromFree);
  const size_t first = slots_.size();
  slots_.resize(first + (count - fromFree));
  for (size_t i = first; i < slots_.size(); ++i) out.push_back(static_cast<uint32_t>(i));
  return out;
}

Scene::SlotScope::SlotScope(Scene& s, std::vector<uint32_t> reserved)
    : scene(s), slots(std::move(reserved)), outer(s.slotScope_) {
  s.slotScope_ = this;
}

Scene::SlotScope::~SlotScope() {
  scene.slotScope_ = outer;
  // Never held an object: back to the free ones as they are.
  for (size_t i = next; i < slots.size(); ++i) scene.freeSlots_.push_back(slots[i]);
}

GameObject* Scene::CreateObject(std::string name, Transform* parent) {
  const uint32_t index = TakeSlot();
  Slot& slot = slots_[index];
  slot.obj = std::make_unique<GameObject>(this, std::move(name));
  GameObject* obj = slot.obj.get();
  obj->handle_ = ObjectHandle{index, slot.generation};
  MarkLive(index, true);
  ++liveObjects_;
  if (parent) {
    obj->transform.SetParent(parent, false);
  }
  return obj;
}

GameObject* Scene::Instantiate(const Template& tmpl, Transform* parent) {
  // Holds back Awake until the scope closes, so components wake with the whole template built and
  // the root under its parent.
  CreationScope scope(*this);
  GameObject* root = tmpl(*this);
  if (root && parent) root->transform.SetParent(parent, false);
  return root;
}

// A handle fits only while its generation matches the slot's. An object waiting in the destroy
// queue already resolves to null although its memory is still there.
GameObject* Scene::Resolve(ObjectHandle h) const {
  if (!h || h.index >= slots_.size()) return nullptr;
  const Slot& s = slots_[h.index];
  if (s.generation != h.generation || !s.obj || s.obj->destroyed()) return nullptr;
  return s.obj.get();
}

GameObject* Scene::Find(const std::string& name) const {
  const GameObject* found = nullptr;
  ForEachObject([&](const GameObject& o) {
    if (!o.destroyed() && o.activeInHierarchy() && o.name == name) found = &o;
    return found != nullptr;
  });
  return const_cast<GameObject*>(found);
}

void Scene::CollectSubtree(GameObject* obj, std::vector<GameObject*>& out) {
  out.push_back(obj);
  for (Transform* ch : obj->transform.children()) CollectSubtree(ch->gameObject(), out);
}

void Scene::CollectSlots(const GameObject* obj, std::vector<uint32_t>& out) const {
  out.push_back(obj->handle_.index);
  const auto& children = obj->transform.children();
  // Blocks are taken in list order, so they must be sorted by beforeChild. For an object in slot 3
  // with childless children in 5 and 6 and a block {8, 9} before child 1, the result is 3, 5, 8,
  // 9, 6.
  auto block = obj->reservedChildren.begin();
  for (size_t c = 0; c <= children.size(); ++c) {
    for (; block != obj->reservedChildren.end() && (block->beforeChild <= c || c == children.size()); ++block)
      out.insert(out.end(), block->slots.begin(), block->slots.end());
    if (c < children.size()) CollectSlots(children[c]->gameObject(), out);
  }
}

// Marks the whole subtree at once, so Resolve, Find and the phase walks pass over it from now on.
// The queue takes a handle, not a pointer, because the object may be freed before its turn.
void Scene::Destroy(GameObject* obj) {
  if (!obj || obj->destroyed_) return;
  std::vector<GameObject*> sub;
  CollectSubtree(obj, sub);
  for (GameObject* o : sub) o->destroyed_ = true;
  destroyQueue_.push_back(obj->handle_);
}

void Scene::DestroyImmediate(GameObject* obj) {
  if (!obj) return;
  std::vector<GameObject*> sub;
  CollectSubtree(obj, sub);
  for (GameObject* o : sub) {
    o->destroyed_ = true;
    for (auto& c : o->components_) {
      if (c->destroyed_) continue;
      if (c->onEnableCalled_) {
        c->onEnableCalled_ = false;
        c->OnDisable();
      }
      StopAllRoutines(c.get());
      // OnDestroy pairs with Awake: a component that never woke gets neither.
      if (c->awoken_) c->OnDestroy();
      c->destroyed_ = true;
    }
  }
  hookListsDirty_ = true;
  // The lists hold raw pointers, so they must let go of these components before s.obj.reset()
  // frees them.
  CompactHookLists();
  // The slots go back in the reverse of the subtree's order, reserved blocks
  // in their places, as if the children they stand for had been made.
  std::vector<uint32_t> freed;
  freed.reserve(sub.size());
  // Must come before the links are cut, because CollectSlots follows the child lists.
  CollectSlots(obj, freed);
  obj->transform.SetParent(nullptr, false);
  // Delete children first so no transform points at a freed parent.
  // A slot that held an object takes a new generation, so handles to it go stale.
  for (auto it = sub.rbegin(); it != sub.rend(); ++it) {
    GameObject* o = *it;
    o->transform.parent_ = nullptr;
    o->transform.children_.clear();
    const uint32_t index = o->handle_.index;  // o is freed with its slot
    Slot& s = slots_[index];
    // Generation 0 is passed over when the counter wraps: the highest value is followed by 1.
    s.generation = s.generation + 1 == 0 ? 1 : s.generation + 1;
    s.obj.reset();
    MarkLive(index, false);
    --liveObjects_;
  }
  // Reversed so the root's slot ends on top of the free stack: after freeing 3, 5, 6, the next
  // three objects outside a slot scope get 3, 5, 6, and an equal tree lands in the same slots.
  freeSlots_.insert(freeSlots_.end(), freed.rbegin(), freed.rend());
}

void Scene::DestroyQueued() {
  while (!destroyQueue_.empty()) {
    std::vector<ObjectHandle> queue;
    queue.swap(destroyQueue_);
    for (ObjectHandle h : queue) {
      // A queued object may already be gone with a queued ancestor.
      const Slot& s = slots_[h.index];
      if (s.obj && s.generation == h.generation) DestroyImmediate(s.obj.get());
    }
  }
  CompactHookLists();
  CompactRoutines();
}

// --------------------------------------------------------------- creation

void Scene::OnComponentAttached(Component* c, uint8_t hooks) {
  c->hooks_ = hooks;
  c->creationIndex_ = creationCounter_++;
  // The newest component goes last: the lists stay in creation order.
  if (c->enabled_ && c->gameObject()->activeInHierarchy()) JoinHookLists(c);
  // Inside a creation scope waking waits for EndCreate. On a hidden object outside one it waits
  // until OnActiveChanged shows it.
  if (creationDepth_ > 0) {
    pendingAwake_.push_back(c);
  } else if (c->gameObject()->activeInHierarchy()) {
    WakeComponent(c);
  }
}

// Awake runs once; OnEnable runs on each change to active. The conditions are tested after Awake
// because Awake itself may disable, hide or destroy the component.
void Scene::WakeComponent(Component* c) {
  if (c->destroyed_) return;
  if (!c->awoken_) {
    c->awoken_ = true;
    c->Awake();
  }
  if (c->enabled_ && !c->onEnableCalled_ && c->gameObject()->activeInHierarchy() && !c->destroyed_) {
    c->onEnableCalled_ = true;
    c->OnEnable();
    if (!c->started_) pendingStart_.push_back(c);
  }
}

void Scene::EndCreate() {
  if (--creationDepth_ > 0) return;
  std::vector<Component*> pending;
  // Depth is already 0 here, so components attached by these Awake calls wake at once. Hidden ones
  // drop out and wake in OnActiveChanged.
  pending.swap(pendingAwake_);
  for (Component* c : pending)
    if (c->gameObject()->activeInHierarchy()) WakeComponent(c);
}

void Scene::OnActiveChanged(GameObject* obj, bool nowActive) {
  for (auto& c : obj->components_) {
    if (!nowActive) LeaveHookLists(c.get());
    else if (c->enabled_) JoinHookLists(c.get());
  }
  if (nowActive) {
    if (creationDepth_ > 0) {
      // Components still waiting for the scope to close wake up there.
      for (auto& c : obj->components_)
        if (c->awoken_) WakeComponent(c.get());
      return;
    }
    for (auto& c : obj->components_) WakeComponent(c.get());
  } else {
    for (auto& c : obj->components_) {
      if (c->onEnableCalled_) {
        c->onEnableCalled_ = false;
        c->OnDisable();
      }
      // Hiding an object stops its routines for good; disabling only a component, in
      // OnComponentEnabledChanged, leaves them running.
      StopAllRoutines(c.get());
    }
  }
}

void Scene::OnComponentEnabledChanged(Component* c) {
  if (c->destroyed_ || !c->gameObject()->activeInHierarchy()) return;
  if (c->enabled_)
    JoinHookLists(c);
  else
    LeaveHookLists(c);
  if (c->enabled_) {
    if (c->awoken_) WakeComponent(c);
  } else if (c->onEnableCalled_) {
    c->onEnableCalled_ = false;
    c->OnDisable();
  }
}

// ----------------------------------------------------------------- phases

void Scene::StartPending() {
  while (!pendingStart_.empty()) {
    std::vector<Component*> batch;
    batch.swap(pendingStart_);
    for (Component* c : batch) {
      // A component inactive now is dropped, not kept waiting; WakeComponent queues it again when
      // it is next enabled.
      if (c->destroyed_ || c->started_ || !c->isActiveAndEnabled()) continue;
      c->started_ = true;
      c->Start();
    }
  }
}

namespace {
// Components join the hook lists before Start has run, so the walk needs this test to hold their
// updates back.
inline bool Callable(const Component* c) {
  return c->hasStarted() && !c->isDestroyed() && c->isActiveAndEnabled() && !c->gameObject()->destroyed();
}
}  // namespace

// Keeps the list sorted by creation index and ignores a component already in it. With the cursor
// at 2, an insert at 1 moves the visited one to 3 and the cursor follows, so it is not called
// twice. One inserted after the cursor is reached in the same walk. A negative cursor means no
// walk is on.
void Scene::Insert(HookList& list, Component* c) {
  auto& v = list.items;
  const auto at = std::lower_bound(v.begin(), v.end(), c, [](const Component* a, const Component* b) {
    return a->creationIndex_ < b->creationIndex_;
  });
  if (at != v.end() && *at == c) return;
  const ptrdiff_t pos = at - v.begin();
  v.insert(at, c);
  // Joined at or before the one being visited: the walk moves on with it.
  if (list.cursor >= 0 && pos <= list.cursor) ++list.cursor;
}

void Scene::Remove(HookList& list, Component* c) {
  auto& v = list.items;
  const auto at = std::lower_bound(v.begin(), v.end(), c, [](const Component* a, const Component* b) {
    return a->creationIndex_ < b->creationIndex_;
  });
  if (at == v.end() || *at != c) return;
  // Removing the visited item at 2 sets the cursor to 1, and the loop's increment lands on 2, the
  // former item 3.
  const ptrdiff_t pos = at - v.begin();
  v.erase(at);
  // Left at or before the one being visited: the next one now sits a place lower.
  if (list.cursor >= 0 && pos <= list.cursor) --list.cursor;
}

void Scene::JoinHookLists(Component* c) {
  if (c->destroyed_) return;
  if (c->hooks_ & Component::kUpdate) Insert(update_, c);
  if (c->hooks_ & Component::kLateUpdate) Insert(lateUpdate_, c);
  if (c->hooks_ & Component::kFixedUpdate) Insert(fixedUpdate_, c);
}

void Scene::LeaveHookLists(Component* c) {
  if (c->hooks_ & Component::kUpdate) Remove(update_, c);
  if (c->hooks_ & Component::kLateUpdate) Remove(lateUpdate_, c);
  if (c->hooks_ & Component::kFixedUpdate) Remove(fixedUpdate_, c);
}

template <class F>
void Scene::Walk(HookList& list, F&& call) {
  // A walk inside a walk of the same list (a hook running a phase) starts afresh and leaves the outer one's place.
  const ptrdiff_t outer = list.cursor;
  for (list.cursor = 0; list.cursor < static_cast<ptrdiff_t>(list.items.size()); ++list.cursor) {
    Component* c = list.items[static_cast<size_t>(list.cursor)];
    if (Callable(c)) call(c);
  }
  list.cursor = outer;
}

void Scene::FixedUpdateAll() {
  Walk(fixedUpdate_, [](Component* c) { c->FixedUpdate(); });
}

void Scene::UpdateAll() {
  Walk(update_, [](Component* c) { c->Update(); });
}

void Scene::LateUpdateAll() {
  Walk(lateUpdate_, [](Component* c) { c->LateUpdate(); });
}

void Scene::CompactHookLists() {
  if (!hookListsDirty_) return;
  hookListsDirty_ = false;
  auto gone = [](Component* c) { return c->destroyed_; };
  for (HookList* list : {&update_, &lateUpdate_, &fixedUpdate_}) {
    auto& v = list->items;
    v.erase(std::remove_if(v.begin(), v.end(), gone), v.end());
  }
  pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(), gone), pendingStart_.end());
  pendingAwake_.erase(std::remove_if(pendingAwake_.begin(), pendingAwake_.end(), gone), pendingAwake_.end());
}

// --------------------------------------------------------------- routines

RoutineHandle Scene::StartRoutine(Component* owner, Routine routine) {
  if (!routine.valid() || !owner || owner->destroyed_) return {};
  if (!owner->gameObject()->activeInHierarchy()) {
    Log::Error("Timed sequence not started: object '{}' is hidden.", owner->gameObject()->name);
    return {};
  }
  auto r = std::make_unique<RunningRoutine>();
  r->id = nextRoutineId_++;
  r->owner = owner;
  // From here the scheduler owns the frame. The early returns above leave it with the routine
  // parameter, whose destructor frees it.
  r->h = routine.Release();
  RunningRoutine& ref = *r;
  routines_.push_back(std::move(r));
  const uint64_t id = ref.id;
  Advance(ref);  // the first step runs at once
  return RoutineHandle{id};
}

void Scene::Advance(RunningRoutine& rIn) {
  // `rIn` may move in memory when the step starts routines; keep the pointer stable.
  RunningRoutine* r = &rIn;
  // Keeps CompactRoutines from destroying this frame while it executes, when the step itself stops
  // the routine.
  r->running = true;
  r->h.promise().hasWait = false;
  r->h.resume();
  r->running = false;
  if (r->finished || r->h.done()) {
    r->finished = true;
    routinesDirty_ = true;
    return;
  }
  r->wait = std::move(r->h.promise().wait);
  // Ready compares this with the current frame so that frame and time waits do not resume in the
  // frame they began.
  r->suspendFrame = Time::frameCount;
  switch (r->wait.kind) {
    case RoutineWait::Kind::ScaledSeconds: r->resumeAt = Time::time + r->wait.seconds; break;
    case RoutineWait::Kind::RealSeconds: r->resumeAt = Time::realtimeSinceStartup + r->wait.seconds; break;
    case RoutineWait::Kind::Child: {
      auto child = std::make_unique<RunningRoutine>();
      child->id = nextRoutineId_++;
      child->owner = r->owner;
      // The child arrives as an untyped handle, and its address gives back the promise type. It
      // shares the parent's owner, so stopping the owner's routines covers both.
      child->h = Routine::Handle::from_address(r->wait.child.address());
      r->childId = child->id;
      RunningRoutine& cref = *child;
      routines_.push_back(std::move(child));
      Advance(cref);
      break;
    }
    default: break;
  }
}

// A finished routine is erased by CompactRoutines, so an unknown id has to count as finished or a
// waiting parent would hang.
bool Scene::IsFinished(uint64_t id) const {
  for (const auto& r : routines_)
    if (r->id == id) return r->finished;
  return true;
}

bool Scene::Ready(const RunningRoutine& r, bool endOfFrame) const {
  if (r.finished || r.running) return false;
  // Objects queued for destruction are gone for the rest of the frame.
  if (r.owner->gameObject()->destroyed()) return false;
  using K = RoutineWait::Kind;
  if (endOfFrame) return r.wait.kind == K::EndOfFrame;
  if (r.wait.kind == K::EndOfFrame) return false;
  // Tested before the frame check, so a parent may go on in the same frame in which its child
  // ended.
  if (r.wait.kind == K::Child) return IsFinished(r.childId);
  // A wait begun in frame 41 is ready in frame 42 at the earliest, even for zero seconds.
  if (r.suspendFrame >= Time::frameCount) return false;
  switch (r.wait.kind) {
    case K::NextFrame: return true;
    case K::ScaledSeconds: return Time::time >= r.resumeAt;
    case K::RealSeconds: return Time::realtimeSinceStartup >= r.resumeAt;
    case K::Until: return !r.wait.condition || r.wait.condition();
    default: return false;
  }
}

void Scene::RunRoutines() {
  // Indexed, with the size read anew, because a step can append routines and move the vector's
  // storage. The RunningRoutine itself stays put behind its unique_ptr.
  for (size_t i = 0; i < routines_.size(); ++i) {
    RunningRoutine* r = routines_[i].get();
    if (Ready(*r, false)) Advance(*r);
  }
  CompactRoutines();
}

void Scene::RunEndOfFrameRoutines() {
  for (size_t i = 0; i < routines_.size(); ++i) {
    RunningRoutine* r = routines_[i].get();
    if (Ready(*r, true)) Advance(*r);
  }
  CompactRoutines();
}

void Scene::StopWithChildren(uint64_t id) {
  // A routine awaiting a child (`co_await Child()`) stops that child too: the
  // child is part of the stopped sequence.
  while (id != 0) {
    RunningRoutine* found = nullptr;
    for (auto& r : routines_)
      if (r->id == id) found = r.get();
    if (!found || found->finished) return;
    found->finished = true;
    routinesDirty_ = true;
    id = found->wait.kind == RoutineWait::Kind::Child ? found->childId : 0;
  }
}

void Scene::StopRoutine(Component* owner, RoutineHandle h) {
  for (auto& r : routines_)
    if (r->id == h.id && r->owner == owner && !r->finished) {
      StopWithChildren(r->id);
      return;
    }
}

void Scene::StopAllRoutines(Component* owner) {
  for (size_t i = 0; i < routines_.size(); ++i)
    if (routines_[i]->owner == owner && !routines_[i]->finished) StopWithChildren(routines_[i]->id);
}

size_t Scene::runningRoutineCount() const {
  size_t n = 0;
  for (const auto& r : routines_) n += r->finished ? 0 : 1;
  return n;
}

void Scene::CompactRoutines() {
  if (!routinesDirty_) return;
  // A routine that is executing right now (stopped from inside its own step)
  // is kept until its step returns.
  bool anyRunning = false;
  for (auto& r : routines_) anyRunning |= r->running;
  if (anyRunning) return;
  // Reached only with no step executing; on the return above the flag stays set and a later call
  // does the work.
  routinesDirty_ = false;
  for (auto& r : routines_)
    if (r->finished && r->h) {
      r->h.destroy();
      r->h = {};
    }
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const auto& r) { return r->finished; }),
                  routines_.end());
}

// ----------------------------------------------------------------- reload

void Scene::Reload(const std::function<void(Scene&)>& builder) {
  // Cleared first, so a reload requested by a hook or the builder below stays pending.
  reloadRequested_ = false;
  std::vector<GameObject*> roots;
  ForEachObject([&](const GameObject& o) {
    // Only roots are asked: a kept root keeps its whole subtree, and the flag on a child does not
    // save it when its root goes.
    if (!o.transform.parent() && !o.dontDestroyOnLoad) roots.push_back(const_cast<GameObject*>(&o));
    return false;
  });
  for (GameObject* o : roots) DestroyImmediate(o);
  destroyQueue_.clear();
  CompactRoutines();
  Time::timeSinceLevelLoad = 0;
  CreationScope scope(*this);
  if (builder) builder(*this);
}
