#include "app/Autoplay.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "flight/ControllerFly.h"
#include "flight/PowerBarAnimation.h"
#include "game/GameTypes.h"
#include "game/WorldGeneration.h"
#include "physics/Rigidbody.h"
#include "platform/LocalPublisherServices.h"
#include "platform/Services.h"
#include "targets/HoleNumber.h"
#include "tutorial/TutorialCollider.h"
#include "ui/Canvas.h"
#include "ui/RectTransform.h"
#include "ui/Button.h"
#include "shop/ButtonUpgrade.h"
#include "shop/PanelNewSkin.h"
#include "shop/ShopManager.h"
#include "shop/SkinsManager.h"
#include "upgrades/UpgradeManager.h"
#include "world/BiomeLoadNew.h"

namespace {
constexpr float kGravity = 45.0f;        // the game's world gravity
constexpr double kRunLimitSeconds = 120;  // a run longer than this is reported as stuck
// The bot steers in pixels of the 1080-wide reference canvas, as the flight
// controller reads the finger, and moves the pointer by as many screen pixels.
constexpr float kPixelsPerDegree = 24.0f;
constexpr float kMaxSteer = 600.0f;
float ScreenPixels(float referencePixels) { return referencePixels * static_cast<float>(Screen::width) / 1080.0f; }
}  // namespace

// The generator belongs to the bot, so its draws take nothing from the game's random sequence. The
// first run keeps the default barTarget_ of 0.5, as StartRun draws a new one only after a reload.
AutoplayBot::AutoplayBot(int runs, uint32_t seed, std::FILE* out) : runs_(runs), out_(out), rng_(seed ^ 0x9e3779b9u) {}

// Sends only the press. The next BeforeFrame sends the release, so the two fall in different
// frames.
void AutoplayBot::Tap(Vector2 px) {
  Input::PointerDown(px);
  tapPending_ = true;
  tapAt_ = px;
}

// Canvas units times the scale factor give pixels: x 100 and width 80 at scale 2 give a centre of
// 280. On false px is left unchanged.
bool AutoplayBot::ButtonCentre(const GameObject* button, Vector2& px) const {
  if (!button || !button->activeInHierarchy()) return false;
  const RectTransform* rt = RectTransform::Of(button);
  if (!rt || !rt->canvas()) return false;
  const UiRect& r = rt->worldRect();
  px = Vector2(r.x + r.width * 0.5f, r.y + r.height * 0.5f) * rt->canvas()->scaleFactor();
  return true;
}

// Depth-first search that starts with root itself. An inactive object hides its whole subtree from
// the search.
const GameObject* AutoplayBot::FindShown(const GameObject* root, const std::string& name) const {
  if (!root || !root->activeInHierarchy()) return nullptr;
  if (root->name == name) return root;
  for (const Transform* ch : root->transform.children())
    if (const GameObject* g = FindShown(ch->gameObject(), name)) return g;
  return nullptr;
}

void AutoplayBot::StartRun() {
  phase_ = Phase::WaitMenu;
  reported_ = false;
  shopStep_ = 0;
  shopWait_ = 0;
  shopSkin_ = nullptr;
  newSkinWait_ = 0;
  runFrames_ = phaseFrames_ = 0;
  phaseSeconds_ = 0;
  lastBarTime_ = -1;
  holding_ = false;
  target_ = nullptr;
  tutorial_ = nullptr;
  holes_.clear();
  walletAtLoad_ = -1;
  spent_ = 0;
  buyWait_ = 0;
  buysThisRun_ = 0;
  videoTried_.clear();
  // A player's stop of the bar is good but not perfect.
  std::uniform_real_distribution<float> d(0.40f, 0.58f);
  barTarget_ = d(rng_);
}

float AutoplayBot::DropSeconds(float height, float vy) {
  return (vy + std::sqrt(std::max(0.0f, vy * vy + 2 * kGravity * std::max(0.0f, height)))) / kGravity;
}

