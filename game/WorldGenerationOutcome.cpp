// The game-flow controller's end of a level: the passed and lose sequences,
// the revive of the Revive cohort, the restart buttons and the interstitial
// requests.
#include "engine/FrameLoop.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "flight/ControllerFly.h"
#include "game/ABTests.h"
#include "game/SavedKeys.h"
#include "game/WorldGeneration.h"
#include "platform/PublisherServices.h"
#include "platform/RewardedVideo.h"
#include "platform/Services.h"
#include "shop/NewSkinBoxManager.h"
#include "ui/Text.h"

namespace {
Cahort CurrentCohort() { return ABTests::ABManager ? ABTests::ABManager->cahort : Cahort::BASE; }
void Show(GameObject* obj, bool shown) {
  if (obj) obj->SetActive(shown);
}
// The interstitial's answer arrives after the reload, when this load's
// controller is gone; the line is written all the same.
void RequestInterstitial() {
  Services::publisher().ShowInterstitial([] { Log::Error("Show Interstitial!"); });
}
}  // namespace

void WorldGeneration::LevelPassed(int x, Color color) {
  // A second finishing trigger (or one after a loss) must not pay again.
  if (state != GameState::Game) return;
  StartRoutine(LevelPassedCoroutine(x, color));
}

void WorldGeneration::GameOver() {
  if (state != GameState::Game) return;
  loseSequence_ = StartRoutine(GameOverCoroutine());
}

Routine WorldGeneration::LevelPassedCoroutine(int x, Color color) {
  state = GameState::Passed;
  localX = x;
  co_await WaitForSeconds(1.0);
  if (state != GameState::Passed) co_return;
  UpdateTimeGame();

  if (!RewardedVideo::IsAvailable() || currentValueNewSkin + 0.1f >= 1.0f) HideDoubleReward();

  losePlayerValue = 1.0f;
  SavedKeys::LosePlayerValue.Write(1.0f);
  Show(particlePassed, true);
  SavedKeys::RecordLevel.Write(0.0f);

  if (levelPassedX) {
    levelPassedX->color = color;
    levelPassedX->text = "X" + std::to_string(x);
  }
  SetRecord();

  const float reward = countMoneyLocal * static_cast<float>(x);
  countDiamant = SaturatingCredit(countDiamant, reward);
  SaveWallet();
  Services::publisher().ReportGameFinished(true, countMoneyLocal, LevelName());

  levelIDText = SavedKeys::CountedOnce(levelIDText);
  SaveLevel();
  // The box's step for this level is saved with the level: a claim before
  // the box has filled on screen keeps it.
  const float boxBefore = currentValueNewSkin;
  AdvanceNewSkinValue();

  Haptic(HapticKind::Success);
  Sound(SoundEffect::Fanfare, FanfarePitch(x));
  ShowPanel(0, Panel::Additional);
  if (!panels.empty()) Show(panels[0], true);
  if (textCashAddPassed) textCashAddPassed->text = "0";
  if (newSkinBoxManager) newSkinBoxManager->SetPercentStart(boxBefore);
  co_await WaitForSeconds(1.0);

  if (textCashAddPassed) textCashAddPassed->text = "0";
  co_await CountUp(textCashAddPassed, reward);
  UpdateNewSkinValue();
  co_await WaitForSeconds(1.5);
  StartUpdateNewSkin();
  co_await NextFrame();
}

Routine WorldGeneration::GameOverCoroutine() {
  state = GameState::Death;
  const bool reviveOnOffer = CurrentCohort() == Cahort::Revive && !onRevive;
  Show(reviveButton, reviveOnOffer);
  Show(xTwoButton, !reviveOnOffer);
  localX = 1;
  UpdateTimeGame();
  if (!RewardedVideo::IsAvailable()) {
    HideDoubleReward();
    Show(reviveButton, false);
  }
  losePlayerValue = 1.0f;
  Haptic(HapticKind::Warning);
  Sound(SoundEffect::LossSting);
  if (!reviveOnOffer) CreditLoss("Add Money GameOverCoroutine");
  SetRecord();
  ShowPanel(1, Panel::Additional);
  if (textAddCashLose) textAddCashLose->text = "0";
  co_await WaitForSeconds(1.0);
  co_await CountUp(textAddCashLose, countMoneyLocal);
  co_await NextFrame();
}

void WorldGeneration::CreditLoss(const char* logLine) {
  SavedKeys::RecordLevel.Write(0.0f);
  Log::Error("{}", logLine);
  countDiamant = SaturatingCredit(countDiamant, countMoneyLocal);
  SaveWallet();
  Services::publisher().ReportGameFinished(false, countMoneyLocal, LevelName());
}

void WorldGeneration::LevelRestart() {
  UpdateTimeGame();
  Haptic(HapticKind::LightImpact);
  Sound(SoundEffect::ButtonTap);
  RequestInterstitial();
  SceneManager::LoadScene();
}

void WorldGeneration::LevelRestartLose() {
  Haptic(HapticKind::LightImpact);
  Sound(SoundEffect::ButtonTap);
  if (CurrentCohort() == Cahort::Revive && state == GameState::Death && !onRevive) {
    // The revive was declined or ran out: the money waits no longer. The flag
    // keeps a second press in the same frame from paying twice.
    onRevive = true;
    CreditLoss("Add Money LevelRestartLose Button");
  }
  RequestInterstitial();
  SceneManager::LoadScene();
}

void WorldGeneration::SaveLevel() {
  SavedKeys::LevelId.Write(levelID);
  SavedKeys::LevelIdText.Write(levelIDText);
}

void WorldGeneration::OnReviveButton() {
  RewardedVideo::Show(gameObject(), [this](bool completed) {
    if (completed)
      Revive();
    else
      ShowNoReward();
  });
}

void WorldGeneration::Revive() {
  // Once per scene load, and only from the lose panel.
  if (state != GameState::Death || onRevive) return;
  state = GameState::Game;
  onRevive = true;
  // The first loss's count-up must not keep writing the lose panel while the
  // revived run goes on (a second loss starts its own).
  StopRoutine(loseSequence_);
  ++countUpGeneration_;
  if (additionalPanels.size() > 1) Show(additionalPanels[1], false);
  Show(moneyGameParent, true);
  if (controller) StartRoutine(controller->Revive());
}

void WorldGeneration::MyInterstitialCompleteCallback() { Log::Error("Show Interstitial!"); }
