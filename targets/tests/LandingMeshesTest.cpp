#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "targets/LandingMeshes.h"

namespace {

// Area covered by the mesh's triangles when seen from above.
float TopArea(const Mesh& m) {
  float area = 0;
  for (size_t t = 0; t + 2 < m.triangles.size(); t += 3) {
    const Vector3 a = m.vertices[m.triangles[t]], b = m.vertices[m.triangles[t + 1]], c = m.vertices[m.triangles[t + 2]];
    area += 0.5f * std::fabs((b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z));
  }
  return area;
}

// Whether any triangle covers the point (x, z) seen from above.
bool Covers(const Mesh& m, float x, float z) {
  for (size_t t = 0; t + 2 < m.triangles.size(); t += 3) {
    const Vector3 a = m.vertices[m.triangles[t]], b = m.vertices[m.triangles[t + 1]], c = m.vertices[m.triangles[t + 2]];
    auto side = [&](const Vector3& p, const Vector3& q) { return (q.x - p.x) * (z - p.z) - (x - p.x) * (q.z - p.z); };
    const float s0 = side(a, b), s1 = side(b, c), s2 = side(c, a);
    if ((s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0)) return true;
  }
  return false;
}

// Every triangle's front (the side cross(b - a, c - a) points to) agrees with its normal.
void ExpectWindingMatchesNormals(const Mesh& m) {
  for (size_t t = 0; t + 2 < m.triangles.size(); t += 3) {
    const Vector3 a = m.vertices[m.triangles[t]], b = m.vertices[m.triangles[t + 1]], c = m.vertices[m.triangles[t + 2]];
    EXPECT_GT(glm::dot(glm::cross(b - a, c - a), m.normals[m.triangles[t]]), 0.0f);
  }
}

}  // namespace

TEST(LandingField, GroundHasRealOpeningsAndCoversTheRest) {
  // Two openings, one off the centre of its cell, so the cell's corners need their own rays.
  const std::vector<LandingMeshes::Opening> openings = {{{-8, 8}, 3.0f}, {{6, 9.5f}, 2.5f}};
  MeshPtr ground = LandingMeshes::GroundWithOpenings(16, 16, 16, 16, openings, 48);
  const float full = 32.0f * 16.0f;
  const float holes = 3.14159265f * (3.0f * 3.0f + 2.5f * 2.5f);
  // A 48-gon is a little smaller than its circle.
  EXPECT_NEAR(TopArea(*ground), full - holes, holes * 0.01f);
  EXPECT_FALSE(Covers(*ground, -8, 8));
  EXPECT_FALSE(Covers(*ground, 6 + 2.3f, 9.5f));
  EXPECT_TRUE(Covers(*ground, -8 + 3.3f, 8));
  EXPECT_TRUE(Covers(*ground, 15.9f, 0.1f));   // a corner of the off-centre cell
  EXPECT_TRUE(Covers(*ground, 0.1f, 15.9f));
  for (const Vector3& n : ground->normals) EXPECT_GT(n.y, 0.99f);
  ExpectWindingMatchesNormals(*ground);
}

TEST(LandingField, OpeningsThatDoNotFitAreLeftClosed) {
  // Crossing a cell edge, and a second opening in an occupied cell.
  const std::vector<LandingMeshes::Opening> openings = {{{0, 8}, 3.0f}, {{8, 8}, 2.0f}, {{9, 9}, 1.0f}};
  MeshPtr ground = LandingMeshes::GroundWithOpenings(16, 16, 16, 16, openings);
  EXPECT_TRUE(Covers(*ground, 0, 8));
  EXPECT_FALSE(Covers(*ground, 8, 8));
  EXPECT_TRUE(Covers(*ground, 9.6f, 9.6f));
}

TEST(LandingField, PitWallsFaceTheAxisAndTheFloorFacesUp) {
  MeshPtr pit = LandingMeshes::Pit(3.0f, 2.0f, 24);
  ExpectWindingMatchesNormals(*pit);
  for (size_t t = 0; t + 2 < pit->triangles.size(); t += 3) {
    const Vector3 a = pit->vertices[pit->triangles[t]], b = pit->vertices[pit->triangles[t + 1]],
                  c = pit->vertices[pit->triangles[t + 2]];
    const Vector3 mid = (a + b + c) / 3.0f;
    const Vector3 n = pit->normals[pit->triangles[t]];
    if (n.y > 0.99f) {
      EXPECT_NEAR(mid.y, -2.0f, 1e-4f);  // floor
    } else {
      EXPECT_LT(glm::dot(n, Vector3(mid.x, 0, mid.z)), 0.0f);  // wall looks inwards
    }
  }
}

