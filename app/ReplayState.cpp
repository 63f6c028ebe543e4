/*
 * Takes a snapshot of the live game state and gives it as a digest for the end of a run or as a
 * hash for each frame. Both go through Read, so they cover the same fields, and recorder and
 * player share both.
 */
#include "app/ReplayState.h"

#include "engine/GameObject.h"
#include "flight/ControllerFly.h"
#include "game/WorldGeneration.h"

namespace {
const char* OutcomeName(GameState s) {
  switch (s) {
    case GameState::Menu: return "menu";
    case GameState::Passed: return "passed";
    case GameState::Death: return "lost";
    default: return "playing";
  }
}

struct LiveState {
  int32_t state = -1, level = 0, wallet = 0;
  float record = 0, flightMoney = 0;
  Vector3 position{0};
  Quaternion rotation{1, 0, 0, 0};
};

// Without a WorldGeneration, state stays -1, which LiveDigest turns into "none"; without a
// ControllerFly, position and rotation keep their defaults.
LiveState Read() {
  LiveState s;
  if (const WorldGeneration* wg = WorldGeneration::instance) {
    s.state = static_cast<int32_t>(wg->state);
    s.level = wg->levelIDText;
    s.wallet = wg->countDiamant;
    s.record = wg->recordDistance;
    s.flightMoney = wg->countMoneyLocal;
  }
  if (ControllerFly* cf = ControllerFly::controller) {
    s.position = cf->transform()->position();
    s.rotation = cf->transform()->rotation();
  }
  return s;
}
}  // namespace

ReplayDigest LiveDigest() {
  const LiveState s = Read();
  ReplayDigest d;
  d.level = s.level;
  d.outcome = s.state < 0 ? "none" : OutcomeName(static_cast<GameState>(s.state));
  d.wallet = s.wallet;
  d.record = s.record;
  d.flightMoney = s.flightMoney;
  d.position = s.position;
  d.rotation = s.rotation;
  return d;
}

// Hashes the raw bytes, so a float that differs in its last bit already counts as a mismatch.
// Adding or reordering fields changes the checksums, and existing recordings stop matching.
uint64_t LiveCheck() {
  const LiveState s = Read();
  uint64_t h = kReplayHashStart;
  h = ReplayHash(h, &s.state, sizeof s.state);
  h = ReplayHash(h, &s.level, sizeof s.level);
  h = ReplayHash(h, &s.wallet, sizeof s.wallet);
  h = ReplayHash(h, &s.record, sizeof s.record);
  h = ReplayHash(h, &s.flightMoney, sizeof s.flightMoney);
  h = ReplayHash(h, &s.position, sizeof s.position);
  h = ReplayHash(h, &s.rotation, sizeof s.rotation);
  return h;
}
