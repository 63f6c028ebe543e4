#include "app/GlideProbe.h"

#include <string>
#include <utility>

#include "engine/FrameLoop.h"
#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "flight/ControllerFly.h"
#include "flight/PowerBarAnimation.h"
#include "physics/Rigidbody.h"
#include "game/GameTypes.h"
#include "game/SavedKeys.h"
#include "game/WorldGeneration.h"
#include "upgrades/UpgradeManager.h"

namespace {
constexpr double kFrame = 1.0 / 60.0;
}

template <class Done>
bool GlideProbe::RunUntil(Done done, double seconds) {
  for (double t = 0; t < seconds; t += kFrame) {
    if (done()) return true;
    Input::BeginFrame();
    loop_.RunFrame(kFrame);
  }
  return done();
}

float GlideProbe::HeldGlide(const std::vector<int>& levels) {
  const UpgradeManager* um = UpgradeManager::upgradeManager;
  if (!um) return -1.0f;
  // The enabled carts in id order and their steps, as this scene has them.
  std::vector<std::pair<int, float>> carts;
  for (size_t i = 0; i < um->carts.size(); ++i)
    if (um->carts[i].enableCart) carts.emplace_back(static_cast<int>(i), um->carts[i].timeAdd);
  if (carts.size() != levels.size()) return -1.0f;

  // A player at the probe level with these carts bought and nothing else
  // saved: the progress of t is summed step by step as purchases sum it.
  Input::ForgetPress();
  PlayerPrefs::DeleteAll();
  SavedKeys::LevelIdText.Write(settings_.level);
  for (size_t k = 0; k < carts.size(); ++k) {
    float t = 0.0f;
    for (int n = 0; n < levels[k]; ++n) t += carts[k].second;
    PlayerPrefs::SetFloat(SavedKeys::UpgradeTime(carts[k].first), t);
    PlayerPrefs::SetFloat(SavedKeys::UpgradeLevel(carts[k].first), static_cast<float>(levels[k]));
  }
  // The same course every time: the game's draws start from one seed.
  Random::InitState(settings_.seed);
  if (Scene* scene = Scene::current()) scene->RequestReload();
  Input::BeginFrame();
  loop_.RunFrame(kFrame);

  // The menu, then the tap-to-start with the bar held at the fair stop.
  const bool menu = RunUntil(
      [] {
        const WorldGeneration* wg = WorldGeneration::instance;
        return wg && wg->state == GameState::Menu && Time::timeSinceLevelLoad > 0.8 &&
               (!wg->panelMenu || wg->panelMenu->activeInHierarchy());
      },
      10.0);
  WorldGeneration* wg = WorldGeneration::instance;
  ControllerFly* cf = ControllerFly::controller;
  if (!menu || !wg || !cf) return -1.0f;
  if (cf->powerBar) cf->powerBar->time = settings_.barStop;
  wg->StartGame();
  if (wg->state != GameState::Game) return -1.0f;

  // The launch's arc is flown out; at its top the finger goes down at the
  // screen's centre (no steering) and stays down.
  auto over = [&] { return wg->state != GameState::Game; };
  if (!RunUntil([&] { return over() || (cf->onFly && !cf->onJump); }, 20.0)) return -1.0f;
  RunUntil([&] { return over() || !cf->rb || cf->rb->velocity.y <= 0.0f || cf->onFloor; }, settings_.maxSeconds);
  Input::PointerDown(Vector2(Screen::width * 0.5f, Screen::height * 0.5f));
  RunUntil([&] { return over() || cf->onFloor || cf->transform()->position().y <= settings_.downAtY; },
           settings_.maxSeconds);
  const float distance = cf->distanceEvaluate;
  Input::PointerUp(Input::mousePosition());
  Input::BeginFrame();
  Input::ForgetPress();
  return distance;
}