namespace {
// Of two holes alike in worth, the nearer along the course, then the nearer
// sideways to the character at `p`, then the one further left: a choice that
// never hangs on the order the scene happens to list its holes in.
bool Before(const Vector3& a, const Vector3& b, const Vector3& p) {
  if (a.z != b.z) return a.z < b.z;
  const float da = std::fabs(a.x - p.x), db = std::fabs(b.x - p.x);
  if (da != db) return da < db;
  return a.x < b.x;
}
}  // namespace

void AutoplayBot::ChooseTarget() {
  // Aim for the highest number still ahead of where a drop now would land.
  ControllerFly* cf = ControllerFly::controller;
  if (!cf || !cf->rb) return;
  const Vector3 p = cf->transform()->position();
  const Vector3 v = cf->rb->velocity;
  HoleNumber* best = nullptr;
  int bestNumber = -1;
  for (HoleNumber* h : holes_) {
    if (h->isDestroyed() || !h->gameObject()->activeInHierarchy() || h->numbers.empty()) continue;
    const Vector3 hp = h->transform()->position();
    // Behind, or closer than a drop now would land.
    const float fall = DropSeconds(p.y - hp.y, v.y);
    if (hp.z < p.z + std::max(0.0f, v.z) * std::max(0.3f, fall) - 1.0f) continue;
    const int n = h->numbers[static_cast<size_t>(std::clamp(h->idLoad, 0, static_cast<int>(h->numbers.size()) - 1))].number;
    // Far holes are only worth it while there is height to glide there.
    const float reach = (p.y - hp.y) * 6.0f + 40.0f;
    if (hp.z - p.z > reach) continue;
    if (n > bestNumber || (n == bestNumber && best && Before(hp, best->transform()->position(), p))) {
      best = h;
      bestNumber = n;
    }
  }
  if (!best) {
    // Nothing ahead in reach: the nearest hole past where a drop now would land.
    float nearest = 1e9f;
    for (HoleNumber* h : holes_) {
      if (h->isDestroyed() || !h->gameObject()->activeInHierarchy()) continue;
      const Vector3 hp = h->transform()->position();
      const float dz = hp.z - p.z;
      const float drop = std::max(0.0f, v.z) * DropSeconds(p.y - hp.y, v.y);
      if (dz > drop - 1.0f && (dz < nearest || (dz == nearest && best && Before(hp, best->transform()->position(), p)))) {
        nearest = dz;
        best = h;
      }
    }
  }
  target_ = best;
}

void AutoplayBot::Steer() {
  ControllerFly* cf = ControllerFly::controller;
  if (!cf || !cf->rb) return;
  if (!target_ || target_->isDestroyed()) ChooseTarget();
  if (phaseSeconds_ >= nextChoice_) {
    ChooseTarget();
    nextChoice_ = phaseSeconds_ + 0.25;
  }
  const Vector3 p = cf->transform()->position();
  const Vector3 v = cf->rb->velocity;
  // On a tutorial course the bot holds on as the prompts ask until the
  // release prompt over the field says when to let go.
  if (tutorial_ && tutorial_->idTap != 1) {
    Input::PointerMove(pressAt_);
    return;
  }
  if (!target_) {
    Input::PointerMove(pressAt_);
    return;
  }
  const Vector3 hp = target_->transform()->position();
  // Where would a drop now land? Fall under gravity from the current velocity.
  const float h = p.y - hp.y;
  const float t = DropSeconds(h, v.y);
  const Vector3 land = p + Vector3(v.x, 0, v.z) * t;
  const float aim = std::atan2(hp.x - land.x + (land.x - p.x), hp.z - p.z) * gmath::kRad2Deg;
  const float heading = std::atan2(v.x, std::max(0.1f, v.z)) * gmath::kRad2Deg;
  const float err = std::clamp(aim - heading, -60.0f, 60.0f);
  Input::PointerMove(pressAt_ + Vector2(ScreenPixels(std::clamp(err * kPixelsPerDegree, -kMaxSteer, kMaxSteer)), 0));
  // Release when a drop lands on the hole, or when the glide runs out of height.
  const float miss = glm::length(Vector2(land.x - hp.x, land.z - hp.z));
  if (miss < 2.5f || land.z > hp.z + 1.0f || h < 1.5f) {
    Input::PointerUp(Input::mousePosition());
    holding_ = false;
    phase_ = Phase::Dropping;
    NewPhase();
  }
}

