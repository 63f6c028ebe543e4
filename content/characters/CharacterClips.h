#pragma once
// The clips and animator controllers of the character kinds, made once and
// shared by every character of a kind (and every body skin of it).
//
// Glider: "Idle" (menu), "Run" (launch path), "Jump" (the tuck at take-off),
// "Fly" (steered glide with a sway), "Fold" (released, wings folded),
// "Tumble" (landed on the ground). Parameters "Fly" (the character
// component), "Run", "Air", "Ground" (the flight feed), trigger "Jump1".
// Person (fold-out carrier, runner, bots): "Idle", "Run", "Fly" (hanging
// under the open fold-out), "Fall" (knocked over); parameters "Fly", "Run",
// "Fall", trigger "Jump1". Fold-out: "Closed", "Open" on "State". Ball: none
// (it rolls by its movement).
// Clip player clips: "Push" (the runner's shove of its block), "Wave" (an
// idle flourish for characters standing about).
#include <memory>

#include "engine/AnimationClip.h"
#include "engine/AnimatorController.h"

namespace character_clips {

std::shared_ptr<const AnimatorController> Glider();
std::shared_ptr<const AnimatorController> Person();
std::shared_ptr<const AnimatorController> FoldOut();
/// The shove of the runner's block: moves the object it plays on forward and back.
std::shared_ptr<const AnimationClip> Push();
/// A wave of the right arm for a person standing about.
std::shared_ptr<const AnimationClip> Wave();

}  // namespace character_clips
