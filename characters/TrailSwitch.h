#pragma once
// Switches a set of trails on or off, only when the state changes.
#include <vector>

class TrailRenderer;

/// Sets `emitting` on every trail to `on` if `state` differs, then `state` = `on`.
void SwitchTrails(const std::vector<TrailRenderer*>& trails, bool& state, bool on);
