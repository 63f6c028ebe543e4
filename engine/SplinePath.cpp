/*
 * Turns control points into cubic pieces in the object's local space and measures them into a
 * table of world arc lengths, from which fractions, distances and nearest points are read. Setting
 * points rebuilds the pieces and then the table. Queries on a path with pieces take the object's
 * current linear map and pass it through Refresh first, so the table matches the present scale
 * before it is read. The table is rewritten inside const methods, so queries on one path must not
 * run concurrently.
 */
#include "engine/SplinePath.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"

namespace {

constexpr float kSameDistance = 1e-5f;
// Table spacing in world units; the arc length read from chords of this size
// is off by far less than a millimetre on the tightest bends we build.
constexpr float kSampleSpacing = 0.05f;
constexpr int kMinSamplesPerSegment = 16;
constexpr int kMaxSamplesPerSegment = 1024;

// NaN is caught first because its comparisons are all false, so a clamp can't be relied on to
// remove it.
float Clamp01(float v) { return std::isnan(v) ? 0.0f : glm::clamp(v, 0.0f, 1.0f); }

// The tolerance is relative to the largest entry of `a`: a uniform scale of 2 gives a metric
// diagonal of 4, so differences up to 4e-5 pass.
bool SameMetric(const glm::mat3& a, const glm::mat3& b) {
  float scale = 0, diff = 0;
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) {
      scale = std::max(scale, std::fabs(a[c][r]));
      diff = std::max(diff, std::fabs(a[c][r] - b[c][r]));
    }
  return diff <= 1e-5f * std::max(scale, 1e-6f);
}

}  // namespace

void SplinePath::SetPoints(std::vector<Vector3> localPoints) {
  points_ = std::move(localPoints);
  Rebuild();
}

void SplinePath::SetPoint(int index, const Vector3& localPoint) {
  if (index < 0 || index >= pointCount()) return;
  points_[static_cast<size_t>(index)] = localPoint;
  Rebuild();
}

glm::mat3 SplinePath::LinearPart(Vector3* origin) const {
  // The object's local-to-world map as a 3x3 part and an origin, walked up the
  // parents directly (cheaper than composing 4x4 matrices on every query).
  glm::mat3 linear(1.0f);
  Vector3 o(0.0f);
  // A component without an object skips the loop and yields the identity map with a zero origin.
  for (const Transform* t = gameObject() ? transform() : nullptr; t; t = t->parent()) {
    glm::mat3 local = glm::mat3_cast(t->localRotation);
    // Scaling the columns of the rotation equals rotation times scale, so scale acts on a point
    // first.
    local[0] *= t->localScale.x;
    local[1] *= t->localScale.y;
    local[2] *= t->localScale.z;
    linear = local * linear;
    o = t->localPosition + local * o;
  }
  if (origin) *origin = o;
  return linear;
}

// Only the copy `p` drops coinciding points; points_ keeps them, so the indices SetPoint takes
// stay valid. With n points kept there are n - 1 pieces.
void SplinePath::Rebuild() {
  // Points on top of each other would give zero-length knot spans.
  std::vector<Vector3> p;
  p.reserve(points_.size());
  for (const Vector3& v : points_)
    if (p.empty() || glm::length(v - p.back()) > kSameDistance) p.push_back(v);

  segments_.clear();
  const size_t n = p.size();
  if (n >= 2) segments_.reserve(n - 1);
  for (size_t i = 0; i + 1 < n; ++i) {
    const Vector3 p1 = p[i], p2 = p[i + 1];
    // Mirrored neighbours at the ends keep the end tangents along the first and last spans.
    const Vector3 p0 = i > 0 ? p[i - 1] : 2.0f * p1 - p2;
    const Vector3 p3 = i + 2 < n ? p[i + 2] : 2.0f * p2 - p1;
    // Centripetal knot spacing: square root of the distance between points.
    const float dt0 = std::max(std::sqrt(glm::length(p1 - p0)), 1e-4f);
    const float dt1 = std::max(std::sqrt(glm::length(p2 - p1)), 1e-4f);
    const float dt2 = std::max(std::sqrt(glm::length(p3 - p2)), 1e-4f);
    // Tangents at p1 and p2 per unit of knot spacing; multiplying by dt1 converts them to the
    // piece's own 0..1 range. For points 4 apart on a line each dt is 2, t1 = 2 - 2 + 2 = 2 and m1
    // = 4, exactly the span.
    const Vector3 t1 = (p1 - p0) / dt0 - (p2 - p0) / (dt0 + dt1) + (p2 - p1) / dt1;
    const Vector3 t2 = (p2 - p1) / dt1 - (p3 - p1) / (dt1 + dt2) + (p3 - p2) / dt2;
    const Vector3 m1 = t1 * dt1, m2 = t2 * dt1;
    Segment s;
    // Hermite form expanded into powers of s: s = 0 gives p1 with slope m1, and a + b + c + d
    // reduces to p2 with slope m2 at s = 1. Neighbouring pieces therefore meet at the control
    // point.
    s.a = p1;
    s.b = m1;
    s.c = -3.0f * p1 - 2.0f * m1 + 3.0f * p2 - m2;
    s.d = 2.0f * p1 + m1 - 2.0f * p2 + m2;
    segments_.push_back(s);
  }
  if (segments_.empty()) {
    samples_.clear();
    length_ = 0;
    // A lone point is kept as a single sample so Evaluate can still return it; the length stays 0.
    if (n == 1) samples_.push_back(Sample{p[0], 0, 0});
    tableMetric_ = glm::mat3(1.0f);
    return;
  }
  RebuildTable(LinearPart(nullptr));
}

