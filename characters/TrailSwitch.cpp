/*
 * Skips missing trails and records the new state for the next call.
 */
#include "characters/TrailSwitch.h"

#include "render/TrailRenderer.h"

void SwitchTrails(const std::vector<TrailRenderer*>& trails, bool& state, bool on) {
  if (state == on) return;
  for (TrailRenderer* t : trails)
    if (t) t->emitting = on;
  state = on;
}
