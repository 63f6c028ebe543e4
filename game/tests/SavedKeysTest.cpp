// The saved format: every key string, type and default as players' saves
// hold them, the composed keys, and what a fresh or cleared store reads.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <set>
#include <tuple>
#include <vector>

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "game/SavedKeys.h"
#include "platform/SqliteStore.h"

namespace fs = std::filesystem;

namespace {

// The format as shipped. A change here means existing saves stop reading.
struct Golden {
  const char* name;
  SavedType type;
  double def;  // numeric default; strings all default to ""
};
// Row order counts as well as content: the table test compares this list with SavedKeys::All() as
// whole vectors, so a key added in the middle there must be added at the same position here.
const Golden kGolden[] = {
    {"level_id", SavedType::Int, 0},
    {"level_id_text", SavedType::Int, 0},
    {"DiamantCount", SavedType::Int, 0},
    {"recordDistance", SavedType::Float, 0},
    {"recordPosY", SavedType::Float, 10000},
    {"recordPosZ", SavedType::Float, -100},
    {"RecordLevel", SavedType::Float, 0},
    {"losePlayerValue", SavedType::Float, 1},
    {"currentValueNewSkin", SavedType::Float, 0},
    {"currentIDCountNewSkin", SavedType::Int, 0},
    {"UpgradeTutorial", SavedType::Int, 0},
    {"idCahort_test", SavedType::Int, 0},
    {"OnBetaAB", SavedType::Int, 0},
    {"abTestDev", SavedType::Int, 0},
    {"s_vibro", SavedType::Int, 0},
    {"s_sound", SavedType::Int, 0},
    {"s_ghost", SavedType::Int, 0},
    {"IDBiomeStart", SavedType::Int, 0},
    {"IDBiomeStartStatic", SavedType::Int, 0},
    {"BodySID", SavedType::Int, 0},
    {"WingSID", SavedType::Int, 0},
    {"StartedBefore", SavedType::Int, 0},
    {"ReplaceCharacter_Origin", SavedType::Int, 0},
    {"FpsCounter_Origin", SavedType::Int, 0},
    {"ThumbTracking_Origin", SavedType::Int, 0},
    {"MenuUI_Origin", SavedType::Int, 0},
    {"Crosspromo_Origin", SavedType::Int, 0},
    {"FogStart_Origin", SavedType::Float, 0},
    {"FogEnd_Origin", SavedType::Float, 0},
    {"FogColor_Origin_R", SavedType::Float, 0},
    {"FogColor_Origin_G", SavedType::Float, 0},
    {"FogColor_Origin_B", SavedType::Float, 0},
    {"FogColor_Origin", SavedType::String, 0},
    {"ReplaceCharacter", SavedType::Int, 0},
    {"FpsCounter", SavedType::Int, 0},
    {"ThumbTracking", SavedType::Int, 0},
    {"MenuUI", SavedType::Int, 0},
    {"Crosspromo", SavedType::Int, 0},
    {"IsGuiEnabled", SavedType::Int, 0},
    {"FogStart", SavedType::Float, 0},
    {"FogEnd", SavedType::Float, 0},
    {"FogColor", SavedType::String, 0},
    {"SkyColor1", SavedType::String, 0},
    {"SkyColor2", SavedType::String, 0},
    {"SkyColor3", SavedType::String, 0},
    {"IDUpgrade", SavedType::Int, 0},
    {"DevMoneyLevel", SavedType::Int, 0},
    {"DEVMENU", SavedType::Int, 0},
    {"IsDevMenuStarted", SavedType::Int, 0},
    {"EnableDevButton", SavedType::Int, 0},
    {"AreMaterialsChanged", SavedType::Int, 0},
    {"DoMaterialsChanged", SavedType::Int, 0},
    {"CountScreen", SavedType::Int, 0},
    {"Level", SavedType::Int, 1},
    {"EnvironmentInt", SavedType::Int, 0},
    {"InfantryType", SavedType::Int, 0},
    {"ArcherType", SavedType::Int, 0},
};

// Gives each test an empty in-memory store, so reads and writes through PlayerPrefs and the typed
// keys touch no file and leave nothing for the next test.
class SavedProgress : public ::testing::Test {
 protected:
  void SetUp() override { previous = PlayerPrefs::SetBackend(MakeMemoryStore()); }
  // Putting the earlier backend back hands out the memory store as the return value. Nothing keeps
  // it, so it is destroyed here.
  void TearDown() override { PlayerPrefs::SetBackend(std::move(previous)); }
  // Owns the backend that was installed before the test, from SetUp until TearDown moves it back.
  std::unique_ptr<KeyValueStore> previous;
};

}  // namespace

