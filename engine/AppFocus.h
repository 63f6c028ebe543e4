#pragma once
// Whether the game is in front: the window has the focus, is not minimised
// and the app is not in the background. Fed by the window's events (or a
// script); read by the game to wait while the player is away.
#include "engine/Input.h"

struct AppFocus {
  static inline bool inFront = true;
  /// Times the game went away; the game compares it to notice a leave it missed.
  static inline int leaves = 0;

  /// The game went away: a finger held now will never be seen lifting.
  static void Leave() {
    if (!inFront || !Input::Accept({InputEvent::Kind::Away})) return;
    inFront = false;
    ++leaves;
    if (Input::pointerHeldRaw()) Input::PointerUp(Input::mousePosition());  // an overlay's press too
  }
  static void Return() {
    if (inFront || !Input::Accept({InputEvent::Kind::Back})) return;
    inFront = true;
  }
  static void Reset() {
    inFront = true;
    leaves = 0;
  }
};
