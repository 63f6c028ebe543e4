/*
 * Turns tuning lists of positions into pad objects under one root. FromTuning reads the three
 * lists into a plain layout, and BuildCoursePads then makes the scene objects from that layout
 * without looking at the tuning again. Each kind of pad draws one mesh shared by its copies, with
 * a single white material, so the colours come from the mesh. What reacts to the player is a
 * separate trigger child, so its box can be sized apart from the visible shape.
 */
#include "content/course/CoursePads.h"

#include <cmath>
#include <string>

#include "content/LowPolyMesh.h"
#include "content/MeshObject.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Tuning.h"
#include "flight/Teleport.h"
#include "flight/Trampoline.h"
#include "game/PhysicsLayers.h"
#include "physics/BoxCollider.h"
#include "render/Material.h"

namespace {

std::vector<Vector3> Points(const Tuning& t, const char* key, std::vector<Vector3> fallback) {
  // The document is const, and indexing a const json object with a missing key is undefined, so
  // each level is checked with contains first.
  const nlohmann::json& doc = t.document();
  if (!doc.contains("world") || !doc["world"].contains("coursePads") || !doc["world"]["coursePads"].contains(key))
    return fallback;
  const nlohmann::json& list = doc["world"]["coursePads"][key];
  if (!list.is_array()) return fallback;
  // An empty array is a valid answer and yields no pads; the fallback serves only a missing or
  // non-array list. An unreadable entry is dropped and the later ones move up a place.
  std::vector<Vector3> out;
  for (const auto& p : list) {
    Vector3 v;
    std::string why;
    if (Tuning::ToVector3(p, v, why)) out.push_back(v);
  }
  return out;
}

// A hoop standing across +z: `segments` boxes around a circle of `radius`.
void Hoop(LowPolyMesh& m, float radius, float thickness, int segments, const Color& a, const Color& b) {
  const float step = 6.2831853f / static_cast<float>(segments);
  // The chord between neighbouring joints plus half a thickness, so the boxes overlap and leave no
  // wedge open on the outside. Radius 3, thickness 0.5 and 16 segments give 1.17 + 0.25 = 1.42.
  const float chord = 2.0f * radius * std::sin(step * 0.5f) + thickness * 0.5f;
  for (int i = 0; i < segments; ++i) {
    const float angle = step * (static_cast<float>(i) + 0.5f);
    LowPolyMesh::Place at;
    at.position = Vector3(std::cos(angle) * radius, std::sin(angle) * radius, 0);
    // The extra quarter turn lays the box's long x side along the tangent: at angle 0 it points up
    // +y.
    at.turn = glm::angleAxis(angle + 1.5707963f, Vector3(0, 0, 1));
    m.Box(at, Vector3(0), Vector3(chord, thickness, thickness), i % 2 ? a : b);
  }
}

MeshPtr TrampolineMesh() {
  LowPolyMesh m;
  m.mesh()->name = "Trampoline";
  const LowPolyMesh::Place at;
  // A post down into the ground whatever its relief, a red frame and a blue bed.
  m.Frustum(at, -3.0f, 1.2f, 0.0f, 1.4f, 10, Color(0.45f, 0.32f, 0.25f));
  m.Frustum(at, 0.0f, 2.3f, 0.35f, 2.3f, 14, Color(0.92f, 0.25f, 0.22f));
  m.Frustum(at, 0.35f, 2.0f, 0.45f, 2.0f, 14, Color(0.2f, 0.6f, 1.0f));
  return m.Finish();
}

MeshPtr HoopMesh(float radius, const Color& a, const Color& b) {
  LowPolyMesh m;
  m.mesh()->name = "Boost hoop";
  Hoop(m, radius, 0.5f, 16, a, b);
  return m.Finish();
}

// A trigger volume on the zones' layer (it meets only the player).
BoxCollider* Volume(GameObject* o, const Vector3& center, const Vector3& size) {
  o->SetLayer(PhysicsLayers::Zones);
  auto* box = o->AddComponent<BoxCollider>();
  box->SetIsTrigger(true);
  box->SetCenter(center);
  box->SetSize(size);
  return box;
}

}  // namespace

CoursePadLayout CoursePadLayout::FromTuning(const Tuning& t) {
  CoursePadLayout l;
  // Between the take-off and the first biome, clear of the holes' lanes.
  l.trampolines = Points(t, "trampolines", {{-12, 0, 60}, {12, 0, 117}, {-12, 0, 171}});
  l.boosts = Points(t, "boosts", {{12, 9, 84}, {-12, 8, 144}});
  const std::vector<Vector3> teleport = Points(t, "teleport", {{14, 6, 40}, {14, 24, 190}});
  // The first point is the entrance and the second the exit; further ones are ignored. With fewer
  // than two there is no teleport.
  l.teleport = teleport.size() >= 2;
  if (l.teleport) {
    l.teleportIn = teleport[0];
    l.teleportOut = teleport[1];
  }
  return l;
}

void BuildCoursePads(Scene& s, Transform* parent, const CoursePadLayout& layout) {
  GameObject* root = s.CreateObject("Course Pads", parent);
  const MaterialPtr material = MakeMaterial(ShaderKind::LitOpaque, Color::White(), "Course pads");
  const MeshPtr trampoline = TrampolineMesh();
  const MeshPtr boost = HoopMesh(3.0f, Color(1.0f, 0.8f, 0.1f), Color(1.0f, 0.55f, 0.1f));
  const MeshPtr portal = HoopMesh(3.4f, Color(0.65f, 0.3f, 1.0f), Color(0.4f, 0.2f, 0.9f));

  int i = 0;
  for (const Vector3& p : layout.trampolines) {
    GameObject* o = MakeMeshObject(s, ("Trampoline " + std::to_string(i++)).c_str(), &root->transform, trampoline, material);
    o->transform.SetLocalPosition(p);
    // The bed throws whoever drops onto it; the volume reaches a little above it.
    GameObject* bed = s.CreateObject("Bed", &o->transform);
    // Spans 0.3 to 2.5 above the pad's origin, so it starts just under the bed's top at 0.45.
    Volume(bed, Vector3(0, 1.4f, 0), Vector3(4.4f, 2.2f, 4.4f));
    bed->AddComponent<Trampoline>();
  }
  i = 0;
  for (const Vector3& p : layout.boosts) {
    GameObject* o = MakeMeshObject(s, ("Boost Hoop " + std::to_string(i++)).c_str(), &root->transform, boost, material);
    o->transform.SetLocalPosition(p);
    // Flying through the hoop boosts: the flight controller answers the tag.
    GameObject* inside = s.CreateObject("Boost", &o->transform);
    // The sides, 2.3 from the centre, stay within the ring's inner edge at about 2.75; only the
    // corners reach the ring.
    Volume(inside, Vector3(0), Vector3(4.6f, 4.6f, 1.6f));
    inside->tag = "Trampoline";
  }
  if (layout.teleport) {
    GameObject* entry = MakeMeshObject(s, "Teleport", &root->transform, portal, material);
    entry->transform.SetLocalPosition(layout.teleportIn);
    GameObject* exit = MakeMeshObject(s, "Teleport Exit", &root->transform, portal, material);
    exit->transform.SetLocalPosition(layout.teleportOut);
    exit->SetActive(false);  // shown when the character comes out of it
    // The gate hangs on the entrance alone, so the exit has no trigger to send a character back.
    GameObject* gate = s.CreateObject("Gate", &entry->transform);
    Volume(gate, Vector3(0), Vector3(5.4f, 5.4f, 1.6f));
    gate->AddComponent<Teleport>()->SetPoints(&entry->transform, &exit->transform);
  }
}
