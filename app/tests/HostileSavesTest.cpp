// A saved value no build of the game wrote (a damaged or hand-edited save)
// never breaks play: for each kind of saved key and each hostile value the
// game starts, plays a run to its end, logs what it replaced, and the saved
// progress it writes stays within bounds. A new kind of key is one row.
#include <gtest/gtest.h>
#include <spdlog/sinks/base_sink.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/Session.h"
#include "engine/Log.h"
#include "game/GameTypes.h"
#include "game/SavedKeys.h"
#include "game/WorldGeneration.h"
#include "platform/SqliteStore.h"
#include "upgrades/UpgradeManager.h"

namespace fs = std::filesystem;

namespace {

// Keeps the error lines of the log.
class ErrorLines : public spdlog::sinks::base_sink<std::mutex> {
 public:
  std::vector<std::string> lines;

 protected:
  void sink_it_(const spdlog::details::log_msg& m) override {
    if (m.level >= spdlog::level::err) lines.emplace_back(m.payload.data(), m.payload.size());
  }
  void flush_() override {}
};

// One kind of saved key: its name, the kind the game writes, the range of
// values that mean something, and the word an error line about a replaced
// value carries (null when the game reads no value of it as wrong: a key only
// written, read by a part still to come, or whose every value has a meaning).
struct KeyRow {
  const char* key;
  SavedType type;
  double lo, hi;
  const char* logged;
};

constexpr double kIntMax = std::numeric_limits<int32_t>::max();

const KeyRow kKeys[] = {
    {"level_id", SavedType::Int, 0, SavedKeys::kCounterMax, "level_id"},
    {"level_id_text", SavedType::Int, 0, SavedKeys::kCounterMax, "level_id_text"},
    {"DiamantCount", SavedType::Int, 0, kIntMax, "DiamantCount"},
    {"recordDistance", SavedType::Float, 0, WorldGeneration::kRecordMax, "recordDistance"},
    {"recordPosY", SavedType::Float, -WorldGeneration::kWorldBound, WorldGeneration::kWorldBound, "recordPosY"},
    {"recordPosZ", SavedType::Float, -WorldGeneration::kWorldBound, WorldGeneration::kWorldBound, "recordPosZ"},
    {"losePlayerValue", SavedType::Float, WorldGeneration::kLaunchMultiplierMin,
     WorldGeneration::kLaunchMultiplierMax, "losePlayerValue"},
    {"currentValueNewSkin", SavedType::Float, 0, WorldGeneration::kNewSkinFillMax, "currentValueNewSkin"},
    {"currentIDCountNewSkin", SavedType::Int, 0, SavedKeys::kCounterMax, "currentIDCountNewSkin"},
    {"idCahort_test", SavedType::Int, 0, kCahortCount - 1, "idCahort_test"},
    {"IDBiomeStart", SavedType::Int, 0, 64, "IDBiomeStart"},
    {"IDBiomeStartStatic", SavedType::Int, 0, SavedKeys::kCounterMax, "IDBiomeStartStatic"},
    {"UpgradeTutorial", SavedType::Int, -kIntMax - 1, kIntMax, nullptr},  // read on level number 2 only
    {"s_vibro", SavedType::Int, 0, 1, nullptr},                           // 0 on, anything else off
    {"s_sound", SavedType::Int, 0, 1, nullptr},                           // 0 on, anything else off
    {"s_ghost", SavedType::Int, 0, 1, nullptr},                           // 0 on, anything else off
    {"BodySID", SavedType::Int, 0, 12, "BodySID"},
    {"WingSID", SavedType::Int, 0, 5, "WingSID"},
    {"purchasedSkinsWings3", SavedType::Int, 0, 1, nullptr},  // 1 owned, anything else not
    {"0IDUpgrade", SavedType::Float, 0, UpgradeManager::kMaxLevel, "Upgrade cart 0"},
    {"1IDUpgrade_Time", SavedType::Float, 0, UpgradeManager::kMaxTime, "Upgrade cart 1"},
    {"packPanels_0", SavedType::Int, 0, 1, nullptr},
};

// A hostile value as the row SQLite holds: the type column and the value as SQL.
struct Hostile {
  const char* name;
  int type;
  const char* sql;
  double number;  // what a reader of a number makes of it; NaN for no number
};

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const Hostile kValues[] = {
    {"NaN", 1, "NULL", kNaN},
    {"+inf", 1, "9e999", std::numeric_limits<double>::infinity()},
    {"-inf", 1, "-9e999", -std::numeric_limits<double>::infinity()},
    {"INT32_MIN", 0, "-2147483648", -2147483648.0},
    {"INT32_MAX", 0, "2147483647", 2147483647.0},
    {"-1", 0, "-1", -1},
    {"huge", 1, "1e30", 1e30},
    {"wrong storage class", 2, "'12'", 12},
    {"1 MB text", 2, "hex(zeroblob(524288))", kNaN},
};

bool Inside(double v, const KeyRow& k) { return !std::isnan(v) && v >= k.lo && v <= k.hi; }

// What the file holds for `key`, as SQL text ("NULL" when absent).
std::string Stored(sqlite3* db, const char* key) {
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "SELECT type || ':' || quote(value) FROM progress WHERE key = ?1", -1, &st, nullptr);
  sqlite3_bind_text(st, 1, key, -1, SQLITE_STATIC);
  std::string out = "NULL";
  if (sqlite3_step(st) == SQLITE_ROW) out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
  sqlite3_finalize(st);
  return out;
}