TEST(LandingField, PiecesMergeInPlaceWithTheirColoursAndFronts) {
  // A pit under the transforms a fixed piece meets: a move with an uneven
  // scale (a scaled hole), a turn, and a mirror that would turn its faces inside out.
  struct Case {
    const char* name;
    Matrix4 toInto;
  };
  const Vector3 at(5, -1, 30);
  const Case cases[] = {
      {"moved and widened", glm::scale(glm::translate(Matrix4(1.0f), at), Vector3(1.5f, 1.0f, 1.5f))},
      {"turned", glm::rotate(glm::translate(Matrix4(1.0f), at), 0.7f, Vector3(0, 1, 0))},
      {"mirrored", glm::scale(glm::translate(Matrix4(1.0f), at), Vector3(-1.0f, 1.0f, 1.0f))},
  };
  const Color pitColour(0.1f, 0.2f, 0.3f), groundColour(0.5f, 0.8f, 0.4f);
  const MeshPtr ground = LandingMeshes::Quad(4, 4);
  const MeshPtr pit = LandingMeshes::Pit(2.0f, 1.0f, 16);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Mesh merged;
    LandingMeshes::AppendPiece(merged, *ground, Matrix4(1.0f), groundColour);
    const size_t before = merged.vertices.size(), beforeIdx = merged.triangles.size();
    LandingMeshes::AppendPiece(merged, *pit, c.toInto, pitColour);
    ASSERT_EQ(merged.vertices.size(), before + pit->vertices.size());
    ASSERT_EQ(merged.normals.size(), merged.vertices.size());
    ASSERT_EQ(merged.colors.size(), merged.vertices.size());
    ASSERT_EQ(merged.triangles.size(), beforeIdx + pit->triangles.size());
    for (size_t i = 0; i < before; ++i) EXPECT_EQ(merged.colors[i].g, groundColour.g);
    for (size_t i = before; i < merged.vertices.size(); ++i) {
      const Vector3 want = Vector3(c.toInto * Vector4(pit->vertices[i - before], 1));
      EXPECT_NEAR(glm::distance(merged.vertices[i], want), 0.0f, 1e-4f);
      EXPECT_NEAR(glm::length(merged.normals[i]), 1.0f, 1e-5f);
      EXPECT_EQ(merged.colors[i].b, pitColour.b);
    }
    // The second piece indexes its own vertices, and each front still matches its normal.
    for (size_t t = beforeIdx; t < merged.triangles.size(); ++t) EXPECT_GE(merged.triangles[t], before);
    ExpectWindingMatchesNormals(merged);
    // The floor still faces up and the walls still face the pit's axis.
    const Vector3 axis = Vector3(c.toInto * Vector4(0, 0, 0, 1));
    for (size_t t = beforeIdx; t + 2 < merged.triangles.size(); t += 3) {
      const Vector3 mid = (merged.vertices[merged.triangles[t]] + merged.vertices[merged.triangles[t + 1]] +
                           merged.vertices[merged.triangles[t + 2]]) / 3.0f;
      const Vector3 n = merged.normals[merged.triangles[t]];
      if (n.y > 0.99f) continue;
      EXPECT_LT(glm::dot(n, Vector3(mid.x - axis.x, 0, mid.z - axis.z)), 0.0f);
    }
  }
}

// Seen from above, a hole drawn at range shows no ground between its pit and
// its rim, whichever copies the pit and the rim are drawn with (a row of pits
// and its rims change copies at different distances), and each rim copy is as
// wide across as the round rim.
TEST(LandingField, CopiesAtRangeLeaveNoGapBetweenPitAndRim) {
  const float r = 2.8f, outer = r * 1.48f, depth = 2.5f;
  const std::vector<MeshPtr> rims = LandingMeshes::RimCopies(r, outer, 0.35f);
  ASSERT_EQ(rims.size(), LandingMeshes::kRimSteps.size());
  const std::vector<MeshPtr> pits = LandingMeshes::PitCopies(r, depth);
  ASSERT_EQ(pits.size(), LandingMeshes::kPitSteps.size());
  for (size_t s = 0; s < rims.size(); ++s) {
    const int sides = LandingMeshes::kRimSteps[s].sides;
    float widest = 0;
    for (const Vector3& v : rims[s]->vertices) widest = std::max(widest, std::fabs(v.x));
    EXPECT_NEAR(widest, outer, 1e-4f) << sides << " sides";
    // Within the circle the rim's outer corners reach, the pit or the rim covers every point.
    const float reach = outer * std::cos(3.14159265f / static_cast<float>(sides)) * 0.99f;
    for (const MeshPtr& pit : pits) {
      int open = 0;
      // Most of all about the opening's edge, where the pit meets the rim's lip.
      for (int a = 0; a < 90; ++a)
        for (int k = 0; k <= 60; ++k) {
          const float f = k < 50 ? 0.9f + 0.004f * static_cast<float>(k) : 0.5f + 0.1f * static_cast<float>(k - 50);
          const float rr = std::min(r * f, reach), ang = 0.0698f * static_cast<float>(a) + 0.013f;
          const float x = rr * std::sin(ang), z = rr * std::cos(ang);
          if (!Covers(*pit, x, z) && !Covers(*rims[s], x, z)) ++open;
        }
      EXPECT_EQ(open, 0) << "rim of " << sides << " sides over " << pit->name << " (" << pit->triangles.size() / 3
                         << " triangles)";
    }
    if (s > 0) {
      EXPECT_LT(rims[s]->triangles.size(), rims[s - 1]->triangles.size()) << "farther copies are coarser";
    }
  }
}
