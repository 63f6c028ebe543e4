#pragma once
// How long a tester holds a hidden spot to reach the developer tools: the
// settings panel's cohort test gesture and the developer menu's spot share it,
// so a tester learns one gesture.
inline constexpr float kDeveloperHoldSeconds = 3.0f;
