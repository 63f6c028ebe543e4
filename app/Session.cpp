#include "app/Session.h"

#include <cstdio>

#include "app/Autoplay.h"
#include "app/GlideProbe.h"
#include "app/InputScript.h"
#include "app/ReplayPlayer.h"
#include "app/ReplayRecorder.h"

#include "content/GameScene.h"
#include "content/TestScene.h"
#include "content/characters/CharacterScenes.h"

#include "devtools/TransparencyCaptureToFile.h"
#include "engine/AppFocus.h"
#include "engine/Assets.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Tuning.h"
#include "game/ABTests.h"
#include "game/PhysicsLayers.h"
#include "game/RecordGhost.h"
#include "physics/PhysicsWorld.h"
#include "platform/AssetFolder.h"
#include "platform/ControllerHaptics.h"
#include "platform/DataFolder.h"
#include "platform/LocalPublisherServices.h"
#include "platform/LocalSocialNetwork.h"
#include "platform/Localization.h"
#include "platform/MixedAudio.h"
#include "platform/SdlAudio.h"
#include "platform/WavFile.h"
#include "platform/Services.h"
#include "platform/SqliteStore.h"

Session::Session() : physics(std::make_unique<PhysicsWorld>()) {}

Session::~Session() {
  // The store closes while the log still runs: a change the disk refused to
  // the end is reported, not lost in silence.
  PlayerPrefs::SetBackend(nullptr);
  // The audio device stops while SDL is still up.
  Services::SetAudio(nullptr);
  recorder.reset();
  if (player && !player->dataFolder().empty()) {
    std::error_code ec;
    std::filesystem::remove_all(player->dataFolder(), ec);
  }
}

