// World values a transform keeps between changes: every way the pose of an
// object or of one above it can change must drop the kept values below it,
// and tell the watchers there. A stale kept value shows as a difference from
// a fresh walk up the parents.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/Scene.h"

namespace {

// The world values by a fresh walk up the parents, the way they are defined.
Vector3 WalkPosition(const Transform& t) {
  Vector3 p = t.localPosition;
  for (const Transform* a = t.parent(); a; a = a->parent()) p = a->localPosition + a->localRotation * (a->localScale * p);
  return p;
}
Quaternion WalkRotation(const Transform& t) {
  Quaternion q = t.localRotation;
  for (const Transform* a = t.parent(); a; a = a->parent()) q = a->localRotation * q;
  return q;
}
Vector3 WalkScale(const Transform& t) {
  Vector3 s = t.localScale;
  for (const Transform* a = t.parent(); a; a = a->parent()) s *= a->localScale;
  return s;
}
Matrix4 WalkMatrix(const Transform& t) {
  auto local = [](const Transform& x) {
    return glm::translate(Matrix4(1.0f), x.localPosition) * glm::mat4_cast(x.localRotation) *
           glm::scale(Matrix4(1.0f), x.localScale);
  };
  Matrix4 m = local(t);
  for (const Transform* a = t.parent(); a; a = a->parent()) m = local(*a) * m;
  return m;
}

// Reads every kept value, so the next read after a change shows whether it was dropped.
void ReadAll(const Transform& t) {
  (void)t.position();
  (void)t.rotation();
  (void)t.lossyScale();
  (void)t.localToWorldMatrix();
}

void ExpectFresh(const Transform& t, const std::string& what) {
  EXPECT_EQ(t.position(), WalkPosition(t)) << what;
  EXPECT_EQ(t.rotation(), WalkRotation(t)) << what;
  EXPECT_EQ(t.lossyScale(), WalkScale(t)) << what;
  EXPECT_EQ(t.localToWorldMatrix(), WalkMatrix(t)) << what;
}

struct CountingWatcher : TransformWatcher {
  int changes = 0;
  void OnTransformChanged() override { ++changes; }
};

// top -> mid -> leaf, plus a second root `other`, all away from the origin,
// turned and scaled, so any change shows in every world value of the leaf.
struct Tree {
  Scene scene;
  GameObject* top = scene.CreateObject("top");
  GameObject* mid = scene.CreateObject("mid", &top->transform);
  GameObject* leaf = scene.CreateObject("leaf", &mid->transform);
  GameObject* other = scene.CreateObject("other");
  Tree() {
    top->transform.SetLocalPosition({1, 2, 3});
    top->transform.SetLocalEulerAngles({0, 30, 0});
    top->transform.SetLocalScale({2, 2, 2});
    mid->transform.SetLocalPosition({0, 1, 4});
    mid->transform.SetLocalEulerAngles({10, 0, 20});
    leaf->transform.SetLocalPosition({0.5f, 0, 1});
    leaf->transform.SetLocalScale({1, 3, 1});
    other->transform.SetLocalPosition({-7, 0, 5});
    other->transform.SetLocalEulerAngles({0, 90, 0});
  }
};

struct Case {
  const char* name;
  std::function<void(Tree&)> change;
  bool moves = true;  ///< the leaf's world pose changes (its watcher must hear)
};

}  // namespace

