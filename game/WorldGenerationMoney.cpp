// The game-flow controller's money: flight money, the wallet, pop-ups, the
// flying gem and the double reward.
#include <algorithm>
#include <cmath>
#include <fmt/format.h>

#include "engine/FrameLoop.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "game/ABTests.h"
#include "game/SavedKeys.h"
#include "game/UIAnimation.h"
#include "game/WorldGeneration.h"
#include "platform/PublisherServices.h"
#include "platform/RewardedVideo.h"
#include "platform/Services.h"
#include "render/Camera.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace {
std::string OneDecimal(float v) { return fmt::format("{:.1f}", v); }
// Earnings rise as "+1.0"; spending (a skin bought) reads as what left the wallet, "-500".
std::string PopUpText(float count) {
  return count < 0 ? "-" + std::to_string(WorldGeneration::TruncToInt(-static_cast<double>(count))) : "+" + OneDecimal(count);
}
}  // namespace

void WorldGeneration::AddMoney(float count) {
  AddMoneyWithoutUI(count);
  popUpPaid_ += count;
  FlushFlightPopUp();  // at once when none rose lately, else with the interval's others
}

void WorldGeneration::FlushFlightPopUp() {
  // A little slack so a frame time that adds up to the interval in floats counts.
  if (sincePopUp_ < popUpInterval - 1e-4f) return;
  const auto paidTenths = static_cast<int64_t>(std::llround(popUpPaid_ * 10.0));
  const int64_t tenths = paidTenths - popUpShownTenths_;
  if (tenths <= 0) return;
  popUpShownTenths_ = paidTenths;
  sincePopUp_ = 0.0f;
  ShowPopUp(static_cast<float>(static_cast<double>(tenths) / 10.0));
  if (showAddMoney) showAddMoney->Play("SetMoney");
}

void WorldGeneration::AddMoneyWithoutUI(float count) {
  countMoneyLocal += count;
  if (moneyGameText) moneyGameText->text = OneDecimal(countMoneyLocal);
}

void WorldGeneration::AddMoneyGlobal(float count) {
  UpdateDiamant(count);
  ShowPopUp(count);
}

void WorldGeneration::AddMoneyGlobalEditor(float count) {
  // Without an ABManager the call does nothing, the same as with the developer menu disabled.
  if (ABTests::ABManager && ABTests::ABManager->onEnableDevMenu) AddMoneyGlobal(count);
}

void WorldGeneration::UpdateDiamant(float count) {
  // The floor at zero belongs to this path, where the count may be negative: a wallet of 30 with
  // -50 becomes 0.
  countDiamant = std::max(0, SaturatingCredit(countDiamant, count));
  SaveWallet();
  RefreshWallet();
}

void WorldGeneration::ResetWallet() {
  countDiamant = 0;
  SaveWallet();
  RefreshWallet();
}

void WorldGeneration::SaveWallet() { SavedKeys::DiamantCount.Write(countDiamant); }

// Only the text changes here. The outcome sequences save the wallet without calling this, and the
// display catches up when Awake reads the saved value after the reload.
void WorldGeneration::RefreshWallet() {
  if (menuDiamantText) menuDiamantText->text = std::to_string(countDiamant);
}

bool WorldGeneration::PopUpRising(const GameObject* popUp) {
  if (!popUp->activeSelf()) return false;
  const UIAnimation* anim = popUp->GetComponent<UIAnimation>();
  return anim && anim->playing();
}

void WorldGeneration::ShowPopUp(float count) {
  if (!addMoney || !canvas) return;
  // Copies are kept for reuse, the oldest first; one is taken again only once
  // its rise has ended, so every pop-up plays to its end. While all are still
  // rising a new one is made (a long flight keeps a few dozen alive), up to
  // the pool's size, past which the oldest is taken anyway.
  GameObject* copy = nullptr;
  const bool oldestDone = !popUps_.empty() && !PopUpRising(popUps_[nextPopUp_]);
  if (!oldestDone && popUps_.size() < static_cast<size_t>(std::max(1, popUpPoolSize))) {
    copy = scene()->Instantiate(addMoney, &canvas->transform);
    if (!copy) return;
    // The newest copy goes just before the oldest in the ring.
    const auto at = static_cast<std::ptrdiff_t>(popUps_.empty() ? 0 : nextPopUp_);
    popUps_.insert(popUps_.begin() + at, copy);
    const RectTransform* rt = RectTransform::Of(copy);
    homePositions_.insert(homePositions_.begin() + at, rt ? rt->anchoredPosition : Vector2(0, 0));
    if (popUps_.size() > 1) nextPopUp_ = (nextPopUp_ + 1) % popUps_.size();
  } else {
    copy = popUps_[nextPopUp_];
    nextPopUp_ = (nextPopUp_ + 1) % popUps_.size();
  }
  const size_t index = static_cast<size_t>(std::find(popUps_.begin(), popUps_.end(), copy) - popUps_.begin());
  // Every pop-up starts at its home and rises at an even speed, so one each
  // interval keeps them apart.
  if (RectTransform* rt = RectTransform::Of(copy)) rt->anchoredPosition = homePositions_[index];
  copy->SetActive(false);
  copy->SetActive(true);  // replays the copy's own rise from the start
  const auto& children = copy->transform.children();
  if (!children.empty())
    if (Text* t = children.front()->gameObject()->GetComponent<Text>()) t->text = PopUpText(count);
  if (UIAnimation* anim = copy->GetComponent<UIAnimation>()) anim->Play("Pop");
}