bool Session::Init(const AppOptions& given, std::string& error, int& exitCode) {
  exitCode = 1;
  AppOptions opt = given;
  if (!given.replay.empty()) {
    // The replay's own options, in a data folder of its own.
    player = std::make_unique<ReplayPlayer>();
    if (!player->Load(given.replay, error) || !player->MakeDataFolder(error)) {
      exitCode = 2;
      return false;
    }
    opt = player->Options(given.window);
    opt.screenshot = given.screenshot;
    opt.shots = given.shots;
    opt.ghost = given.ghost;
  }
  options = opt;
  // The game's own files: nothing to play without them.
  if (const AssetFolderResult assets = AssetFolder::LocateForProcess(); assets) {
    Assets::SetRoot(assets.root.string());
  } else {
    error = assets.error;
    exitCode = 2;
    return false;
  }
  if (!opt.script.empty()) {
    script = std::make_unique<InputScript>();
    if (!script->Load(opt.script, error)) {
      exitCode = 2;
      return false;
    }
  }
  if (opt.autoplay > 0)
    bot = std::make_unique<AutoplayBot>(opt.autoplay, opt.seed.value_or(12345u), opt.economy > 0 ? nullptr : autoplayOut);
  if (bot && opt.economy > 0) {
    bot->stopAtLevel = opt.economy;
    bot->onRun = [this](const RunRecord& run) { economy.Add(run); };
  }
  // A fresh start, also when a test plays several sessions in one process.
  Time::Reset();
  Input::Reset();
  AppFocus::Reset();
  MainThreadQueue::Clear();
  Random::InitState(opt.seed.value_or(12345u));
  // A bad tuning file is reported and the built-in values are used.
  (void)Tuning::Get().LoadOrUseDefaults(Assets::Path("data/tuning.json"));

  // Saved progress: a damaged file is kept aside by the store and play starts
  // from defaults; a file we cannot use at all (locked by another copy of the
  // game, unwritable folder) leaves it untouched and plays from memory.
  const DataFolderResult folder =
      DataFolder::Prepare(opt.dataDir.empty() ? std::nullopt : std::optional<std::string>(opt.dataDir));
  if (!folder) {
    error = "cannot use the data folder: " + folder.error;
    exitCode = 2;
    return false;
  }
  dataFolder = folder.folder;
  TransparencyCaptureToFile::folder = dataFolder;
  // The record flight's path lies beside the progress (the progression table keeps nothing).
  RecordGhost::pathFile = opt.economy > 0 ? std::filesystem::path() : DataFolder::RecordGhostFile(dataFolder);
  RecordGhost::option = opt.ghost;
  // The store logs what it found; a file it may not write is still played.
  // The progression table always starts from a fresh player and keeps nothing.
  SqliteStoreOpenResult opened = opt.economy > 0 ? SqliteStoreOpenResult{}
                                                 : SqliteStore::Open(DataFolder::ProgressFile(dataFolder).string());
  if (opt.economy > 0) {
    PlayerPrefs::SetBackend(MakeMemoryStore());
  } else if (opened.store) {
    PlayerPrefs::SetBackend(std::move(opened.store));
  } else {
    Log::Error("Saved progress unavailable ({}); this session keeps progress in memory only.", opened.error);
    PlayerPrefs::SetBackend(MakeMemoryStore());
  }
  if (player) player->RestoreProgress();
  if (!opt.record.empty()) {
    recorder = std::make_unique<ReplayRecorder>();
    if (!recorder->Start(opt.record, opt, error)) {
      exitCode = 2;
      return false;
    }
  }
  // ---- Game flow: platform stand-ins (publisher services, social network,
  // haptics, texts). Owned by the game-flow engineer; keep edits in this block.
  {
    LocalPublisherSettings ads = LocalPublisherSettings::FromTuning();
    ads.adsAvailable = opt.ads != "none";
    ads.rewardedCompletesWhenUntouched = opt.rewarded != "skip";
    if (!opt.cohort.empty()) ads.cohortName = opt.cohort;
    ads.consentRulesApply = opt.consent == "apply";
    if (opt.economy == 0) ads.analyticsFile = dataFolder / "analytics.jsonl";
    Services::SetPublisher(std::make_unique<LocalPublisherServices>(ads));
    Services::SetSocial(std::make_unique<LocalSocialNetwork>());
    auto haptics = std::make_unique<ControllerHaptics>();
    haptics->Init();
    Services::SetHaptics(std::move(haptics));
    // Missing or damaged texts are reported; captions fall back to their English defaults.
    if (const LocalizationLoadResult texts = Localization::Load(Assets::Path("data/strings.json")); !texts)
      Log::Error("Texts: {}", texts.error);
  }
  // ---- End of the game-flow block.
  InstallAudio();
  ABTests::developerBuild = opt.devTools;
  // Commits never stall a frame: the journal is folded in while the scene reloads.
  loop.onBeforeBuild.push_back([] { PlayerPrefs::backend().Checkpoint(); });
  loop.onBeforeBuild.push_back([this] { physics->ForgetFreedMeshes(); });
  loop.onSceneEnd.push_back([this] {
    if (recorder) recorder->RunEnded();
    if (player) player->RunEnded(frame_);
  });
  PhysicsLayers::ApplyCollisionMatrix();
  loop.physics = physics.get();
  if (opt.scene == "game") loop.sceneBuilder = BuildGameScene;
  if (opt.scene == "test") loop.sceneBuilder = BuildTestScene;
  if (opt.scene == "runner") loop.sceneBuilder = BuildRunnerScene;
  if (opt.scene == "characters") loop.sceneBuilder = BuildCharactersScene;
  // The scene classifies the screen as it is built, before a window exists:
  // it is built for the size asked for (the window then keeps it up to date).
  Screen::SetWindowSize(opt.width, opt.height);
  loop.LoadScene();
  return true;
}

// The sound is heard through the device in a window; a headless run is
// silent, or rendered into the --audio-out file. The device opens at the
// start of the second frame: finding one can take a tenth of a second, and
// the first frame should not wait for it (what the mixer is asked to play
// before then is heard once it opens).
void Session::InstallAudio() {
  if (!options.headless && options.icon.empty()) {
    auto device = std::make_unique<SdlAudio>();
    deviceToOpen_ = device.get();
    Services::SetAudio(std::move(device));
  } else if (!options.audioOut.empty()) {
    auto mixed = std::make_unique<MixedAudio>();
    recordedAudio_ = mixed.get();
    Services::SetAudio(std::move(mixed));
  } else {
    Services::SetAudio(nullptr);
  }
}