void SplinePath::RebuildTable(const glm::mat3& linear) const {
  // The squared world length of a local vector v is v^T * metric * v, so this product holds all
  // that lengths depend on. Rotation cancels out of it, which is why turning the object doesn't
  // force a new table.
  tableMetric_ = glm::transpose(linear) * linear;
  if (segments_.empty()) return;
  samples_.clear();
  // Summed in double because up to 1024 short chords per piece would build up rounding error in a
  // float.
  double total = 0;
  samples_.push_back(Sample{segments_[0].a, 0, 0});
  for (size_t si = 0; si < segments_.size(); ++si) {
    const Segment& seg = segments_[si];
    // Rough world length from a few chords decides how finely to sample.
    float rough = 0;
    Vector3 prev = linear * seg.Position(0);
    for (int k = 1; k <= 8; ++k) {
      const Vector3 cur = linear * seg.Position(static_cast<float>(k) / 8.0f);
      rough += glm::length(cur - prev);
      prev = cur;
    }
    // A piece of about 2 world units gets about 40 chords; one of 0.2 would need 4 and is raised
    // to 16, one of 100 would need 2000 and is held at 1024.
    const int count = glm::clamp(static_cast<int>(std::ceil(rough / kSampleSpacing)), kMinSamplesPerSegment,
                                 kMaxSamplesPerSegment);
    Vector3 last = seg.Position(0);
    // Starts at 1 because the start of the piece is already in the table, as the first sample or
    // as the end of the piece before.
    for (int k = 1; k <= count; ++k) {
      const float s = static_cast<float>(k) / static_cast<float>(count);
      const Vector3 local = seg.Position(s);
      total += glm::length(linear * (local - last));
      samples_.push_back(Sample{local, static_cast<float>(si) + s, static_cast<float>(total)});
      last = local;
    }
  }
  length_ = static_cast<float>(total);
}

void SplinePath::Refresh(const glm::mat3& linear) const {
  if (segments_.empty()) return;
  if (!SameMetric(glm::transpose(linear) * linear, tableMetric_)) RebuildTable(linear);
}

// Needs at least two samples, so callers check for pieces first. Finds the chord that contains the
// distance and interpolates the parameter along it: with samples at distances 0 and 2 and
// parameters 0 and 0.5, a distance of 1 gives 0.25.
float SplinePath::PercentToParam(float percent, Vector3* chordDir) const {
  const float d = percent * length_;
  auto it = std::upper_bound(samples_.begin(), samples_.end(), d,
                             [](float x, const Sample& s) { return x < s.distance; });
  // At the full length no sample lies farther on, so the last chord is used.
  if (it == samples_.end()) it = samples_.end() - 1;
  if (it == samples_.begin()) it = samples_.begin() + 1;
  const Sample& s1 = *it;
  const Sample& s0 = *(it - 1);
  const float span = s1.distance - s0.distance;
  const float f = span > 0 ? glm::clamp((d - s0.distance) / span, 0.0f, 1.0f) : 0.0f;
  if (chordDir) *chordDir = s1.local - s0.local;
  return s0.param + (s1.param - s0.param) * f;
}