// ---- Flying gem -----------------------------------------------------------

void WorldGeneration::SetDiamant(Vector3 position) { StartRoutine(SetDiamantCoroutine(position)); }

Routine WorldGeneration::SetDiamantCoroutine(Vector3 position) {
  if (!diamantTransform || !canvas) co_return;
  GameObject* copy = scene()->Instantiate(diamantTransform, &canvas->transform);
  RectTransform* rt = copy ? RectTransform::Of(copy) : nullptr;
  if (!rt) co_return;
  const ObjectHandle handle = copy->handle();
  Vector2 start{0, 0};
  if (Camera::main) start = rt->ScreenToCanvas(Vector2(Camera::main->WorldToScreenPoint(position)));
  Vector2 end = start;
  if (endPositionDiamant)
    if (RectTransform* target = RectTransform::Of(endPositionDiamant->gameObject())) end = target->worldRect().center();
  rt->anchorMin = rt->anchorMax = {0, 0};
  rt->anchoredPosition = start;
  copy->SetActive(true);
  float progress = 0.0f;
  while (progress <= 1.0f) {
    progress += 4.0f * Time::deltaTime;
    const float p = std::min(progress, 1.0f);
    rt->anchoredPosition = start + (end - start) * p;
    const float s = 0.55f + (1.0f - 0.55f) * p;
    copy->transform.SetLocalScale(Vector3(s, s, s));
    co_await NextFrame();
    if (!scene()->Resolve(handle)) co_return;
  }
  ++countDiamantLevel;
  copy->SetActive(false);
  co_await NextFrame();
}

// ---- Double reward --------------------------------------------------------

void WorldGeneration::TakeX2(bool onPassed) {
  // One double reward per run: a second tap while a video plays is answered
  // "not completed" by the publisher, and once granted the buttons go.
  if (doubleRewardTaken_) return;
  RewardedVideo::Show(gameObject(), [this, onPassed](bool completed) {
    if (!completed) ShowNoReward();
    if (!completed || doubleRewardTaken_) return;
    doubleRewardTaken_ = true;
    Log::Error("Show Interstitial X2");
    for (size_t i = 0; i < passedButtonsClaim.size(); ++i) {
      GameObject* b = passedButtonsClaim[i];
      if (!b) continue;
      b->SetActive(false);
      Log::Error("passedButtonsClaim {} {}", i, b->activeSelf());
    }
    HideDoubleReward();
    StartRoutine(X2Coroutine(onPassed));
  });
}

void WorldGeneration::ShowNoReward() {
  if (!noRewardNotice) return;
  noRewardNotice->SetActive(true);
  if (UIAnimation* anim = noRewardNotice->GetComponent<UIAnimation>()) anim->Play("Notice");
}

void WorldGeneration::HideDoubleReward() {
  for (GameObject* b : buttonsX2)
    if (b) b->SetActive(false);
}

// The normal sequence has already credited this amount once, and this adds it again. With flight
// money 12 and hole 5 that is 60 more, and the figure counts to +120. After a loss localX is 1, so
// the amount is the flight money itself. The wallet is saved before the first wait, so the credit
// does not depend on the animation finishing.
Routine WorldGeneration::X2Coroutine(bool onPassed) {
  const float amount = countMoneyLocal * static_cast<float>(localX);
  countDiamant = SaturatingCredit(countDiamant, amount);
  SaveWallet();
  co_await WaitForSeconds(0.1);
  Text* text = onPassed ? textCashAddPassed : textAddCashLose;
  const float reward = onPassed ? amount : countMoneyLocal;
  if (text) text->text = "+" + std::to_string(TruncToInt(reward));
  co_await CountUp(text, 2.0f * reward);
  co_await WaitForSeconds(1.0);
  SceneManager::LoadScene();
}

Routine WorldGeneration::CountUp(Text* text, float target) {
  const int generation = countUpGeneration_;
  float elapsed = 0.0f, tick = 0.0f;
  while (elapsed <= 1.0f) {
    if (generation != countUpGeneration_) co_return;
    elapsed += Time::deltaTime;
    tick += Time::deltaTime;
    if (text) text->text = "+" + std::to_string(TruncToInt(target * std::min(elapsed, 1.0f)));
    if (tick >= 0.15f) {
      Haptic(HapticKind::LightImpact);
      Sound(SoundEffect::CountTick, CountTickPitch(elapsed));
      tick = 0.0f;
    }
    co_await NextFrame();
  }
  if (generation != countUpGeneration_) co_return;
  if (text) text->text = "+" + std::to_string(TruncToInt(target));
}