TEST(SavedKeys, TableMatchesTheShippedFormat) {
  std::vector<std::tuple<std::string, SavedType, double>> expected, actual;
  for (const Golden& g : kGolden) expected.emplace_back(g.name, g.type, g.def);
  for (const SavedKeyInfo& k : SavedKeys::All()) {
    // Numeric defaults are widened to double and compared exactly. That works for values such as
    // 10000, -100 and 1, which float holds exactly; a float default of 0.1f would not equal a
    // golden 0.1.
    double def = k.type == SavedType::Int ? k.intDefault : k.type == SavedType::Float ? k.floatDefault : 0.0;
    // A string key goes into the tuple with 0.0, which says nothing about its real default, so the
    // empty default is checked separately here.
    if (k.type == SavedType::String) {
      EXPECT_EQ(k.stringDefault, "") << k.name;
    }
    actual.emplace_back(std::string(k.name), k.type, def);
  }
  EXPECT_EQ(actual, expected);

  // Names are unique, and no fixed key can be mistaken for a composed one.
  std::set<std::string_view> seen;
  for (const SavedKeyInfo& k : SavedKeys::All()) {
    // insert reports false in second when the name is already in the set, which is how a duplicate
    // shows up.
    EXPECT_TRUE(seen.insert(k.name).second) << "duplicate " << k.name;
    EXPECT_EQ(SavedKeys::FindFamily(k.name), nullptr) << k.name;
    // Compares addresses, not contents: Find has to return the very entry that All() iterates
    // over, not a copy of it.
    EXPECT_EQ(SavedKeys::Find(k.name), &k);
  }
  EXPECT_EQ(SavedKeys::Find("diamantcount"), nullptr);  // case-sensitive
}

TEST(SavedKeys, ComposedKeysHaveNoSeparatorOrLeadingZeros) {
  struct Case {
    std::string key;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {SavedKeys::PurchasedSkinsBody(0), "purchasedSkinsBody0"},
      {SavedKeys::PurchasedSkinsBody(3), "purchasedSkinsBody3"},
      {SavedKeys::PurchasedSkinsBody(12), "purchasedSkinsBody12"},
      {SavedKeys::PurchasedSkinsWings(7), "purchasedSkinsWings7"},
      {SavedKeys::PackPanels(0), "packPanels_0"},
      {SavedKeys::UpgradeLevel(0), "0IDUpgrade"},
      {SavedKeys::UpgradeLevel(1), "1IDUpgrade"},
      {SavedKeys::UpgradeTime(10), "10IDUpgrade_Time"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.key, c.expected);
    // Each key built by a composer must also be recognised by the reverse lookup, so the two sides
    // cannot drift apart.
    EXPECT_NE(SavedKeys::FindFamily(c.key), nullptr) << c.key;
  }
  EXPECT_EQ(SavedKeys::FindFamily("1IDUpgrade")->type, SavedType::Float);
  // "1IDUpgrade_Time" also begins with the whole of "1IDUpgrade", so the lookup must match
  // everything after the digits, not just the start of it.
  EXPECT_EQ(SavedKeys::FindFamily("1IDUpgrade_Time")->suffix, "IDUpgrade_Time");
  // Near misses that must not parse: no index at all, a leading zero, a letter or a minus sign
  // where the digits belong, and a plain fixed key.
  for (const char* notComposed : {"IDUpgrade", "01IDUpgrade", "purchasedSkinsBody", "purchasedSkinsBodyX",
                                  "packPanels_-1", "DevMoneyLevel"})
    EXPECT_EQ(SavedKeys::FindFamily(notComposed), nullptr) << notComposed;

  EXPECT_EQ(SavedKeys::PurchasedSkinDefault(0), 1);
  EXPECT_EQ(SavedKeys::PurchasedSkinDefault(5), 0);
  // The default depends on the family as well as the index: index 0 gives 1 for wings but 0 for
  // packPanels.
  EXPECT_EQ(SavedKeys::FindFamily("purchasedSkinsWings0")->IntDefaultFor(0), 1);
  EXPECT_EQ(SavedKeys::FindFamily("packPanels_0")->IntDefaultFor(0), 0);
}

