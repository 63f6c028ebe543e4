// Outside a test build the developer keys and the developer menu's hidden
// spot change nothing: a scripted run that presses every one of them writes
// exactly what the same run without them writes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/Session.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "game/ABTests.h"

namespace {

// Passes everything to the real store and notes every change, in order.
class WriteLog : public KeyValueStore {
 public:
  WriteLog(std::unique_ptr<KeyValueStore> inner, std::vector<std::string>& log) : inner_(std::move(inner)), log_(log) {}
  void SetInt(const std::string& k, int32_t v) override { Note(k, std::to_string(v)), inner_->SetInt(k, v); }
  void SetFloat(const std::string& k, float v) override { Note(k, std::to_string(v)), inner_->SetFloat(k, v); }
  void SetString(const std::string& k, const std::string& v) override { Note(k, v), inner_->SetString(k, v); }
  int32_t GetInt(const std::string& k, int32_t d) const override { return inner_->GetInt(k, d); }
  float GetFloat(const std::string& k, float d) const override { return inner_->GetFloat(k, d); }
  std::string GetString(const std::string& k, const std::string& d) const override { return inner_->GetString(k, d); }
  bool HasKey(const std::string& k) const override { return inner_->HasKey(k); }
  void DeleteKey(const std::string& k) override { Note("delete", k), inner_->DeleteKey(k); }
  void DeleteAll() override { Note("delete", "all"), inner_->DeleteAll(); }

 private:
  void Note(const std::string& k, const std::string& v) { log_.push_back(k + "=" + v); }
  std::unique_ptr<KeyValueStore> inner_;
  std::vector<std::string>& log_;
};

std::vector<std::string> PlayWrites(const std::string& script, bool dev) {
  const auto folder = std::filesystem::temp_directory_path() / ("glidefall-devswitch-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  AppOptions o;
  o.headless = true;
  o.frames = 400;
  o.dataDir = folder.string();
  o.devTools = dev;
  if (!script.empty()) {
    o.script = (folder / "input.txt").string();
    std::ofstream(o.script) << script;
  }
  std::vector<std::string> log;
  {
    Session s;
    std::string error;
    int code = 0;
    EXPECT_TRUE(s.Init(o, error, code)) << error;
    PlayerPrefs::SetBackend(std::make_unique<WriteLog>(PlayerPrefs::SetBackend(nullptr), log));
    EXPECT_EQ(RunHeadless(s), 0);
  }
  ABTests::developerBuild = false;
  std::filesystem::remove_all(folder);
  return log;
}

TEST(DeveloperSwitch, WithoutItEveryDeveloperKeyAndTheHiddenSpotChangeNothing) {
  Log::SetQuiet(true);
  // The default 540 x 960 window: the hidden spot is the top right corner.
  std::string script = "20 down 530 950\n260 up 530 950\n";
  int frame = 270;
  for (const char* key : {"5", "C", "M", "R", "T", "Y", "5", "C", "M"}) script += std::to_string(frame++) + " key " + key + "\n";
  const std::vector<std::string> quiet = PlayWrites("", false);
  const std::vector<std::string> pressed = PlayWrites(script, false);
  EXPECT_EQ(pressed, quiet);
  // The same presses in a test build do change the saved progress, so the
  // comparison above can see a change.
  const std::vector<std::string> dev = PlayWrites(script, true);
  const std::vector<std::string> devQuiet = PlayWrites("", true);
  EXPECT_NE(dev, devQuiet);
  Log::SetQuiet(false);
}

}  // namespace
