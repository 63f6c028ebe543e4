// The saved progress store on disk: values and their types survive a reopen,
// a damaged file is kept aside untouched, a killed writer loses nothing it
// had finished, and the write-ahead log is folded only when asked.
#include <gtest/gtest.h>
#include <signal.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "platform/SqliteStore.h"
#include "platform/tests/FaultyDisk.h"

namespace fs = std::filesystem;

namespace {

// Reads the file whole, with no newline translation. A file that cannot be opened gives an empty
// string just as an empty file does, so a caller that needs content has to check for it.
std::string ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& p, const std::string& bytes) {
  // Truncation matters: the damage helpers write over a longer existing file, and leftover bytes
  // at the end would change the case under test.
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Runs SQL on a file with a plain connection, as another program would.
void RunSql(const fs::path& p, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(p.c_str(), &db), SQLITE_OK);
  char* err = nullptr;
  int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
  // The message is copied before sqlite3_free releases it, and the connection is closed before the
  // assertion, because a failed ASSERT returns from this helper at once. It leaves only the
  // helper, not the test that called it.
  std::string msg = err ? err : "";
  sqlite3_free(err);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << msg;
}

// Lists the main files set aside in the directory. Journal companions are skipped, as a log that
// moves with its database would otherwise count as a second damaged copy.
std::vector<fs::path> DamagedCopies(const fs::path& dir) {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(dir)) {
    std::string name = e.path().filename().string();
    bool journal = name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
    if (name.find(".damaged-") != std::string::npos && !journal) out.push_back(e.path());
  }
  return out;
}

class SavedProgressFile : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetQuiet(true);
    // mkdtemp replaces the six X's in place, so the template has to be a writable string. Each
    // test gets a directory of its own and cannot see another's files.
    std::string tmpl = (fs::temp_directory_path() / "glidefall-store-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
    file = dir / "progress.db";
  }
  void TearDown() override {
    // The error_code overload reports a failed removal here instead of throwing out of the
    // teardown.
    std::error_code ec;
    fs::remove_all(dir, ec);
    Log::SetQuiet(false);
  }
  // Opens the store where neither an error nor a damaged copy is acceptable. The EXPECTs do not
  // stop the test, so the pointer can still come back null and callers assert it before use.
  std::unique_ptr<SqliteStore> OpenClean() {
    auto r = SqliteStore::Open(file.string());
    EXPECT_TRUE(r.error.empty()) << r.error;
    EXPECT_TRUE(r.damagedCopy.empty());
    return std::move(r.store);
  }
  fs::path dir;
  fs::path file;
};

}  // namespace

