#include "app/Session.h"

#include "content/GameScene.h"

#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Tuning.h"

struct Session::Impl {};

Session::Session() : impl_(std::make_unique<Impl>()) {}

Session::~Session() = default;

bool Session::Init(const AppOptions& opt, std::string& error) {
  options = opt;
  Time::Reset();
  Random::InitState(opt.seed.value_or(12345u));
  // A bad tuning file is reported and the built-in values are used.
  (void)Tuning::Get().LoadOrUseDefaults(Assets::Path("data/tuning.json"));
  if (opt.scene == "game") loop.sceneBuilder = BuildGameScene;
  loop.LoadScene();
  (void)error;
  return true;
}