void AutoplayBot::NewPhase() {
  phaseFrames_ = 0;
  phaseSeconds_ = 0;
  nextChoice_ = 0;
}

void AutoplayBot::BeforeFrame() {
  if (finished()) return;
  if (tapPending_) {
    Input::PointerUp(tapAt_);
    tapPending_ = false;
    return;
  }
  WorldGeneration* wg = WorldGeneration::instance;
  ControllerFly* cf = ControllerFly::controller;
  if (!wg) return;
  // Waits are in real seconds, so the bot plays alike at any frame rate.
  ++phaseFrames_;
  phaseSeconds_ += Time::unscaledDeltaTime;
  if ((phase_ == Phase::Gliding || phase_ == Phase::Dropping) && wg->state == GameState::Game && AnswerPrompt()) return;
  switch (phase_) {
    case Phase::WaitMenu: {
      if (wg->state != GameState::Menu || Time::timeSinceLevelLoad < 0.8) break;
      // The first level's power-bar demonstration keeps the menu away for a while.
      if (wg->panelMenu && !wg->panelMenu->activeInHierarchy()) break;
      if (walletAtLoad_ < 0) walletAtLoad_ = wg->countDiamant;
      if (AnswerNewSkin() || VisitShop() || BuyCarts()) {
        NewPhase();
        lastBarTime_ = -1;
        break;
      }
      PowerBarAnimation* bar = cf ? cf->powerBar : nullptr;
      // The bar stops a frame after the tap is seen: aim where it will be
      // then, so the bot stops it alike at any frame rate.
      const float barNow = bar ? bar->time : 0.5f;
      const float barNext = lastBarTime_ >= 0 ? barNow + (barNow - lastBarTime_) : barNow;
      lastBarTime_ = barNow;
      const bool goodMoment = !bar || std::fabs(barNext - barTarget_) < 0.03f || phaseSeconds_ > 10;
      if (!goodMoment) break;
      Vector2 px;
      const GameObject* tts =
          wg->TTSButtonIPad && wg->TTSButtonIPad->activeInHierarchy() ? wg->TTSButtonIPad : wg->TTSButtonStandart;
      if (!ButtonCentre(tts, px)) px = Vector2(Screen::width * 0.5f, Screen::height * 0.3f);
      levelAtStart_ = wg->levelIDText;
      // The wallet falls in the menu only by purchases.
      spent_ = walletAtLoad_ >= 0 ? walletAtLoad_ - wg->countDiamant : 0;
      holes_ = Scene::current()->FindObjectsOfType<HoleNumber>();  // once per run, at the start
      for (TutorialCollider* tc : Scene::current()->FindObjectsOfType<TutorialCollider>()) tutorial_ = tc;
      Tap(px);
      phase_ = Phase::Launching;
      NewPhase();
      break;
    }
    case Phase::Launching:
      // The tap did not start the run (an ad was still over the menu): tap again, as a player would.
      if (wg->state == GameState::Menu && phaseSeconds_ > 1) {
        phase_ = Phase::WaitMenu;
        NewPhase();
        break;
      }
      if (cf && cf->onFly && !cf->onJump && wg->state == GameState::Game && phaseFrames_ > 2) {
        pressAt_ = Vector2(Screen::width * 0.5f, Screen::height * 0.5f);
        Input::PointerDown(pressAt_);
        holding_ = true;
        phase_ = Phase::Gliding;
        NewPhase();
      }
      break;
    case Phase::Gliding:
      if (wg->state != GameState::Game) {
        Input::PointerUp(Input::mousePosition());
        holding_ = false;
        phase_ = Phase::Dropping;
        break;
      }
      Steer();
      break;
    case Phase::Dropping:
      break;
    case Phase::Result: {
      // Let the reward count up, then take the button a player takes. A
      // passed level is watched to its end: the new-skin box fills, and a
      // full one opens its reward, which is answered first.
      if (phaseSeconds_ < 100.0 / 60.0) break;
      if (wg->state == GameState::Passed && phaseSeconds_ < kPassedWatchSeconds) break;
      if (AnswerNewSkin()) {
        if (!reported_) Report("passed");
        phase_ = Phase::WaitReload;
        NewPhase();
        break;
      }
      const GameObject* button = nullptr;
      if (wg->state == GameState::Passed && !wg->passedButtonsClaim.empty()) button = wg->passedButtonsClaim.front();
      if (wg->state == GameState::Death && wg->additionalPanels.size() > 1)
        button = FindShown(wg->additionalPanels[1], "Continue");
      Vector2 px;
      if (!ButtonCentre(button, px)) break;
      if (!reported_) Report(wg->state == GameState::Passed ? "passed" : "lost");
      Tap(px);
      phase_ = Phase::WaitReload;
      NewPhase();
      break;
    }
    case Phase::WaitReload:
      // A tap that did not reload (a panel still animating in) is tried again,
      // after any interstitial has had time to play.
      if (phaseSeconds_ > 10) {
        phase_ = Phase::Result;
        NewPhase();
        phaseSeconds_ = 100.0 / 60.0;
      }
      break;
  }
}

