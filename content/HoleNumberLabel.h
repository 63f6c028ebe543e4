#pragma once
// The number of a hole ("X5"): one large label just over the middle of its
// opening, in the entry's colour with a dark outline so it reads on any
// ground. It stands on its hole (no height to drift off it as the camera
// moves), fades out with its distance from the camera so far numbers never
// pile up, and keeps clear of the interface and of nearer numbers. Sizes and
// distances come from the tuning's "targets.number".
class Scene;
class TextLabel;
class Transform;
class Tuning;

/// Adds the number label under `hole` (the hole's own object, at its centre).
TextLabel* AddHoleNumberLabel(Scene& scene, Transform* hole, const Tuning& tuning);
/// Gives `label` the look of a hole's number (size, fade, backing, outline),
/// for the other targets' numbers (the bull's-eye's rings).
void StyleAsHoleNumber(TextLabel& label, const Tuning& tuning);
