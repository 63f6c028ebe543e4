// Every effect is heard at the moment the game marks with a haptic or an
// event: a whole run (settings, start, launch, a held glide, the landing, the
// count-up, the claim) with each sound checked against the haptic played just
// before it, then the effects that follow an event rather than a haptic.
#include <map>
#include <set>

#include "flight/Coin.h"
#include "flight/ControllerFly.h"
#include "game/tests/GameFlowFixture.h"
#include "platform/Audio.h"
#include "platform/RewardedVideo.h"
#include "settings/PanelSettings.h"
#include "shop/ShopManager.h"
#include "targets/HoleNumber.h"
#include "upgrades/UpgradeManager.h"

namespace {

// Remembers, with every effect, the haptic just played (and how many there had been).
class PairingAudio : public Audio {
 public:
  struct Cue {
    SoundEffect effect;
    float pitch;
    int haptics;  // haptics played before this effect
    HapticKind lastHaptic;
  };
  explicit PairingAudio(const RecordingHaptics* h) : haptics_(h) {}
  void SetEnabled(bool on) override { enabled_ = on; }
  bool IsEnabled() const override { return enabled_; }
  void Play(SoundEffect effect, float pitch, float) override {
    const auto& p = haptics_->played();
    cues.push_back({effect, pitch, static_cast<int>(p.size()), p.empty() ? HapticKind::Warning : p.back()});
  }
  void SetWind(float, float) override {}
  void SetDucked(bool d) override { ducked = d; }
  void SetSuspended(bool) override {}
  int Count(SoundEffect e) const {
    int n = 0;
    for (const Cue& c : cues) n += c.effect == e;
    return n;
  }
  std::vector<Cue> cues;
  bool ducked = false;

