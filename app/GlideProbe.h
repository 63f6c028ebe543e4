#pragma once
// What a set of cart levels gives in the air: one run of the real game scene
// with those carts bought, a fair launch (the power bar stopped at the same
// point every time), the finger put down at the top of the launch's arc and
// held there without steering, on the same course every time. Its length is
// the displayed distance where the glide has come down to a fixed height over
// the course (or where it touches the ground or the run ends, if that comes
// first). The height line, not the first touch, is what is compared: the
// course's ridges and hole rims would round every touch to the nearest row.
//
// The probe plays on the live frame loop and saved progress store it is
// given: it overwrites the level, the wallet and the carts' saved levels, so
// it runs after the play it measures (the progression table's store is a
// memory store that nothing keeps).
#include <cstdint>
#include <vector>

class FrameLoop;

struct GlideProbeSettings {
  int level = 5;             ///< zero-based level the flights are played on (past the tutorial levels)
  float barStop = 0.45f;     ///< power-bar position of the launch (0.5 is the centre)
  float downAtY = 3.0f;      ///< world height at which the glide counts as down (the ground lies near 0)
  double maxSeconds = 60.0;  ///< a glide still up by then is measured where it is
  uint32_t seed = 12345u;    ///< the game's random draws start here for every flight (the same course)
};

class GlideProbe {
 public:
  GlideProbe(FrameLoop& loop, GlideProbeSettings settings) : loop_(loop), settings_(settings) {}
  /// The glide's displayed distance with `levels` bought, one per enabled
  /// cart in id order (as the progression table lists them). Negative when
  /// no flight could be made (no game scene, a different number of carts).
  float HeldGlide(const std::vector<int>& levels);

 private:
  /// Runs frames of 1/60 s until `done` holds or `seconds` of real time pass; true when it held.
  template <class Done>
  bool RunUntil(Done done, double seconds);
  FrameLoop& loop_;
  GlideProbeSettings settings_;
};