void AutoplayBot::AfterFrame() {
  if (finished()) return;
  ++runFrames_;
  const bool reloaded = Time::timeSinceLevelLoad < lastLevelTime_;
  lastLevelTime_ = Time::timeSinceLevelLoad;
  if (reloaded) {
    StartRun();
    return;
  }
  WorldGeneration* wg = WorldGeneration::instance;
  if (!wg) return;
  if ((phase_ == Phase::Gliding || phase_ == Phase::Dropping || phase_ == Phase::Launching) &&
      (wg->state == GameState::Passed || wg->state == GameState::Death)) {
    if (holding_) {
      Input::PointerUp(Input::mousePosition());
      holding_ = false;
    }
    phase_ = Phase::Result;
    NewPhase();
  }
  if (phase_ != Phase::WaitMenu && phase_ != Phase::Result && phase_ != Phase::WaitReload &&
      Time::timeSinceLevelLoad > kRunLimitSeconds) {
    // Not a player's move, but a stuck run must not stall the whole session.
    if (ControllerFly* cf = ControllerFly::controller)
      std::fprintf(stderr, "autoplay: run %d stuck in phase %d, state %d, onJump %d onFly %d onFloor %d at (%.1f, %.1f, %.1f)\n",
                   runsDone_ + 1, static_cast<int>(phase_), static_cast<int>(wg->state), cf->onJump, cf->onFly,
                   cf->onFloor, cf->transform()->position().x, cf->transform()->position().y,
                   cf->transform()->position().z);
    Report("stuck");
    Scene::current()->RequestReload();
    phase_ = Phase::WaitReload;
    NewPhase();
  }
}

bool AutoplayBot::AnswerPrompt() {
  if (!tutorial_) return false;
  const bool hold = tutorial_->tapPanel && tutorial_->tapPanel->activeInHierarchy();
  const bool release = tutorial_->upPanel && tutorial_->upPanel->activeInHierarchy();
  if (!hold && !release) return false;
  if (holding_) {
    // A finger already down does not answer the hold prompt: lift it first.
    Input::PointerUp(Input::mousePosition());
    holding_ = false;
    phase_ = hold ? Phase::Gliding : Phase::Dropping;
  } else {
    pressAt_ = Vector2(Screen::width * 0.5f, Screen::height * 0.5f);
    Input::PointerDown(pressAt_);
    holding_ = true;
    if (hold) phase_ = Phase::Gliding;
  }
  NewPhase();
  return true;
}