 private:
  const RecordingHaptics* haptics_;
  bool enabled_ = true;
};

class SoundCues : public GameFlowFixture {
 public:
  void SetUp() override {
    GameFlowFixture::SetUp();
    auto a = std::make_unique<PairingAudio>(haptics);
    audio = a.get();
    Services::SetAudio(std::move(a));
    SavedKeys::LevelIdText.Write(4);  // past the tutorial levels
    SavedKeys::DiamantCount.Write(100000);
  }
  ControllerFly& fly() { return *ControllerFly::controller; }
  PairingAudio* audio = nullptr;
};

TEST_F(SoundCues, EachEffectFollowsItsHaptic) {
  using H = HapticKind;
  // The haptics an effect may follow (the kind depends on the launch grade or speed).
  const std::map<SoundEffect, std::set<HapticKind>> follows = {
      {SoundEffect::PowerTick, {H::LightImpact, H::MediumImpact, H::HeavyImpact}},
      {SoundEffect::LaunchWhoosh, {H::LightImpact, H::MediumImpact, H::SoftImpact}},
      {SoundEffect::LandingThump, {H::LightImpact, H::SoftImpact}},
      {SoundEffect::CountTick, {H::LightImpact}},
      {SoundEffect::Fanfare, {H::Success}},
      {SoundEffect::LossSting, {H::Warning}},
      {SoundEffect::ButtonTap, {H::LightImpact, H::MediumImpact}},
  };
  Load();
  PanelSettings::panelSetting->ShowSettings();
  PanelSettings::panelSetting->CloseSettings();
  UpgradeManager::upgradeManager->UpdateCart(0);
  StartRun();
  ASSERT_TRUE(RunUntil([&] { return fly().onFly && !fly().onJump; }, 15));
  const Vector2 centre(Screen::width * 0.5f, Screen::height * 0.5f);
  Input::PointerDown(centre);
  RunUntil([&] { return wg().state != GameState::Game; }, 40);
  Input::PointerUp(centre);
  ASSERT_NE(wg().state, GameState::Game) << "the run never ended";
  const bool passed = wg().state == GameState::Passed;
  Seconds(4);  // the count-up
  if (passed) wg().LevelRestart();
  else wg().LevelRestartLose();

  std::set<int> pairedHaptics;
  for (const PairingAudio::Cue& c : audio->cues) {
    const auto rule = follows.find(c.effect);
    if (rule == follows.end()) continue;
    SCOPED_TRACE(static_cast<int>(c.effect));
    ASSERT_GT(c.haptics, 0) << "a sound with no haptic before it";
    EXPECT_TRUE(rule->second.count(c.lastHaptic)) << "after haptic " << static_cast<int>(c.lastHaptic);
    EXPECT_TRUE(pairedHaptics.insert(c.haptics).second) << "two sounds on one haptic";
  }
  // The run was heard at every step.
  EXPECT_EQ(audio->Count(SoundEffect::PurchaseChime), 1);
  EXPECT_EQ(audio->Count(SoundEffect::PowerTick), 1);
  EXPECT_EQ(audio->Count(SoundEffect::LaunchWhoosh), 1);
  EXPECT_GE(audio->Count(SoundEffect::LandingThump), 1);
  EXPECT_EQ(audio->Count(SoundEffect::WingsOpen), 1);
  EXPECT_EQ(audio->Count(passed ? SoundEffect::Fanfare : SoundEffect::LossSting), 1);
  EXPECT_GE(audio->Count(SoundEffect::CountTick), 5);
  EXPECT_GE(audio->Count(SoundEffect::ButtonTap), 2);
}

TEST_F(SoundCues, CountUpTicksRiseAndTheFanfareBrightensWithTheMultiplier) {
  float lastFanfare = 0;
  for (int x : {1, 2, 5, 10}) {
    SCOPED_TRACE(x);
    TearDown();
    SetUp();
    Load();
    StartRun();
    wg().countMoneyLocal = 50;
    wg().LevelPassed(x, Color(1, 1, 1, 1));
    Seconds(3);
    std::vector<float> ticks, fanfares;
    for (const PairingAudio::Cue& c : audio->cues) {
      if (c.effect == SoundEffect::CountTick) ticks.push_back(c.pitch);
      if (c.effect == SoundEffect::Fanfare) fanfares.push_back(c.pitch);
    }
    ASSERT_EQ(fanfares.size(), 1u);
    EXPECT_GT(fanfares[0], lastFanfare);
    lastFanfare = fanfares[0];
    // The reward's count-up comes first (the new-skin box ticks after it, from the bottom again).
    size_t rising = 1;
    while (rising < ticks.size() && ticks[rising] > ticks[rising - 1]) ++rising;
    EXPECT_GE(rising, 5u) << "ticks of the count-up rising in pitch";
  }
}

TEST_F(SoundCues, ACoinIsHeardAsItPaysOnce) {
  Load();
  StartRun();
  Coin* coin = scene->CreateObject("Coin")->AddComponent<Coin>();
  ASSERT_NE(fly().colliderBody, nullptr);
  const float before = wg().countMoneyLocal;
  coin->OnTriggerEnter(*fly().colliderBody);
  coin->OnTriggerEnter(*fly().colliderBody);  // a second collider of the character in the same step
  Frame();
  EXPECT_EQ(wg().countMoneyLocal, before + 1.0f);
  EXPECT_EQ(audio->Count(SoundEffect::Coin), 1);
}

TEST_F(SoundCues, ABoughtSkinChimesAndANewSkinIsRevealed) {
  struct Case {
    const char* name;
    std::function<void(SoundCues&)> act;
    SoundEffect heard;
  };
  const Case cases[] = {
      {"a skin bought", [](SoundCues& t) { t.scene->FindObjectOfType<ShopManager>(true)->BuySkin(PurchasedSkinName::Body, 3); },
       SoundEffect::PurchaseChime},
      {"the new-skin box full",
       [](SoundCues& t) {
         t.wg().currentValueNewSkin = 1.0f;
         t.wg().StartUpdateNewSkin();
       },
       SoundEffect::SkinReveal},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Load();
    c.act(*this);
    Frame();
    EXPECT_EQ(audio->Count(c.heard), 1);
  }
}

TEST_F(SoundCues, AHoleIsHeardAsItFlashes) {
  Load();
  HoleNumber* hole = scene->FindObjectOfType<HoleNumber>(true);
  ASSERT_NE(hole, nullptr);
  hole->StartRoutine(hole->MaterialLight());
  Frame();
  EXPECT_EQ(audio->Count(SoundEffect::HoleFlash), 1);
}

TEST_F(SoundCues, TheSoundDucksWhileAnAdIsUp) {
  Load();
  Frame();
  EXPECT_FALSE(audio->ducked);
  RewardedVideo::Show(wg().gameObject(), [](bool) {});
  Frame();
  EXPECT_TRUE(audio->ducked);
  WatchAdToTheEnd();
  EXPECT_FALSE(audio->ducked);
}

}  // namespace