SplineSample SplinePath::Evaluate(float percent) const {
  percent = Clamp01(percent);
  Vector3 origin;
  const glm::mat3 linear = LinearPart(&origin);
  SplineSample out;
  out.percent = percent;
  Vector3 upRef = linear[1];
  if (glm::dot(upRef, upRef) < 1e-12f) upRef = Vector3(0, 1, 0);
  upRef = glm::normalize(upRef);

  Vector3 local(0), localDir(0, 0, 1);
  if (!segments_.empty()) {
    Refresh(linear);
    Vector3 chord;
    const float param = PercentToParam(percent, &chord);
    // At the very end the parameter equals the piece count: with 3 pieces, 3.0 becomes piece 2
    // with s = 1 instead of an index past the end.
    const size_t si = std::min(static_cast<size_t>(param), segments_.size() - 1);
    const float s = param - static_cast<float>(si);
    local = segments_[si].Position(s);
    localDir = segments_[si].Derivative(s);
    // Where the derivative vanishes, the table chord still gives a direction.
    if (glm::dot(localDir, localDir) < 1e-12f) localDir = chord;
  } else if (!samples_.empty()) {
    local = samples_[0].local;
  }
  out.position = origin + linear * local;
  Vector3 f = linear * localDir;
  // A scale of zero can flatten the tangent, so forward falls back to the object's z axis, then to
  // world z; normalizing a zero vector would give NaN.
  if (glm::dot(f, f) < 1e-12f) f = linear[2];
  if (glm::dot(f, f) < 1e-12f) f = Vector3(0, 0, 1);
  f = glm::normalize(f);
  Vector3 r = glm::cross(upRef, f);
  if (glm::dot(r, r) < 1e-10f) {
    // Straight up or down the object's up axis: take the object's right, squared to forward.
    r = linear[0] - glm::dot(linear[0], f) * f;
    if (glm::dot(r, r) < 1e-10f) r = glm::cross(Vector3(0, 0, 1), f);
  }
  r = glm::normalize(r);
  out.forward = f;
  // Forward and right are unit and perpendicular, so this is already unit length.
  out.up = glm::cross(f, r);
  return out;
}

float SplinePath::CalculateLength(float from, float to) const {
  if (segments_.empty()) return 0;
  Refresh(LinearPart(nullptr));
  // Fractions are uniform in length, so their difference times the total suffices, without a table
  // lookup.
  return std::fabs(Clamp01(to) - Clamp01(from)) * length_;
}

float SplinePath::Travel(float fromPercent, float distance) const {
  fromPercent = Clamp01(fromPercent);
  if (segments_.empty()) return fromPercent;
  Refresh(LinearPart(nullptr));
  if (length_ <= 0 || std::isnan(distance)) return fromPercent;
  // On a 20-unit path, 5 units from 0.25 reach 0.5, while -10 would give -0.25 and stops at 0.
  return Clamp01(fromPercent + distance / length_);
}

float SplinePath::Project(const Vector3& worldPoint) const {
  if (segments_.empty() || length_ <= 0) return 0;
  Vector3 origin;
  const glm::mat3 linear = LinearPart(&origin);
  Refresh(linear);
  float best = INFINITY, bestDistance = 0;
  Vector3 w0 = origin + linear * samples_[0].local;
  for (size_t i = 1; i < samples_.size(); ++i) {
    const Vector3 w1 = origin + linear * samples_[i].local;
    const Vector3 e = w1 - w0;
    const float ee = glm::dot(e, e);
    // Nearest point on this chord as a fraction of it, held between its ends; a chord of zero
    // length uses its start.
    const float t = ee > 0 ? glm::clamp(glm::dot(worldPoint - w0, e) / ee, 0.0f, 1.0f) : 0.0f;
    const Vector3 q = w0 + t * e;
    const float d2 = glm::dot(worldPoint - q, worldPoint - q);
    // Strictly less, so of equally near points the one closest to the start wins.
    if (d2 < best) {
      best = d2;
      bestDistance = samples_[i - 1].distance + t * (samples_[i].distance - samples_[i - 1].distance);
    }
    w0 = w1;
  }
  return Clamp01(bestDistance / length_);
}
