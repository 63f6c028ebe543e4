#pragma once
// The light flash every landing target plays when the player arrives: the
// alpha of a flash plane's own material follows a curve for a third of a
// second of scaled time, then drops to 0. Red, green and blue stay.
#include "engine/AnimationCurve.h"
#include "engine/Routine.h"

class MeshRenderer;

/// A flash on `plane` (its own material's "_Color" alpha) shaped by `curve`
/// over t in [0, 1], t growing by 3 x the scaled frame time each frame. The
/// plane is shown (MeshRenderer::visible) while it flashes and hidden when the
/// flash ends at alpha 0, unless another flash still runs on it (then that one
/// goes on and ends it); an interrupted flash leaves it as it was. Both
/// pointers must outlive the routine (they belong to the target that runs it);
/// a null plane or curve makes a routine that does nothing.
Routine LightFlash(MeshRenderer* plane, const AnimationCurve* curve);