TEST_F(SavedProgressFile, FloatsSurviveReopenBitForBit) {
  // Values that a detour through short decimal text or a plain comparison would blur: neighbours
  // of 1, negative zero, the smallest denormal, both ends of the range and infinity.
  const std::vector<float> cases = {
      0.75f, 0.1f, 0.99999958f, 1.0000001f, -0.0f, -123456.78f,
      std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::max(),
      std::numeric_limits<float>::lowest(), std::numeric_limits<float>::infinity(),
  };
  {
    // The inner scope destroys the store before the next open, so the values below come from the
    // file and not from memory.
    auto store = OpenClean();
    ASSERT_TRUE(store);
    for (size_t i = 0; i < cases.size(); ++i) store->SetFloat("f" + std::to_string(i), cases[i]);
    store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
  }
  auto store = OpenClean();
  ASSERT_TRUE(store);
  // Bits are compared because -0.0f == 0.0f would hide a lost sign. The default 42.0f is none of
  // the cases, so a missing key fails too.
  for (size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(std::bit_cast<uint32_t>(store->GetFloat("f" + std::to_string(i), 42.0f)),
              std::bit_cast<uint32_t>(cases[i]))
        << "case " << i << " = " << cases[i];
  // NaN is checked apart, since it equals nothing, itself included. Only its being NaN is
  // required, not its exact bits.
  EXPECT_TRUE(std::isnan(store->GetFloat("nan", 0.0f)));
}

TEST_F(SavedProgressFile, IntsAndStringsSurviveReopen) {
  // The explicit length 3 keeps the part after the NUL; without it the constructor would stop at
  // "a".
  const std::string withNul("a\0b", 3);
  {
    auto store = OpenClean();
    ASSERT_TRUE(store);
    store->SetInt("DiamantCount", std::numeric_limits<int32_t>::max());
    store->SetInt("low", std::numeric_limits<int32_t>::min());
    store->SetInt("level_id_text", 1);
    store->SetInt("level_id_text", 2);  // the last set wins
    store->SetString("FogColor", "#A0C8FF");
    store->SetString("empty", "");
    store->SetString("nul", withNul);
    store->SetString("Key", "upper");
    store->SetString("key", "lower");  // keys are case-sensitive
  }
  auto store = OpenClean();
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetInt("DiamantCount", 0), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(store->GetInt("low", 0), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(store->GetInt("level_id_text", 0), 2);
  EXPECT_EQ(store->GetString("FogColor", ""), "#A0C8FF");
  EXPECT_TRUE(store->HasKey("empty"));
  // A stored empty string must not be mistaken for a missing key, which would return "default".
  EXPECT_EQ(store->GetString("empty", "default"), "");
  EXPECT_EQ(store->GetString("nul", ""), withNul);
  EXPECT_EQ(store->GetString("Key", ""), "upper");
  EXPECT_EQ(store->GetString("key", ""), "lower");
  EXPECT_FALSE(store->HasKey("absent"));
  EXPECT_EQ(store->GetInt("absent", 7), 7);
}

TEST_F(SavedProgressFile, ReadingAnotherKindTakesWhatIsPlainlyMeantAndKeepsTheRestAside) {
  for (bool reopen : {false, true}) {
    SCOPED_TRACE(reopen ? "after reopen" : "same session");
    {
      auto store = OpenClean();
      ASSERT_TRUE(store);
      // Both rounds use the same file, so the second has to begin by clearing what the first left.
      store->DeleteAll();
      store->SetInt("i", 5);
      store->SetFloat("f", 2.5f);
      store->SetString("s", "7");
      store->SetString("word", "seven");
      store->SetInt("retyped", 3);
      // The second set changes the kind as well as the value: afterwards the key reads as 3.5, and
      // the integer reader gets its default instead of the old 3.
      store->SetFloat("retyped", 3.5f);
    }
    auto store = OpenClean();
    ASSERT_TRUE(store);
    // The expected result of each reader for one key. -1, -1.0f and "d" are the defaults passed
    // below, so they mean that this reader finds nothing it can use.
    struct Case {
      const char* key;
      int32_t asInt;
      float asFloat;
      std::string asString;
    };
    const Case cases[] = {
        {"i", 5, 5.0f, "d"},  // a whole number is a float too, never a text
        {"f", -1, 2.5f, "d"}, // 2.5 is no whole number
        {"s", 7, 7.0f, "7"},  // a numeric text is the number it spells
        {"word", -1, -1.0f, "seven"},
        {"retyped", -1, 3.5f, "d"},
    };
    for (const Case& c : cases) {
      EXPECT_EQ(store->GetInt(c.key, -1), c.asInt) << c.key;
      EXPECT_EQ(store->GetFloat(c.key, -1.0f), c.asFloat) << c.key;
      EXPECT_EQ(store->GetString(c.key, "d"), c.asString) << c.key;
    }
    if (!reopen) continue;
    // A set of another kind over a value its reader cannot read keeps the old one aside.
    store->SetInt("word", 4);
    store->SetInt("s", 8);
    store.reset();
    store = OpenClean();
    EXPECT_EQ(store->GetInt("word", -1), 4);
    // The store is closed first so that a plain SQLite connection can look at the rows themselves,
    // including those written under keys the test never set.
    store.reset();
    int keptWord = 0, keptS = 0;
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT key, value FROM progress WHERE key LIKE 'kept aside%'", -1, &st, nullptr),
              SQLITE_OK);
    while (sqlite3_step(st) == SQLITE_ROW) {
      const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      const std::string value = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
      // The colon and space are part of the match, so a kept row for another key that merely ends
      // in the same letters is not counted.
      if (key.ends_with(": word") && value == "seven") ++keptWord;
      if (key.ends_with(": s")) ++keptS;
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    EXPECT_EQ(keptWord, 1);
    EXPECT_EQ(keptS, 0) << "the text \"7\" was read as 7, nothing to keep";
  }
}

TEST_F(SavedProgressFile, DeletesArePersisted) {
  {
    auto store = OpenClean();
    ASSERT_TRUE(store);
    store->SetInt("a", 1);
    store->SetInt("b", 2);
    store->SetFloat("c", 3.0f);
    // The delete has to show at once in this session and again after the reopen, where a row left
    // in the file would bring the key back.
    store->DeleteKey("a");
    EXPECT_FALSE(store->HasKey("a"));
  }
  {
    auto store = OpenClean();
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_EQ(store->GetInt("b", 0), 2);
    // The order is the point: the clear must reach the file before the later set. If it were
    // applied last, "after" would be gone at the next open.
    store->DeleteAll();
    EXPECT_EQ(store->GetFloat("c", 9.0f), 9.0f);
    store->SetInt("after", 1);  // the store stays usable after a clear
  }
  auto store = OpenClean();
  ASSERT_TRUE(store);
  EXPECT_FALSE(store->HasKey("b"));
  EXPECT_FALSE(store->HasKey("c"));
  EXPECT_EQ(store->GetInt("after", 0), 1);
}

TEST_F(SavedProgressFile, RowsWhoseTypeAndContentDisagreeAreReadByWhatTheyHold) {
  {
    auto store = OpenClean();
    ASSERT_TRUE(store);
    // Each row starts as a sound integer 1, so what the reads below return differently comes from
    // the SQL edits alone.
    for (const char* k : {"good", "huge", "tiny", "odd", "text", "far", "none"}) store->SetInt(k, 1);
  }
  // The store is closed by now, and the edits go behind its back. 9000000000 lies above the int32
  // maximum 2147483647 and must read as that maximum, its negative as the minimum; 1e300 is beyond
  // float and reads as infinity. An unknown type 9 over the value 1 still reads 1, and NULL gives
  // the caller's default.
  RunSql(file, "UPDATE progress SET value = 9000000000 WHERE key = 'huge';"
               "UPDATE progress SET value = -9000000000 WHERE key = 'tiny';"
               "UPDATE progress SET type = 9 WHERE key = 'odd';"
               "UPDATE progress SET value = '2' WHERE key = 'text';"
               "UPDATE progress SET type = 1, value = 1e300 WHERE key = 'far';"
               "UPDATE progress SET value = NULL WHERE key = 'none';");
  auto store = OpenClean();
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetInt("good", 0), 1);
  EXPECT_EQ(store->GetInt("huge", -1), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(store->GetInt("tiny", -1), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(store->GetInt("odd", -1), 1);
  EXPECT_EQ(store->GetInt("text", -1), 2);
  EXPECT_EQ(store->GetFloat("far", 0.0f), std::numeric_limits<float>::infinity());
  EXPECT_EQ(store->GetInt("none", -1), -1);
  store->SetInt("none", 6);  // a set replaces the unreadable row
  // Closing before the next open makes the 6 come from the file, which shows that the NULL row was
  // really replaced.
  store.reset();
  EXPECT_EQ(OpenClean()->GetInt("none", -1), 6);
}

// Each case leaves a file at the store's path that must not be taken for a
// store; the original bytes must end up aside, unchanged.
struct DamageCase {
  // Becomes the suffix of the generated test name, so it may hold only letters, digits and
  // underscores.
  const char* name;
  // Called with a path in an empty directory; it has to leave a closed, non-empty file there.
  void (*make)(const fs::path& file);
};

// A fixed byte pattern, the same on each run (0, 138, 25, ...), without the header text that
// begins an SQLite database.
void MakeGarbage(const fs::path& f) {
  std::string bytes;
  for (int i = 0; i < 5000; ++i) bytes.push_back(static_cast<char>((i * 7919) % 251));
  WriteBytes(f, bytes);
}
// A sound SQLite database that belongs to something else: opening it raises no SQLite error, so
// only its layout tells it apart.
void MakeForeignLayout(const fs::path& f) {
  RunSql(f, "CREATE TABLE scores(player TEXT, points INTEGER); INSERT INTO scores VALUES('x', 3);");
}
// Here the table name matches and only the columns differ, so a check for the table alone would
// accept the file.
void MakeWrongColumns(const fs::path& f) {
  RunSql(f, "CREATE TABLE progress(name TEXT PRIMARY KEY, data BLOB); INSERT INTO progress VALUES('k', x'00');");
}
// A genuine store with one value, marked afterwards through user_version, the header number SQLite
// leaves to the application. The value 5 lets the test see whether old content leaks into the
// fresh store.
void MakeNewerFormat(const fs::path& f) {
  {
    auto r = SqliteStore::Open(f.string());
    ASSERT_TRUE(r.store);
    r.store->SetInt("DiamantCount", 5);
  }
  RunSql(f, "PRAGMA user_version = 99;");
}
void MakeCorruptPage(const fs::path& f) {
  {
    auto r = SqliteStore::Open(f.string());
    ASSERT_TRUE(r.store);
    for (int i = 0; i < 400; ++i) r.store->SetString("key" + std::to_string(i), std::string(60, 'v'));
  }
  std::string bytes = ReadBytes(f);
  // The 400 values alone hold 24000 bytes, so the file should exceed four 4096-byte blocks. The
  // check ensures that the range overwritten next lies inside it.
  ASSERT_GT(bytes.size(), 4096u * 4);
  // Overwrites bytes 4104 to 12287: the second block from its ninth byte on and the whole third.
  // The first block, with the database header, stays intact, so the file still looks like SQLite
  // and the damage shows only when its content is checked.
  for (size_t i = 4096 + 8; i < 4096 * 3; ++i) bytes[i] = static_cast<char>(0xA5 ^ (i & 0xff));
  WriteBytes(f, bytes);
}

// Joins the temporary directory and helpers of the base fixture with a damage case as parameter,
// so the test body runs once for each case.
class SavedProgressFileDamage : public SavedProgressFile, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(SavedProgressFileDamage, FileIsKeptAsideAndAFreshStoreStarts) {
  GetParam().make(file);
  const std::string original = ReadBytes(file);
  // An ASSERT that fails inside the maker returns only from the maker; this stops the test if no
  // file came of it.
  ASSERT_FALSE(original.empty());

  // The capturing logger is in place for the Open call alone. The previous logger and the quiet
  // flag are restored before the first assertion, which could otherwise leave the test with the
  // capture still installed.
  auto sink = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(16);
  auto previous = spdlog::default_logger();
  spdlog::set_default_logger(std::make_shared<spdlog::logger>("capture", sink));
  Log::SetQuiet(false);
  auto r = SqliteStore::Open(file.string());
  spdlog::set_default_logger(previous);
  Log::SetQuiet(true);

  ASSERT_TRUE(r.store) << r.error;
  ASSERT_FALSE(r.damagedCopy.empty());
  // Compared inside EXPECT_TRUE so that a mismatch prints the short message and not thousands of
  // raw bytes.
  EXPECT_TRUE(ReadBytes(r.damagedCopy) == original) << "the copy differs from the damaged file";
  EXPECT_EQ(DamagedCopies(dir), std::vector<fs::path>{fs::path(r.damagedCopy)});
  // These keys come from the NewerFormat and CorruptPage cases; finding either would mean that the
  // fresh store took over rows from the damaged file.
  EXPECT_FALSE(r.store->HasKey("DiamantCount"));
  EXPECT_FALSE(r.store->HasKey("key1"));

  std::string logged;
  for (const auto& line : sink->last_formatted()) logged += line;
  EXPECT_NE(logged.find("[error]"), std::string::npos) << logged;
  EXPECT_NE(logged.find(file.string()), std::string::npos) << logged;
  EXPECT_NE(logged.find(r.damagedCopy), std::string::npos) << logged;

  // The fresh store is a normal one: it keeps values and reopens cleanly.
  r.store->SetInt("DiamantCount", 12);
  r.store.reset();
  auto again = OpenClean();
  ASSERT_TRUE(again);
  EXPECT_EQ(again->GetInt("DiamantCount", 0), 12);
  // Still one copy: the reopen must not take the fresh store for another damaged file.
  EXPECT_EQ(DamagedCopies(dir).size(), 1u);
}

// The lambda names each instance after its case, so a failure reads ".../CorruptPage" and not by
// an index.
INSTANTIATE_TEST_SUITE_P(SavedProgressFile, SavedProgressFileDamage,
                         ::testing::Values(DamageCase{"Garbage", MakeGarbage},
                                           DamageCase{"ForeignLayout", MakeForeignLayout},
                                           DamageCase{"WrongColumns", MakeWrongColumns},
                                           DamageCase{"NewerFormat", MakeNewerFormat},
                                           DamageCase{"CorruptPage", MakeCorruptPage}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SavedProgressFile, RepeatedDamageNeverOverwritesAnEarlierCopy) {
  std::vector<std::string> originals;
  for (int round = 0; round < 3; ++round) {
    // The round number makes the three contents differ, so a copy overwritten by a later one would
    // be missed in the comparison below.
    std::string bytes = "not a store, round " + std::to_string(round) + std::string(600, '#');
    WriteBytes(file, bytes);
    originals.push_back(bytes);
    auto r = SqliteStore::Open(file.string());  // all within the same second
    ASSERT_TRUE(r.store);
  }
  auto copies = DamagedCopies(dir);
  ASSERT_EQ(copies.size(), 3u);
  std::vector<std::string> kept;
  for (const auto& c : copies) kept.push_back(ReadBytes(c));
  // Directory order is unspecified, so both lists are sorted. Equal lists then mean that each
  // content was kept exactly once.
  std::sort(kept.begin(), kept.end());
  std::sort(originals.begin(), originals.end());
  EXPECT_EQ(kept, originals);
}

TEST_F(SavedProgressFile, FileInUseIsReadAndPlayedWithoutSaving) {
  auto first = OpenClean();
  ASSERT_TRUE(first);
  first->SetInt("DiamantCount", 3);

  // The first store stays open and owns the file. The second open still succeeds and loads the 3,
  // but holds its saves back, and a file in use must not be mistaken for a damaged one.
  auto second = SqliteStore::Open(file.string());
  ASSERT_TRUE(second.store);
  EXPECT_TRUE(second.savesHeld);
  EXPECT_NE(second.error.find("progress cannot be saved: another copy of the game"), std::string::npos)
      << second.error;
  EXPECT_TRUE(second.damagedCopy.empty());
  EXPECT_TRUE(DamagedCopies(dir).empty());
  EXPECT_EQ(second.store->GetInt("DiamantCount", 0), 3);
  second.store->SetInt("DiamantCount", 99);  // kept for its session only
  EXPECT_EQ(second.store->GetInt("DiamantCount", 0), 99);
  second.store.reset();
  first->SetInt("DiamantCount", 4);  // the owner is unaffected
  first.reset();
  // The file ends with the owner's 4; a 99 here would mean that the second store had written after
  // all.
  EXPECT_EQ(OpenClean()->GetInt("DiamantCount", 0), 4);

  // With no parent folder there is nothing to load and nowhere to write, yet the caller still gets
  // a usable, empty store along with the error.
  auto missing = SqliteStore::Open((dir / "no-such-folder" / "progress.db").string());
  ASSERT_TRUE(missing.store);
  EXPECT_TRUE(missing.savesHeld);
  EXPECT_NE(missing.error.find("progress cannot be saved"), std::string::npos) << missing.error;
  EXPECT_FALSE(missing.store->HasKey("DiamantCount"));
}

TEST_F(SavedProgressFile, ReadOnlyFileIsLoadedAndLeftAsItWas) {
  {
    auto store = OpenClean();
    ASSERT_TRUE(store);
    store->SetInt("level_id_text", 7);
    store->SetInt("DiamantCount", 1234);
  }
  // Taken after the store has closed, so that the comparison further down is against the settled
  // file.
  const std::string before = ReadBytes(file);
  {
    FaultyDisk disk(dir);
    disk.Set(FaultyDisk::Mode::ReadOnly);
    auto r = SqliteStore::Open(file.string());
    ASSERT_TRUE(r.store);
    EXPECT_TRUE(r.savesHeld);
    EXPECT_NE(r.error.find("progress cannot be saved: the save file or its folder is read-only"), std::string::npos)
        << r.error;
    EXPECT_EQ(r.store->GetInt("level_id_text", 0), 7);
    EXPECT_EQ(r.store->GetInt("DiamantCount", 0), 1234);
    r.store->SetInt("DiamantCount", 2000);
    EXPECT_EQ(r.store->GetInt("DiamantCount", 0), 2000);
    // Only the set made in this session counts as unsaved; the two values loaded from the file do
    // not.
    EXPECT_EQ(r.store->unsavedChanges(), 1);
  }
  EXPECT_TRUE(ReadBytes(file) == before);
  EXPECT_TRUE(DamagedCopies(dir).empty());
  // The 2000 lived in memory only, so a normal open finds the 1234 saved before.
  EXPECT_EQ(OpenClean()->GetInt("DiamantCount", 0), 1234);
}

// A change the full disk refused is written by whichever comes first of the
// next write, the checkpoint and the close, once the disk has room again.
TEST_F(SavedProgressFile, RefusedWritesAreRetriedUntilTheyLand) {
  struct Case {
    const char* retriedBy;
    // Takes the owning pointer by reference because the closing case resets it. It is null
    // afterwards, which is why the checks on the open store are skipped there.
    void (*after)(std::unique_ptr<SqliteStore>& store);
  };
  const Case cases[] = {
      {"the next write", [](std::unique_ptr<SqliteStore>& s) { s->SetInt("other", 1); }},
      {"the checkpoint", [](std::unique_ptr<SqliteStore>& s) { s->Checkpoint(); }},
      {"closing", [](std::unique_ptr<SqliteStore>& s) { s.reset(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.retriedBy);
    fs::remove(file);
    {
      // Declared before the store and so destroyed after it: the disk's state still applies while
      // the store closes.
      FaultyDisk disk(dir);
      auto store = OpenClean();
      ASSERT_TRUE(store);
      store->SetInt("level_id_text", 1);
      disk.Set(FaultyDisk::Mode::Full);
      store->SetInt("level_id_text", 2);
      // Deleting a key that was never set counts as a write too. With the refused set it makes
      // both counters 2.
      store->DeleteKey("gone");
      EXPECT_EQ(store->failedWrites(), 2);
      EXPECT_EQ(store->unsavedChanges(), 2);
      EXPECT_EQ(store->GetInt("level_id_text", 0), 2);  // the session sees what it set
      // Making room retries nothing by itself; the action under test has to do it.
      disk.Set(FaultyDisk::Mode::Sound);
      c.after(store);
      if (store) {
        EXPECT_EQ(store->unsavedChanges(), 0);
        // Kill-safe: the value is committed now, not only at the close.
        auto copy = fs::temp_directory_path() / ("glidefall-retry-" + std::to_string(::getpid()));
        fs::remove_all(copy);
        fs::create_directories(copy);
        // Copies the database and its log while the store is still open, as a kill would leave
        // them. The copy goes to another folder, so opening it does not meet the store that owns
        // the original. The log is copied only if there is one, as a folded log need not leave a
        // file.
        fs::copy_file(file, copy / "progress.db");
        if (fs::exists(file.string() + "-wal")) fs::copy_file(file.string() + "-wal", copy / "progress.db-wal");
        auto r = SqliteStore::Open((copy / "progress.db").string());
        ASSERT_TRUE(r.store);
        EXPECT_EQ(r.store->GetInt("level_id_text", 0), 2);
        r.store.reset();
        fs::remove_all(copy);
      }
    }
    EXPECT_EQ(OpenClean()->GetInt("level_id_text", 0), 2);
  }
}

TEST_F(SavedProgressFile, AChangeTheDiskRefusesToTheEndIsReportedLost) {
  auto sink = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(16);
  auto previous = spdlog::default_logger();
  {
    FaultyDisk disk(dir);
    auto store = OpenClean();
    ASSERT_TRUE(store);
    store->SetInt("level_id_text", 1);
    disk.Set(FaultyDisk::Mode::Full);
    store->SetInt("level_id_text", 2);
    // Captured around the close only: that is the last chance to write the refused change, and the
    // disk is still full, so the loss has to be reported here.
    spdlog::set_default_logger(std::make_shared<spdlog::logger>("capture", sink));
    Log::SetQuiet(false);
    store.reset();
    spdlog::set_default_logger(previous);
    Log::SetQuiet(true);
  }
  std::string logged;
  for (const auto& line : sink->last_formatted()) logged += line;
  EXPECT_NE(logged.find("[error]"), std::string::npos) << logged;
  EXPECT_NE(logged.find("lost"), std::string::npos) << logged;
  EXPECT_NE(logged.find("'level_id_text'"), std::string::npos) << logged;
  // The refused 2 never reached the file, and the 1 committed before the disk filled up is still
  // there.
  EXPECT_EQ(OpenClean()->GetInt("level_id_text", 0), 1);
}

// Files SQLite itself would quietly start over from are kept aside and logged too.
TEST_F(SavedProgressFile, EmptyTinyOrLoglessFilesAreKeptAside) {
  struct Case {
    const char* name;
    bool keepsValues;  // the file itself was sound: only its log is set aside
    void (*make)(const fs::path& file);
  };
  const Case cases[] = {
      {"empty file", false, [](const fs::path& f) { WriteBytes(f, ""); }},
      {"one byte", false, [](const fs::path& f) { WriteBytes(f, "x"); }},
      {"garbage log", true,
       [](const fs::path& f) {
         {
           // The store is closed when this block ends, before the junk is laid beside it as its
           // log. SQLite ignores a log whose header is invalid, so the junk would otherwise go
           // unnoticed.
           auto r = SqliteStore::Open(f.string());
           r.store->SetInt("DiamantCount", 77);
         }
         WriteBytes(f.string() + "-wal", std::string(4096, '\x5a'));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the copies and stores of the previous case, so that a leftover log cannot decide the
    // next one.
    for (const auto& e : fs::directory_iterator(dir)) fs::remove(e.path());
    c.make(file);
    const bool logCase = fs::exists(file.string() + "-wal");
    // The piece expected aside is the log if the case made one, otherwise the main file.
    const std::string original = ReadBytes(logCase ? fs::path(file.string() + "-wal") : file);
    auto r = SqliteStore::Open(file.string());
    ASSERT_TRUE(r.store);
    EXPECT_FALSE(r.error.empty());
    ASSERT_FALSE(r.damagedCopy.empty());
    EXPECT_TRUE(ReadBytes(r.damagedCopy) == original);
    // Junk in the log costs the sound main file nothing, so 77 is still read; the other cases
    // start empty.
    EXPECT_EQ(r.store->GetInt("DiamantCount", 0), c.keepsValues ? 77 : 0);
    r.store->SetInt("level_id_text", 3);
    r.store.reset();
    EXPECT_EQ(OpenClean()->GetInt("level_id_text", 0), 3);
  }
}

TEST_F(SavedProgressFile, OnlyTheCheckpointFoldsTheLogAndItLeavesTheLogStarted) {
  auto store = OpenClean();
  ASSERT_TRUE(store);
  // Far more commits than SQLite's automatic checkpoint would allow (1000
  // frames): no set folds the log, however long it grows.
  int frames = store->pendingLogFrames();
  for (int i = 0; i < 9000; ++i) {
    // Only 50 keys are rewritten in turn, so the database stays small while the log grows. The
    // last i, 8999, lands on k49 because 8999 % 50 is 49.
    store->SetInt("k" + std::to_string(i % 50), i);
    ASSERT_GT(store->pendingLogFrames(), frames) << "set " << i << " folded the log";
    frames = store->pendingLogFrames();
  }
  const fs::path wal = file.string() + "-wal";
  // Each of the 9000 commits added at least one frame, and a frame holds a 4096-byte page plus its
  // own header.
  EXPECT_GT(fs::file_size(wal), 9000u * 4096);

  store->Checkpoint();
  // The log is folded and already started again (one frame), so the next
  // set appends to it rather than starting it.
  EXPECT_EQ(store->pendingLogFrames(), 1);
  // The bound is 8256 bytes. One frame needs 32 + 24 + 4096 = 4152 and fits; two would need 8272
  // and not, so the log file must really have shrunk rather than merely been marked as reusable.
  EXPECT_LT(fs::file_size(wal), 2u * 4096 + 64);
  store->SetInt("k0", -1);
  EXPECT_EQ(store->pendingLogFrames(), 2);
  EXPECT_EQ(store->GetInt("k49", 0), 8999);
  store.reset();
  auto reopened = OpenClean();
  EXPECT_EQ(reopened->GetInt("k49", 0), 8999);
  EXPECT_EQ(reopened->GetInt("k0", 0), -1);
}

// A child process writes a burst and reports each finished set through a
// pipe; it is killed mid-burst. Every reported set must be in the file.
TEST_F(SavedProgressFile, KilledWriterLosesNoFinishedSet) {
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // The rounds share one file, so each needs keys of its own; otherwise values from an earlier
    // round could pass for this one's.
    const std::string prefix = "r" + std::to_string(round) + "_";
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      auto r = SqliteStore::Open(file.string());
      // The child leaves through _exit in each branch, so it never runs the fixture's teardown,
      // which would delete the directory the parent still uses.
      if (!r.store || !r.error.empty()) _exit(2);
      for (int32_t i = 0; i < 10000000; ++i) {
        std::string key = prefix + std::to_string(i);
        switch (i % 3) {
          case 0: r.store->SetInt(key, i); break;
          case 1: r.store->SetFloat(key, static_cast<float>(i) + 0.25f); break;
          default: r.store->SetString(key, "v" + std::to_string(i)); break;
        }
        // The number is sent only after the set has returned, so whatever the parent reads stands
        // for a finished set. A set cut off by the kill is not reported and not checked.
        if (write(fds[1], &i, sizeof i) != sizeof i) _exit(3);
      }
      _exit(0);
    }
    // The parent must drop its own write end, or the read loop would never see the end of the pipe
    // once the child is dead.
    close(fds[1]);
    // Kills after sets 40, 137, 234 and 331, so the rounds stop at different points of the burst.
    const int killAfter = 40 + 97 * round;
    int32_t last = -1;
    int32_t got = 0;
    // Reading goes on after the kill until the pipe is drained: sets finished before the signal
    // took effect were reported as well, and last has to cover them.
    while (read(fds[0], &got, sizeof got) == sizeof got) {
      last = got;
      if (last == killAfter) kill(pid, SIGKILL);
    }
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // The child must have died by the signal. An exit with 2 or 3 would mean a failed open or pipe
    // write, and the checks below would prove nothing.
    ASSERT_TRUE(WIFSIGNALED(status)) << "child ended on its own, status " << status;
    ASSERT_GE(last, killAfter);

    auto store = OpenClean();
    ASSERT_TRUE(store);
    for (int32_t i = 0; i <= last; ++i) {
      std::string key = prefix + std::to_string(i);
      switch (i % 3) {
        case 0: ASSERT_EQ(store->GetInt(key, -1), i) << key; break;
        // Exact comparison is fine here: numbers this small plus 0.25 have an exact float form.
        case 1: ASSERT_EQ(store->GetFloat(key, -1.0f), static_cast<float>(i) + 0.25f) << key; break;
        default: ASSERT_EQ(store->GetString(key, ""), "v" + std::to_string(i)) << key; break;
      }
    }
  }
}

// A purchase's payment and what it buys are saved together: a process that
// ends inside a group (no close, as a kill) keeps none of the group's sets,
// one that ends after the outermost group keeps them all.
TEST_F(SavedProgressFile, AGroupOfSetsLandsWholeOrNotAtAll) {
  struct Case {
    const char* name;
    int endedGroups;  // of the two nested groups, how many end before the process does
    bool kept;
  };
  for (const Case& c : {Case{"ended inside both groups", 0, false}, Case{"ended inside the outer group", 1, false},
                        Case{"ended after both groups", 2, true}}) {
    SCOPED_TRACE(c.name);
    // Starts each case without a file. The previous store is already destroyed, so no SQLite
    // connection is open when the process forks, which SQLite does not allow to be carried into a
    // child.
    fs::remove_all(dir);
    fs::create_directories(dir);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      auto r = SqliteStore::Open(file.string());
      if (!r.store) _exit(2);
      r.store->SetInt("before", 1);
      // "before" was set outside the group and is already committed. The inner group only nests:
      // with one EndGroup the outer one is still open, and none of its three changes may be found
      // later.
      r.store->BeginGroup();
      r.store->SetInt("wallet", 615);
      r.store->BeginGroup();
      r.store->SetInt("owned", 1);
      r.store->DeleteKey("before");
      for (int i = 0; i < c.endedGroups; ++i) r.store->EndGroup();
      _exit(0);  // no close: what is not committed is gone
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // Tells a child that could not open the store (exit 2) from one that ran to its end; without
    // it the cases expecting nothing kept could pass for the wrong reason.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    auto store = OpenClean();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("wallet", -1), c.kept ? 615 : -1);
    EXPECT_EQ(store->GetInt("owned", -1), c.kept ? 1 : -1);
    // The delete belongs to the group as well, so "before" survives exactly when the group is
    // dropped.
    EXPECT_EQ(store->HasKey("before"), !c.kept);
  }
}

// A store that was killed with values still in its log, whose main file then
// got damaged: the log belongs to the damaged file and must move with it, or
// SQLite would replay it into the fresh store.
TEST_F(SavedProgressFile, TheLogOfADamagedFileMovesWithIt) {
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    auto r = SqliteStore::Open(file.string());
    if (!r.store) _exit(2);
    for (int i = 0; i < 400; ++i) r.store->SetString("key" + std::to_string(i), std::string(60, 'v'));
    // Folds the 400 keys into the main file, which makes it large enough to damage. The set that
    // follows is then only in the log.
    r.store->Checkpoint();
    r.store->SetInt("zzz", 1);
    _exit(0);  // no close: the last set stays in the log
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const fs::path wal = file.string() + "-wal";
  ASSERT_TRUE(fs::exists(wal));
  ASSERT_GT(fs::file_size(wal), 0u);
  // Both files are read before the store opens them again, so the copies can be compared with
  // exactly what the dead process and the damage left.
  const std::string log = ReadBytes(wal);
  std::string bytes = ReadBytes(file);
  ASSERT_GT(bytes.size(), 4096u * 4);
  for (size_t i = 4096 + 8; i < 4096 * 3; ++i) bytes[i] = static_cast<char>(0x3c ^ (i & 0xff));
  WriteBytes(file, bytes);

  auto r = SqliteStore::Open(file.string());
  ASSERT_TRUE(r.store) << r.error;
  ASSERT_FALSE(r.damagedCopy.empty());
  EXPECT_TRUE(ReadBytes(r.damagedCopy) == bytes);
  // The log has to keep the copy's name plus "-wal", since that is where SQLite looks for it when
  // the copy is opened.
  EXPECT_TRUE(ReadBytes(r.damagedCopy + "-wal") == log);
  // "zzz" could come only from the old log and "key1" only from the damaged file, so each absence
  // rules out one way of leaking.
  EXPECT_FALSE(r.store->HasKey("zzz"));
  EXPECT_FALSE(r.store->HasKey("key1"));
}