TEST(TransformCacheTest, EveryChangeAboveOrAtAnObjectRefreshesItsWorldValuesAndTellsItsWatchers) {
  const Case cases[] = {
      {"leaf local position", [](Tree& t) { t.leaf->transform.SetLocalPosition({3, 3, 3}); }},
      {"leaf local rotation", [](Tree& t) { t.leaf->transform.SetLocalRotation(gmath::Euler(0, 0, 45)); }},
      {"leaf local scale", [](Tree& t) { t.leaf->transform.SetLocalScale({2, 1, 1}); }},
      {"leaf local euler angles", [](Tree& t) { t.leaf->transform.SetLocalEulerAngles({5, 6, 7}); }},
      {"leaf rotate", [](Tree& t) { t.leaf->transform.Rotate({0, 15, 0}); }},
      {"leaf world position", [](Tree& t) { t.leaf->transform.SetPosition({9, 9, 9}); }},
      {"leaf world rotation", [](Tree& t) { t.leaf->transform.SetRotation(gmath::Euler(0, 60, 0)); }},
      {"leaf translate", [](Tree& t) { t.leaf->transform.Translate({0, -1, 0}); }},
      {"leaf look at", [](Tree& t) { t.leaf->transform.LookAt({20, 0, 0}); }},
      {"leaf set forward", [](Tree& t) { t.leaf->transform.SetForward({0, 1, 1}); }},
      {"parent moved", [](Tree& t) { t.mid->transform.SetLocalPosition({0, -2, 0}); }},
      {"parent turned", [](Tree& t) { t.mid->transform.SetLocalEulerAngles({0, 0, 90}); }},
      {"parent scaled", [](Tree& t) { t.mid->transform.SetLocalScale({0.5f, 0.5f, 0.5f}); }},
      {"parent moved in world", [](Tree& t) { t.mid->transform.SetPosition({4, 4, 4}); }},
      {"grandparent moved", [](Tree& t) { t.top->transform.SetLocalPosition({-1, 0, 0}); }},
      {"grandparent turned in world", [](Tree& t) { t.top->transform.SetRotation(gmath::Euler(0, -45, 0)); }},
      {"grandparent scaled", [](Tree& t) { t.top->transform.SetLocalScale({1, 1, 4}); }},
      {"leaf re-parented, world pose kept",
       [](Tree& t) { t.leaf->transform.SetParent(&t.other->transform, true); }, false},
      {"leaf re-parented, local pose kept", [](Tree& t) { t.leaf->transform.SetParent(&t.other->transform, false); }},
      {"leaf re-parented to the root", [](Tree& t) { t.leaf->transform.SetParent(nullptr, false); }},
      {"leaf re-parented, then its new parent moved",
       [](Tree& t) {
         t.leaf->transform.SetParent(&t.other->transform, true);
         ReadAll(t.leaf->transform);
         t.other->transform.SetLocalPosition({0, 50, 0});
       }},
      {"parent re-parented, local pose kept", [](Tree& t) { t.mid->transform.SetParent(&t.other->transform, false); }},
      {"old parent moved after the leaf left it",
       [](Tree& t) {
         t.leaf->transform.SetParent(&t.other->transform, true);
         ReadAll(t.leaf->transform);
         t.mid->transform.SetLocalPosition({100, 0, 0});
       },
       false},
      {"parent hidden, then moved",
       [](Tree& t) {
         t.mid->SetActive(false);
         t.mid->transform.SetLocalPosition({0, 0, -8});
         t.mid->SetActive(true);
       }},
      {"a sibling of the parent destroyed, then the grandparent moved",
       [](Tree& t) {
         GameObject* sib = t.scene.CreateObject("sibling", &t.top->transform);
         ReadAll(sib->transform);
         t.scene.DestroyImmediate(sib);
         t.top->transform.SetLocalPosition({2, 2, 2});
       }},
      {"the other root moved", [](Tree& t) { t.other->transform.SetLocalPosition({1, 1, 1}); }, false},
  };
  for (const Case& c : cases) {
    Tree t;
    CountingWatcher w;
    t.leaf->transform.AddWatcher(&w);
    for (GameObject* o : {t.top, t.mid, t.leaf, t.other}) ReadAll(o->transform);
    const Matrix4 before = t.leaf->transform.localToWorldMatrix();
    c.change(t);
    for (GameObject* o : {t.top, t.mid, t.leaf, t.other}) ExpectFresh(o->transform, std::string(c.name) + ", " + o->name);
    if (c.moves) {
      EXPECT_NE(t.leaf->transform.localToWorldMatrix(), before) << c.name;  // the case does move it
      EXPECT_GT(w.changes, 0) << c.name;
    }
    t.leaf->transform.RemoveWatcher(&w);
  }
}

TEST(TransformCacheTest, AWatcherOutlivesTheTransformItWatchedAndMovesBetweenTransforms) {
  Scene scene;
  GameObject* a = scene.CreateObject("a");
  GameObject* b = scene.CreateObject("b", &a->transform);
  GameObject* c = scene.CreateObject("c");
  CountingWatcher w;
  b->transform.AddWatcher(&w);
  a->transform.SetLocalPosition({1, 0, 0});
  EXPECT_EQ(w.changes, 1);
  // Watching another transform stops watching the first.
  c->transform.AddWatcher(&w);
  EXPECT_EQ(w.watched(), &c->transform);
  a->transform.SetLocalPosition({2, 0, 0});
  EXPECT_EQ(w.changes, 1);
  c->transform.SetLocalPosition({0, 1, 0});
  EXPECT_EQ(w.changes, 2);
  // The watched object goes: the watcher is let go, never called again.
  scene.DestroyImmediate(c);
  EXPECT_EQ(w.watched(), nullptr);
  {
    // A watcher that goes first leaves no dangling entry behind.
    CountingWatcher brief;
    a->transform.AddWatcher(&brief);
  }
  a->transform.SetLocalPosition({3, 0, 0});
  ExpectFresh(b->transform, "after the watchers went");
}