bool AutoplayBot::BuyCarts() {
  UpgradeManager* um = UpgradeManager::upgradeManager;
  if (!um) return false;
  if (buyWait_ > 0) {
    --buyWait_;
    return true;
  }
  // An ad still over the menu (the interstitial asked for by the last claim)
  // takes every tap: a player waits for it to end before shopping.
  if (auto* ads = dynamic_cast<LocalPublisherServices*>(&Services::publisher()); ads && ads->overlay().kind != AdKind::None)
    return true;
  // A player buys a few levels and plays; a bottomless wallet must not keep the bot in the menu.
  if (buysThisRun_ >= kBuysPerRun) return false;
  int cheapest = -1, video = -1;
  for (size_t i = 0; i < um->carts.size(); ++i) {
    const UpgradeManager::Cart& c = um->carts[i];
    const int id = static_cast<int>(i);
    if (!c.enableCart || !c.button || !c.button->gameObject()->activeInHierarchy() || !um->IsPressable(id)) continue;
    if (c.freeCartUpgrade) {
      if (video < 0 && std::find(videoTried_.begin(), videoTried_.end(), id) == videoTried_.end()) video = id;
    } else if (cheapest < 0 || um->GetCash(id) < um->GetCash(cheapest)) {
      cheapest = id;
    }
  }
  const int id = cheapest >= 0 ? cheapest : video;
  Vector2 px;
  if (id < 0 || !ButtonCentre(um->carts[static_cast<size_t>(id)].button->gameObject(), px)) return false;
  Tap(px);
  ++buysThisRun_;
  if (id == video) {
    videoTried_.push_back(id);
    buyWait_ = 60 * 9;  // an untouched video plays to its end
  } else {
    buyWait_ = 6;
  }
  return true;
}

namespace {
ShopManager* TheShop() {
  WorldGeneration* wg = WorldGeneration::instance;
  return wg && wg->shopManager ? wg->shopManager->GetComponent<ShopManager>() : nullptr;
}
// The cheapest money skin not owned yet, on either page (its page in `page`).
const ButtonUpgrade* CheapestSkin(const ShopManager& shop, int& page) {
  const ButtonUpgrade* best = nullptr;
  for (size_t p = 0; p < shop.panelButtons.size() && p < 2; ++p)
    for (const ButtonUpgrade* b : shop.panelButtons[p].buttonUpgrades) {
      if (!b || !b->enableButton || b->stateButton != StateButton::GameMoneyBuy) continue;
      const auto kind = p == 0 ? PurchasedSkinName::Body : PurchasedSkinName::Wings;
      if (!shop.skinManagerWorld || shop.skinManagerWorld->GetValuePurchasedSkins(b->idButton, kind) != 0) continue;
      if (!best || b->price < best->price) {
        best = b;
        page = static_cast<int>(p);
      }
    }
  return best;
}
}  // namespace

bool AutoplayBot::AnswerNewSkin() {
  const WorldGeneration* wg = WorldGeneration::instance;
  const PanelNewSkin* panel = wg ? wg->panelNewSkin : nullptr;
  if (!panel || !panel->gameObject()->activeInHierarchy()) return false;
  if (newSkinWait_ > 0) {
    --newSkinWait_;
    return true;
  }
  // Claimed when a video can play (an untouched one plays to its end), else given up.
  const bool claim = panel->claimButton && panel->claimButton->IsInteractable();
  Vector2 px;
  const GameObject* button = claim ? panel->claimButton->gameObject() : FindShown(panel->gameObject(), "NoThanks");
  if (!ButtonCentre(button, px)) return false;
  Tap(px);
  ++newSkinAnswers_;
  newSkinWait_ = claim ? 60 * 9 : 30;
  return true;
}

bool AutoplayBot::VisitShop() {
  WorldGeneration* wg = WorldGeneration::instance;
  ShopManager* shop = TheShop();
  if (!shop || shopStep_ < 0) return false;
  if (shopWait_ > 0) {
    --shopWait_;
    return true;
  }
  Vector2 px;
  auto press = [&](const GameObject* obj, int wait) {
    if (!ButtonCentre(obj, px)) return false;
    Tap(px);
    shopWait_ = wait;
    ++shopStep_;
    return true;
  };
  switch (shopStep_) {
    case 0: {
      // The two tutorial levels are played first, as they ask; and the upgrade
      // tutorial covers the menu until its first cart: the carts go first then.
      if (wg->levelIDText < 2) {
        shopStep_ = -1;
        return false;
      }
      if (wg->planeBackground && wg->planeBackground->activeInHierarchy()) return false;
      const ButtonUpgrade* best = CheapestSkin(*shop, shopPage_);
      if (!best || best->price > static_cast<float>(wg->countDiamant) || !press(wg->buttonShop, 20)) {
        shopStep_ = -1;
        return false;
      }
      shopSkin_ = best->gameObject();
      return true;
    }
    case 1:  // the skin's page, then wait for the glide
      if (!press(shop->buttonsMenu[static_cast<size_t>(shopPage_)]->gameObject(), 45)) break;
      return true;
    case 2:
      if (!press(shopSkin_, 10)) break;
      return true;
    case 3:
      if (!press(shop->panelButtons[static_cast<size_t>(shopPage_)].buttonBuy->gameObject(), 20)) break;
      return true;
    case 4:
      if (!press(FindShown(shop->canvasShop->gameObject(), "Back"), 20)) break;
      return true;
    default:
      break;
  }
  // Done, or a step found nothing to press: leave the shop as a player would.
  if (shop->isOpen()) shop->CloseShopMenu();
  shopStep_ = -1;
  return false;
}