void Exec(sqlite3* db, const std::string& sql) {
  char* err = nullptr;
  ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
}

class HostileSaves : public ::testing::TestWithParam<KeyRow> {};

TEST_P(HostileSaves, TheGamePlaysOnAndKeepsItsProgressInBounds) {
  const KeyRow& k = GetParam();
  const fs::path folder = fs::temp_directory_path() / ("glidefall-hostile-" + std::string(k.key) + "-" + std::to_string(::getpid()));
  for (const Hostile& h : kValues) {
    SCOPED_TRACE(std::string(k.key) + " = " + h.name);
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path file = folder / "progress.db";
    {
      // A player past the tutorial levels, so the record and its marker are read too.
      auto r = SqliteStore::Open(file.string());
      ASSERT_TRUE(r.store);
      r.store->SetInt("level_id_text", 3);
      r.store->SetFloat("recordDistance", 120.0f);
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    Exec(db, std::string("INSERT OR REPLACE INTO progress(key, type, value) VALUES('") + k.key + "', " +
                 std::to_string(h.type) + ", " + h.sql + ")");
    const std::string planted = Stored(db, k.key);
    sqlite3_close(db);

    auto errors = std::make_shared<ErrorLines>();
    auto previous = spdlog::default_logger();
    spdlog::set_default_logger(std::make_shared<spdlog::logger>("hostile", errors));
    char* buffer = nullptr;
    size_t size = 0;
    std::FILE* out = open_memstream(&buffer, &size);
    int finished = -1;
    {
      AppOptions o;
      o.headless = true;
      o.autoplay = 1;
      o.seed = 3;
      o.dataDir = folder.string();
      Session s;
      s.autoplayOut = out;
      std::string error;
      int code = 0;
      EXPECT_TRUE(s.Init(o, error, code)) << error;
      finished = RunHeadless(s);
    }
    std::fclose(out);
    spdlog::set_default_logger(previous);
    const std::string lines(buffer, size);
    std::free(buffer);

    // The run ended as runs end, and its line is JSON with sane figures.
    EXPECT_EQ(finished, 0);
    std::istringstream in(lines);
    std::string line;
    ASSERT_TRUE(std::getline(in, line)) << "no run was reported";
    const nlohmann::json run = nlohmann::json::parse(line, nullptr, false);
    ASSERT_FALSE(run.is_discarded()) << line;
    EXPECT_NE(run["outcome"], "stuck") << line;
    for (const char* field : {"level", "x", "flight_money", "wallet", "distance", "frames"})
      EXPECT_TRUE(run[field].is_number()) << field << " in " << line;
    EXPECT_GE(run["wallet"].get<double>(), 0) << line;
    EXPECT_GE(run["level"].get<double>(), 0) << line;

    // A value the game replaced is logged under its key.
    const bool readable = std::isfinite(h.number) && (k.type == SavedType::Float || (h.number == std::trunc(h.number) &&
                                                                                    std::fabs(h.number) <= kIntMax + 1));
    if (k.logged && !(readable && Inside(h.number, k))) {
      bool named = false;
      for (const std::string& l : errors->lines)
        named = named || l.find(k.logged) != std::string::npos || l.find(k.key) != std::string::npos;
      EXPECT_TRUE(named) << "no error line names " << k.logged;
    }

    // What the game wrote back is within bounds; a value it never rewrote stays as planted.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    const std::string now = Stored(db, k.key);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM progress WHERE key = ?1", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, k.key, -1, SQLITE_STATIC);
    double value = kNaN;
    if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_type(st, 0) != SQLITE_NULL &&
        sqlite3_column_type(st, 0) != SQLITE_TEXT)
      value = sqlite3_column_double(st, 0);
    sqlite3_finalize(st);
    sqlite3_close(db);
    EXPECT_TRUE(now == planted || Inside(value, k)) << k.key << " now holds " << now.substr(0, 80);
  }
  fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(EveryKindOfKey, HostileSaves, ::testing::ValuesIn(kKeys),
                         [](const auto& info) {
                           std::string name;
                           for (const char* c = info.param.key; *c; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           return "key_" + name;
                         });

}  // namespace
