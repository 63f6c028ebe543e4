// Flat-shaded meshes drawn from shared corners: which meshes qualify, and
// that the shared-corner copy draws the same faces as the per-face copy.
#include <gtest/gtest.h>

#include <set>

#include "render/FlatShading.h"

namespace {

// Appends a triangle with its own three corners holding its face normal, as
// the low-poly builders make them.
void FlatTriangle(Mesh& m, Vector3 a, Vector3 b, Vector3 c, Color col) {
  const Vector3 n = glm::normalize(glm::cross(b - a, c - a));
  const auto i = static_cast<uint32_t>(m.vertices.size());
  for (const Vector3& p : {a, b, c}) {
    m.vertices.push_back(p);
    m.normals.push_back(n);
    m.colors.push_back(col);
  }
  m.triangles.insert(m.triangles.end(), {i, i + 1, i + 2});
}

// A unit cube of twelve flat triangles, faces outwards; the top in `top`.
Mesh FlatCube(Color sides, Color top) {
  Mesh m;
  auto quad = [&](Vector3 a, Vector3 b, Vector3 c, Vector3 d, Color col) {
    FlatTriangle(m, a, b, c, col);
    FlatTriangle(m, a, c, d, col);
  };
  auto P = [](float x, float y, float z) { return Vector3(x, y, z); };
  quad(P(0, 1, 0), P(0, 1, 1), P(1, 1, 1), P(1, 1, 0), top);    // +Y
  quad(P(0, 0, 0), P(1, 0, 0), P(1, 0, 1), P(0, 0, 1), sides);  // -Y
  quad(P(1, 0, 0), P(1, 1, 0), P(1, 1, 1), P(1, 0, 1), sides);  // +X
  quad(P(0, 0, 0), P(0, 0, 1), P(0, 1, 1), P(0, 1, 0), sides);  // -X
  quad(P(0, 0, 1), P(1, 0, 1), P(1, 1, 1), P(0, 1, 1), sides);  // +Z
  quad(P(0, 0, 0), P(0, 1, 0), P(1, 1, 0), P(1, 0, 0), sides);  // -Z
  return m;
}

TEST(FlatShading, OnlyMeshesWhoseCornersHoldTheirFaceNormalAreFlat) {
  const Color grey(0.5f, 0.5f, 0.5f);
  struct Case {
    const char* name;
    void (*spoil)(Mesh&);
    bool flat;
  };
  const Case cases[] = {
      {"per-face corners", [](Mesh&) {}, true},
      {"normals recalculated", [](Mesh& m) { m.RecalculateNormals(); }, true},  // corners of one face only
      {"one normal bent", [](Mesh& m) { m.normals[4] = glm::normalize(m.normals[4] + Vector3(0.2f, 0, 0)); }, false},
      {"one face's normals inwards", [](Mesh& m) { for (int i = 0; i < 3; ++i) m.normals[i] = -m.normals[i]; }, false},
      {"no normals", [](Mesh& m) { m.normals.clear(); }, false},
      {"tangents", [](Mesh& m) { m.tangents.assign(m.vertices.size(), Vector4(1, 0, 0, 1)); }, false},
      {"index past the vertices", [](Mesh& m) { m.triangles[5] = 999; }, false},
      {"a loose index", [](Mesh& m) { m.triangles.push_back(0); }, false},
  };
  for (const Case& c : cases) {
    Mesh m = FlatCube(grey, grey);
    c.spoil(m);
    EXPECT_EQ(FlatShading::IsFlat(m), c.flat) << c.name;
  }
  // Corners shared between faces carry an averaged normal: not flat.
  Mesh shared = FlatCube(grey, grey);
  const std::vector<uint32_t> first = FlatShading::SharedCorners(shared);
  for (uint32_t& t : shared.triangles) t = first[t];
  shared.RecalculateNormals();
  EXPECT_FALSE(FlatShading::IsFlat(shared));
  EXPECT_FALSE(FlatShading::IsFlat(Mesh{}));
}

TEST(FlatShading, SharedCornersDrawTheSameFacesFromFewerVertices) {
  const Color side(0.2f, 0.6f, 0.3f), top(0.9f, 0.8f, 0.1f);
  const Mesh m = FlatCube(side, top);
  ASSERT_TRUE(FlatShading::IsFlat(m));
  const std::vector<uint32_t> first = FlatShading::SharedCorners(m);
  ASSERT_EQ(first.size(), m.vertices.size());
  std::set<uint32_t> kept(first.begin(), first.end());
  // Eight corners of the sides' colour, four more where the top's colour meets them.
  EXPECT_EQ(kept.size(), 12u);
  for (size_t i = 0; i < first.size(); ++i) {
    ASSERT_LE(first[i], i);
    EXPECT_EQ(first[first[i]], first[i]) << "a kept corner stands for itself";
    EXPECT_EQ(m.vertices[first[i]], m.vertices[i]);
    EXPECT_EQ(m.colors[first[i]], m.colors[i]);
  }
  // Every triangle drawn from the shared corners has the face normal the
  // per-face copy gave its corners, so the shader's face normal shades it alike.
  for (size_t t = 0; t < m.triangles.size(); t += 3) {
    const Vector3 a = m.vertices[first[m.triangles[t]]], b = m.vertices[first[m.triangles[t + 1]]],
                  c = m.vertices[first[m.triangles[t + 2]]];
    const Vector3 face = glm::normalize(glm::cross(b - a, c - a));
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(glm::dot(face, m.normals[m.triangles[t + k]]), 1.0f, 1e-6f) << "triangle " << t / 3;
  }
  // A different texture position keeps a corner apart too.
  Mesh uv = m;
  uv.uv.assign(uv.vertices.size(), Vector2(0));
  uv.uv[0] = Vector2(1, 0);
  const std::vector<uint32_t> withUV = FlatShading::SharedCorners(uv);
  EXPECT_EQ(std::set<uint32_t>(withUV.begin(), withUV.end()).size(), 13u);
}

}  // namespace
