#pragma once
// Names of the joints of the characters' rigs. The clips move joints by these
// names, and every body skin hangs its parts on them, so one set of clips
// animates every look of a kind.
//
// Glider (the flying character): Hips > Head, Tail, Leg L/R, Wing Root L/R,
// and the "Wings" object (the opening wing pair) on the hips.
// Person (fold-out carrier, runner, bots): Hips > Spine > Head, Arm Upper L/R
// > Arm Lower L/R > Hand L/R; Hips > Leg L/R > Shin L/R.
// Ball: Ball.
namespace RigJoint {
inline constexpr const char* Hips = "Hips";
inline constexpr const char* Spine = "Spine";
inline constexpr const char* Head = "Head";
inline constexpr const char* Tail = "Tail";
inline constexpr const char* LegL = "Leg L";
inline constexpr const char* LegR = "Leg R";
inline constexpr const char* ShinL = "Shin L";
inline constexpr const char* ShinR = "Shin R";
inline constexpr const char* WingRootL = "Wing Root L";
inline constexpr const char* WingRootR = "Wing Root R";
inline constexpr const char* ArmUpperL = "Arm Upper L";
inline constexpr const char* ArmUpperR = "Arm Upper R";
inline constexpr const char* ArmLowerL = "Arm Lower L";
inline constexpr const char* ArmLowerR = "Arm Lower R";
inline constexpr const char* HandL = "Hand L";
inline constexpr const char* HandR = "Hand R";
inline constexpr const char* Ball = "Ball";
inline constexpr const char* Canopy = "Canopy";
}  // namespace RigJoint
