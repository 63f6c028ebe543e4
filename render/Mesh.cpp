/*
 * Derives vertex normals and an axis-aligned box from a mesh's own arrays.
 */
#include "render/Mesh.h"

#include <limits>

void Mesh::RecalculateNormals() {
  normals.assign(vertices.size(), Vector3(0));
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const uint32_t a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
    if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
    // The cross product's length is twice the triangle's area, so summing it unnormalised weights
    // large faces more.
    const Vector3 n = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (Vector3& n : normals) {
    const float len = glm::length(n);
    // Vertices that no triangle uses, or whose sum cancels out, point up.
    n = len > 1e-12f ? n / len : Vector3(0, 1, 0);
  }
  MarkChanged();
}

void Mesh::Bounds(Vector3& mn, Vector3& mx) const {
  if (vertices.empty()) {
    mn = mx = Vector3(0);
    return;
  }
  mn = Vector3(std::numeric_limits<float>::max());
  // lowest() is needed here because min() is the smallest positive float.
  mx = Vector3(std::numeric_limits<float>::lowest());
  for (const Vector3& v : vertices) {
    mn = glm::min(mn, v);
    mx = glm::max(mx, v);
  }
}