TEST_F(SavedProgress, FreshAndClearedStoresReadAsANewInstallation) {
  // Both passes make the same reads. The first sees an untouched store, then writes and calls
  // DeleteAll, so the second proves that clearing brings every default checked here back.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "fresh" : "after DeleteAll");
    EXPECT_EQ(SavedKeys::LevelIdText.Read(), 0);
    EXPECT_EQ(SavedKeys::DiamantCount.Read(), 0);
    EXPECT_EQ(SavedKeys::RecordDistance.Read(), 0.0f);
    EXPECT_EQ(SavedKeys::RecordPosY.Read(), 10000.0f);
    EXPECT_EQ(SavedKeys::LosePlayerValue.Read(), 1.0f);
    EXPECT_EQ(SavedKeys::BodySID.Read(), 0);
    // Composed keys are read through PlayerPrefs directly, so the caller has to supply the default
    // that fits the index.
    EXPECT_EQ(PlayerPrefs::GetInt(SavedKeys::PurchasedSkinsBody(0), SavedKeys::PurchasedSkinDefault(0)), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(SavedKeys::PurchasedSkinsWings(1), SavedKeys::PurchasedSkinDefault(1)), 0);
    EXPECT_EQ(SavedKeys::SVibro.Read(), 0);
    EXPECT_EQ(SavedKeys::OnBetaAB.Read(), 0);
    EXPECT_EQ(SavedKeys::UpgradeTutorial.Read(), 0);
    // With no row stored, the same key gives 0 through Read and 1 through ReadOr. This also shows
    // that the Read just before did not save its own default.
    EXPECT_EQ(SavedKeys::UpgradeTutorial.ReadOr(SavedKeys::kUpgradeTutorialCartsDefault), 1);
    EXPECT_EQ(SavedKeys::Level.Read(), 1);
    EXPECT_EQ(SavedKeys::FogColor.Read(), "");
    if (pass == 0) {
      SavedKeys::LevelIdText.Write(4);
      SavedKeys::DiamantCount.Write(250);
      SavedKeys::RecordPosY.Write(3.5f);
      SavedKeys::FogColor.Write("#112233");
      // Stores 0 where the default is 1, so a row that survived DeleteAll would read 0 in the
      // second pass.
      PlayerPrefs::SetInt(SavedKeys::PurchasedSkinsBody(0), 0);
      // Confirms that a write arrives; otherwise the second pass could succeed without anything
      // having been deleted.
      EXPECT_EQ(SavedKeys::DiamantCount.Read(), 250);
      PlayerPrefs::DeleteAll();
    }
  }
}

// Through the real file: a float key keeps its fraction and money stays an
// integer, across a reopen.
TEST(SavedKeys, TypedKeysKeepTheirTypeInTheFile) {
  Log::SetQuiet(true);
  std::string tmpl = (fs::temp_directory_path() / "glidefall-keys-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so it needs a writable buffer, and tmpl holds the
  // real directory name afterwards.
  ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
  const fs::path file = fs::path(tmpl) / "progress.db";
  for (int session = 0; session < 2; ++session) {
    auto opened = SqliteStore::Open(file.string());
    ASSERT_TRUE(opened.store) << opened.error;
    auto previous = PlayerPrefs::SetBackend(std::move(opened.store));
    if (session == 0) {
      // 0.3 has no exact binary form, but SQLite's eight-byte REAL holds any float value exactly,
      // so the next session can compare with plain equality.
      SavedKeys::CurrentValueNewSkin.Write(0.3f);
      SavedKeys::DiamantCount.Write(61);
      PlayerPrefs::SetFloat(SavedKeys::UpgradeLevel(1), 2.0f);
    } else {
      EXPECT_EQ(SavedKeys::CurrentValueNewSkin.Read(), 0.3f);
      EXPECT_EQ(SavedKeys::DiamantCount.Read(), 61);
      EXPECT_EQ(PlayerPrefs::GetFloat(SavedKeys::UpgradeLevel(1), 0.0f), 2.0f);
      // Never written in either session, so it must still read its default from a file that holds
      // other rows.
      EXPECT_EQ(SavedKeys::DevMoneyLevel.Read(), 0);
    }
    PlayerPrefs::SetBackend(std::move(previous));  // closes the file
  }
  // The row types in the file: money an integer, the fill level a float.
  sqlite3* db = nullptr;
  // Reads the file with SQLite directly, so no conversion in the typed getters can hide a value
  // stored in the wrong class.
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  // Only the first element spells out std::pair; the list's type is deduced from it and the second
  // brace pair converts to that.
  for (const auto& [key, storageClass] : {std::pair{"DiamantCount", SQLITE_INTEGER}, {"currentValueNewSkin", SQLITE_FLOAT}}) {
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT value FROM progress WHERE key = ?1", -1, &st, nullptr), SQLITE_OK);
    // Parameters count from 1. SQLITE_STATIC means SQLite keeps the pointer without copying, which
    // holds because the keys are string literals.
    sqlite3_bind_text(st, 1, key, -1, SQLITE_STATIC);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    // Asked before any sqlite3_column_ value call, since a conversion could make the reported type
    // meaningless.
    EXPECT_EQ(sqlite3_column_type(st, 0), storageClass) << key;
    // Must precede sqlite3_close, which refuses to close a connection that still has open
    // statements.
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  std::error_code ec;
  // The error_code overload reports a failed removal in ec instead of throwing, so leftover files
  // do not fail the test.
  fs::remove_all(tmpl, ec);
  Log::SetQuiet(false);
}
