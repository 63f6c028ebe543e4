/*
 * Update turns the horizontal gap between base and saddle into tension and jitters the saddle's
 * first child once it reaches the limit. LateUpdate then strings both bands between fork tips and
 * saddle, reading the positions afresh each frame.
 */
#include "flight/Slingshot.h"

#include <algorithm>

#include "engine/Random.h"
#include "engine/Transform.h"
#include "flight/Saddle.h"

void Slingshot::Update() {
  if (!baseTransform || !saddle) return;
  const Vector3 b = baseTransform->position();
  const Vector3 s = saddle->transform()->position();
  // Heights are zeroed on both sides, so raising or lowering the saddle adds no tension.
  tension = glm::distance(Vector3(b.x, 0.0f, b.z), Vector3(s.x, 0.0f, s.z));
  Transform* shaker = saddle->transform()->childCount() > 0 ? saddle->transform()->GetChild(0) : nullptr;
  if (!shaker) return;
  if (tension >= maxTention) {
    randomOffcetMaxTention = Vector3(Random::Range(-0.1f, 0.1f), Random::Range(-0.1f, 0.1f), Random::Range(-0.1f, 0.1f));
    shaker->SetLocalPosition(randomOffcetMaxTention);
  } else {
    // Clears the last random offset, which would otherwise stay once the tension drops.
    shaker->SetLocalPosition(Vector3(0.0f));
  }
}

void Slingshot::LateUpdate() {
  if (!leftPoint || !rightPoint || !saddle || !saddle->leftPoint || !saddle->rightPoint) return;
  // The shorter list sets the count, so uneven lists never index out of range.
  const size_t n = std::min(elasticPointsLeft.size(), elasticPointsRight.size());
  if (n == 0) return;
  const Vector3 fl = leftPoint->position(), fr = rightPoint->position();
  const Vector3 sl = saddle->leftPoint->position(), sr = saddle->rightPoint->position();
  elasticPointsLeft[0]->SetPosition(fl);
  elasticPointsRight[0]->SetPosition(fr);
  elasticPointsLeft[0]->SetLocalScale(Vector3(scaleLerp.x));
  elasticPointsRight[0]->SetLocalScale(Vector3(scaleLerp.x));
  for (size_t k = 1; k < n; ++k) {
    // Stays below 1: with n = 5 the points sit at 0.2, 0.4, 0.6 and 0.8, and the last is moved
    // onto the saddle after the loop.
    const float r = static_cast<float>(k) / static_cast<float>(n);
    elasticPointsLeft[k]->SetPosition(gmath::Lerp(fl, sl, r));
    elasticPointsRight[k]->SetPosition(gmath::Lerp(fr, sr, r));
    // Point k - 1 has its place by now, so the chain must be laid from the fork outwards.
    elasticPointsLeft[k]->LookAt(elasticPointsLeft[k - 1]->position());
    elasticPointsRight[k]->LookAt(elasticPointsRight[k - 1]->position());
    const float sc = gmath::Lerp(scaleLerp.x, scaleLerp.y, r);
    elasticPointsLeft[k]->SetLocalScale(Vector3(sc));
    elasticPointsRight[k]->SetLocalScale(Vector3(sc));
  }
  elasticPointsLeft[n - 1]->SetPosition(sl);
  elasticPointsRight[n - 1]->SetPosition(sr);
  elasticPointsLeft[n - 1]->SetLocalScale(Vector3(scaleLerp.y));
  elasticPointsRight[n - 1]->SetLocalScale(Vector3(scaleLerp.y));
}