std::string AutoplayBot::CartLevels() const {
  std::string list = "[";
  if (const UpgradeManager* um = UpgradeManager::upgradeManager)
    for (size_t i = 0; i < um->carts.size(); ++i) {
      if (!um->carts[i].enableCart) continue;
      if (list.size() > 1) list += ",";
      list += std::to_string(um->carts[i].levelIndex);
    }
  return list + "]";
}

// A float as JSON: its shortest exact decimal form, or null when it is not
// finite (JSON has no NaN or infinity, and a line must always parse).
std::string JsonNumber(float v) {
  if (!std::isfinite(v)) return "null";
  char buf[32];
  const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
  return std::string(buf, end);
}

void AutoplayBot::Report(const char* outcome) {
  WorldGeneration* wg = WorldGeneration::instance;
  ControllerFly* cf = ControllerFly::controller;
  const bool passed = std::string(outcome) == "passed";
  passed_ += passed ? 1 : 0;
  if (out_)
    std::fprintf(out_,
               "{\"run\":%d,\"level\":%d,\"outcome\":\"%s\",\"x\":%d,\"flight_money\":%s,\"wallet\":%d,"
               "\"distance\":%s,\"frames\":%d,\"carts\":%s,\"spent\":%d,\"body\":%d,\"wings\":%d,\"box\":%s}\n",
               runsDone_ + 1, levelAtStart_, outcome, wg ? (passed ? wg->localX : 1) : 0,
               JsonNumber(wg ? wg->countMoneyLocal : 0.0f).c_str(), wg ? wg->countDiamant : 0,
               JsonNumber(cf ? cf->distanceEvaluate : 0.0f).c_str(), runFrames_, CartLevels().c_str(), spent_,
               cf && cf->skinsManager ? cf->skinsManager->currentBody : 0,
               cf && cf->skinsManager ? cf->skinsManager->currentWings : 0,
               JsonNumber(wg ? wg->currentValueNewSkin : 0.0f).c_str());
  if (out_) std::fflush(out_);
  reported_ = true;
  ++runsDone_;
  if (passed && stopAtLevel >= 0 && levelAtStart_ + 1 >= stopAtLevel) reachedStopLevel_ = true;
  if (onRun) {
    RunRecord r;
    r.level = levelAtStart_;
    r.outcome = outcome;
    r.x = wg ? (passed ? wg->localX : 1) : 0;
    if (const UpgradeManager* um = UpgradeManager::upgradeManager)
      for (const UpgradeManager::Cart& c : um->carts)
        if (c.enableCart) r.carts.push_back(c.levelIndex);
    r.walletBefore = walletAtLoad_ >= 0 ? walletAtLoad_ : (wg ? wg->countDiamant : 0);
    r.spent = spent_;
    r.walletAfter = wg ? wg->countDiamant : 0;
    r.distance = cf ? cf->distanceEvaluate : 0.0f;
    r.flightEnd = cf ? cf->transform()->position().z : 0.0f;
    for (const BiomeLoadNew* course : Scene::current()->FindObjectsOfType<BiomeLoadNew>())
      if (!course->biomes.empty()) r.courseEnd = course->CourseEnd().z;
    onRun(r);
  }
}