// Away from the front nothing is heard, and the progress is made safe on disk
// (a phone may end a game in the background without a word).
void Session::FollowFocus() {
  if (AppFocus::leaves != leavesSeen_) {
    leavesSeen_ = AppFocus::leaves;
    PlayerPrefs::backend().Checkpoint();
  }
  if (AppFocus::inFront == wasInFront_) return;
  wasInFront_ = AppFocus::inFront;
  Services::audio().SetSuspended(!AppFocus::inFront);
}

void Session::RecordAudio(double seconds) {
  if (!recordedAudio_) return;
  audioSamplesDue_ += seconds * SoundBank::kRate;
  const int count = static_cast<int>(audioSamplesDue_);
  if (count <= 0) return;
  audioSamplesDue_ -= count;
  const size_t at = audioSamples_.size();
  audioSamples_.resize(at + static_cast<size_t>(count));
  recordedAudio_->Render(audioSamples_.data() + at, count);
}

void Session::BeforeFrame(int frame, double frameSeconds) {
  frame_ = frame;
  if (deviceToOpen_ && frame > 0) {
    (void)deviceToOpen_->Open();  // no device: the game plays on silently
    deviceToOpen_ = nullptr;
  }
  if (script) script->Apply(scriptClock_, scriptClock_ + frameSeconds);
  scriptClock_ += frameSeconds;
  if (player) player->BeforeFrame(frame);
  FollowFocus();
  if (bot) bot->BeforeFrame();
  if (recorder) recorder->BeforeFrame();
  Input::BeginFrame();
}

double Session::FrameSeconds(int frame, double measured) const {
  return player ? player->Step(frame) : measured;
}

void Session::AfterFrame() {
  if (recorder) recorder->AfterFrame(lastStep_);
  if (player) player->AfterFrame(frame_);
  if (bot) bot->AfterFrame();
}

bool Session::Done(int frame) const {
  if (player && player->failed()) return true;
  if (options.frames >= 0 && frame >= options.frames) return true;
  if (bot && bot->finished()) return true;
  // A bot with no frame budget still stops: at most ten minutes of play a run.
  if (bot && options.frames < 0 && static_cast<long long>(frame) >= 600LL * options.fps * options.autoplay) return true;
  return false;
}

int Session::Finish() {
  int audioCode = 0;
  if (recordedAudio_) {
    std::string error;
    if (WavFile::WriteMono16(options.audioOut, audioSamples_, SoundBank::kRate, error)) {
      Log::Info("Sound of the run written to {} ({:.1f} s)", options.audioOut,
                static_cast<double>(audioSamples_.size()) / SoundBank::kRate);
    } else {
      std::fprintf(stderr, "glidefall: --audio-out: %s\n", error.c_str());
      audioCode = 1;
    }
  }
  if (recorder && !recorder->Finish()) {
    std::fprintf(stderr, "glidefall: --record: the replay file could not be written in full\n");
    audioCode = 1;
  }
  if (player) return player->Finish(frame_ + 1);
  if (!bot) return audioCode;
  if (options.economy > 0) {
    // What each cart state gives in the air, flown after the play it measures.
    GlideProbeSettings glide;
    glide.seed = options.seed.value_or(12345u);
    GlideProbe probe(loop, glide);
    for (const std::vector<int>& carts : economy.CartStates()) economy.SetGlide(carts, probe.HeldGlide(carts));
    economy.Print(stdout, options.cohort.empty() ? "BASE" : options.cohort);
    std::fprintf(stderr, "economy: %d of %d levels reached, %d of %d runs passed\n", economy.levels(), options.economy,
                 bot->passedRuns(), bot->runsDone());
    return bot->finished() && economy.levels() >= options.economy ? 0 : 1;
  }
  std::fprintf(stderr, "autoplay: %d of %d runs passed, %d new-skin rewards answered\n", bot->passedRuns(), bot->runsDone(),
               bot->newSkinAnswers());
  return bot->finished() && audioCode == 0 ? 0 : 1;
}
