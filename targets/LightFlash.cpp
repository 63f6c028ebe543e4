#include "targets/LightFlash.h"

#include "engine/Time.h"
#include "render/Material.h"
#include "render/MeshRenderer.h"

Routine LightFlash(MeshRenderer* plane, const AnimationCurve* curve) {
  if (!plane || !curve) co_return;
  Material* m = plane->material().get();
  // The plane is drawn only while it flashes: at alpha 0 it would cost a draw for nothing.
  plane->visible = true;
  float t = 0;
  do {
    t += 3.0f * Time::deltaTime;
    Color c = m->GetColor("_Color");
    c.a = curve->Evaluate(t);
    m->SetColor("_Color", c);
    co_await NextFrame();
  } while (t <= 1.0f);
  Color c = m->GetColor("_Color");
  c.a = 0;
  m->SetColor("_Color", c);
  plane->visible = false;
  co_await NextFrame();
}
