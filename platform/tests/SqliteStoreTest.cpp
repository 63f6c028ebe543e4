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

namespace fs = std::filesystem;

namespace {

std::string ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Runs SQL on a file with a plain connection, as another program would.
void RunSql(const fs::path& p, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(p.c_str(), &db), SQLITE_OK);
  char* err = nullptr;
  int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
  std::string msg = err ? err : "";
  sqlite3_free(err);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << msg;
}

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
    std::string tmpl = (fs::temp_directory_path() / "glidefall-store-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
    file = dir / "progress.db";
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
    Log::SetQuiet(false);
  }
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
  const std::vector<float> cases = {
      0.75f, 0.1f, 0.99999958f, 1.0000001f, -0.0f, -123456.78f,
      std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::max(),
      std::numeric_limits<float>::lowest(), std::numeric_limits<float>::infinity(),
  };
  {
    auto store = OpenClean();
    ASSERT_TRUE(store);
    for (size_t i = 0; i < cases.size(); ++i) store->SetFloat("f" + std::to_string(i), cases[i]);
    store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
  }
  auto store = OpenClean();
  ASSERT_TRUE(store);
  for (size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(std::bit_cast<uint32_t>(store->GetFloat("f" + std::to_string(i), 42.0f)),
              std::bit_cast<uint32_t>(cases[i]))
        << "case " << i << " = " << cases[i];
  EXPECT_TRUE(std::isnan(store->GetFloat("nan", 0.0f)));
}

TEST_F(SavedProgressFile, IntsAndStringsSurviveReopen) {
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
  EXPECT_EQ(store->GetString("empty", "default"), "");
  EXPECT_EQ(store->GetString("nul", ""), withNul);
  EXPECT_EQ(store->GetString("Key", ""), "upper");
  EXPECT_EQ(store->GetString("key", ""), "lower");
  EXPECT_FALSE(store->HasKey("absent"));
  EXPECT_EQ(store->GetInt("absent", 7), 7);
}

TEST_F(SavedProgressFile, ReadingAnotherTypeGivesTheDefaultAndASetRetypes) {
  for (bool reopen : {false, true}) {
    SCOPED_TRACE(reopen ? "after reopen" : "same session");
    {
      auto store = OpenClean();
      ASSERT_TRUE(store);
      store->DeleteAll();
      store->SetInt("i", 5);
      store->SetFloat("f", 2.5f);
      store->SetString("s", "7");
      store->SetInt("retyped", 3);
      store->SetFloat("retyped", 3.5f);
      if (!reopen) {
        EXPECT_EQ(store->GetFloat("i", -1.0f), -1.0f);
        EXPECT_EQ(store->GetString("i", "d"), "d");
        EXPECT_EQ(store->GetInt("f", -1), -1);
        EXPECT_EQ(store->GetInt("s", -1), -1);
        EXPECT_EQ(store->GetFloat("s", -1.0f), -1.0f);
        EXPECT_EQ(store->GetInt("retyped", -1), -1);
        EXPECT_EQ(store->GetFloat("retyped", -1.0f), 3.5f);
        continue;
      }
    }
    auto store = OpenClean();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(store->GetString("i", "d"), "d");
    EXPECT_EQ(store->GetInt("f", -1), -1);
    EXPECT_EQ(store->GetInt("s", -1), -1);
    EXPECT_EQ(store->GetInt("retyped", -1), -1);
    EXPECT_EQ(store->GetFloat("retyped", -1.0f), 3.5f);
  }
}

TEST_F(SavedProgressFile, DeletesArePersisted) {
  {
    auto store = OpenClean();
    ASSERT_TRUE(store);
    store->SetInt("a", 1);
    store->SetInt("b", 2);
    store->SetFloat("c", 3.0f);
    store->DeleteKey("a");
    EXPECT_FALSE(store->HasKey("a"));
  }
  {
    auto store = OpenClean();
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_EQ(store->GetInt("b", 0), 2);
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

TEST_F(SavedProgressFile, RowsOfUnknownTypeReadAsDefaultsAndTheRestLoads) {
  {
    auto store = OpenClean();
    ASSERT_TRUE(store);
    store->SetInt("good", 4);
    store->SetInt("huge", 1);
    store->SetInt("odd", 1);
  }
  RunSql(file, "UPDATE progress SET value = 9000000000 WHERE key = 'huge';"
               "UPDATE progress SET type = 9 WHERE key = 'odd';");
  auto store = OpenClean();
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetInt("good", 0), 4);
  EXPECT_EQ(store->GetInt("huge", -1), -1);
  EXPECT_EQ(store->GetInt("odd", -1), -1);
  store->SetInt("odd", 6);  // a set replaces the unreadable row
  store.reset();
  EXPECT_EQ(OpenClean()->GetInt("odd", -1), 6);
}

// Each case leaves a file at the store's path that must not be taken for a
// store; the original bytes must end up aside, unchanged.
struct DamageCase {
  const char* name;
  void (*make)(const fs::path& file);
};

void MakeGarbage(const fs::path& f) {
  std::string bytes;
  for (int i = 0; i < 5000; ++i) bytes.push_back(static_cast<char>((i * 7919) % 251));
  WriteBytes(f, bytes);
}
void MakeForeignLayout(const fs::path& f) {
  RunSql(f, "CREATE TABLE scores(player TEXT, points INTEGER); INSERT INTO scores VALUES('x', 3);");
}
void MakeWrongColumns(const fs::path& f) {
  RunSql(f, "CREATE TABLE progress(name TEXT PRIMARY KEY, data BLOB); INSERT INTO progress VALUES('k', x'00');");
}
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
  ASSERT_GT(bytes.size(), 4096u * 4);
  for (size_t i = 4096 + 8; i < 4096 * 3; ++i) bytes[i] = static_cast<char>(0xA5 ^ (i & 0xff));
  WriteBytes(f, bytes);
}

class SavedProgressFileDamage : public SavedProgressFile, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(SavedProgressFileDamage, FileIsKeptAsideAndAFreshStoreStarts) {
  GetParam().make(file);
  const std::string original = ReadBytes(file);
  ASSERT_FALSE(original.empty());

  auto sink = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(16);
  auto previous = spdlog::default_logger();
  spdlog::set_default_logger(std::make_shared<spdlog::logger>("capture", sink));
  Log::SetQuiet(false);
  auto r = SqliteStore::Open(file.string());
  spdlog::set_default_logger(previous);
  Log::SetQuiet(true);

  ASSERT_TRUE(r.store) << r.error;
  ASSERT_FALSE(r.damagedCopy.empty());
  EXPECT_TRUE(ReadBytes(r.damagedCopy) == original) << "the copy differs from the damaged file";
  EXPECT_EQ(DamagedCopies(dir), std::vector<fs::path>{fs::path(r.damagedCopy)});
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
  EXPECT_EQ(DamagedCopies(dir).size(), 1u);
}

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
  std::sort(kept.begin(), kept.end());
  std::sort(originals.begin(), originals.end());
  EXPECT_EQ(kept, originals);
}

TEST_F(SavedProgressFile, FileInUseOrUnreachableIsReportedAndLeftAlone) {
  auto first = OpenClean();
  ASSERT_TRUE(first);
  first->SetInt("DiamantCount", 3);

  auto second = SqliteStore::Open(file.string());
  EXPECT_FALSE(second.store);
  EXPECT_FALSE(second.error.empty());
  EXPECT_TRUE(second.damagedCopy.empty());
  EXPECT_TRUE(DamagedCopies(dir).empty());
  first->SetInt("DiamantCount", 4);  // the owner is unaffected
  first.reset();
  EXPECT_EQ(OpenClean()->GetInt("DiamantCount", 0), 4);

  auto missing = SqliteStore::Open((dir / "no-such-folder" / "progress.db").string());
  EXPECT_FALSE(missing.store);
  EXPECT_FALSE(missing.error.empty());
}

TEST_F(SavedProgressFile, OnlyTheCheckpointFoldsTheLogAndItLeavesTheLogStarted) {
  auto store = OpenClean();
  ASSERT_TRUE(store);
  // Far more commits than SQLite's automatic checkpoint would allow (1000
  // frames): no set folds the log, however long it grows.
  int frames = store->pendingLogFrames();
  for (int i = 0; i < 9000; ++i) {
    store->SetInt("k" + std::to_string(i % 50), i);
    ASSERT_GT(store->pendingLogFrames(), frames) << "set " << i << " folded the log";
    frames = store->pendingLogFrames();
  }
  const fs::path wal = file.string() + "-wal";
  EXPECT_GT(fs::file_size(wal), 9000u * 4096);

  store->Checkpoint();
  // The log is folded and already started again (one frame), so the next
  // set appends to it rather than starting it.
  EXPECT_EQ(store->pendingLogFrames(), 1);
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
    const std::string prefix = "r" + std::to_string(round) + "_";
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      auto r = SqliteStore::Open(file.string());
      if (!r.store || !r.error.empty()) _exit(2);
      for (int32_t i = 0; i < 10000000; ++i) {
        std::string key = prefix + std::to_string(i);
        switch (i % 3) {
          case 0: r.store->SetInt(key, i); break;
          case 1: r.store->SetFloat(key, static_cast<float>(i) + 0.25f); break;
          default: r.store->SetString(key, "v" + std::to_string(i)); break;
        }
        if (write(fds[1], &i, sizeof i) != sizeof i) _exit(3);
      }
      _exit(0);
    }
    close(fds[1]);
    const int killAfter = 40 + 97 * round;
    int32_t last = -1;
    int32_t got = 0;
    while (read(fds[0], &got, sizeof got) == sizeof got) {
      last = got;
      if (last == killAfter) kill(pid, SIGKILL);
    }
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child ended on its own, status " << status;
    ASSERT_GE(last, killAfter);

    auto store = OpenClean();
    ASSERT_TRUE(store);
    for (int32_t i = 0; i <= last; ++i) {
      std::string key = prefix + std::to_string(i);
      switch (i % 3) {
        case 0: ASSERT_EQ(store->GetInt(key, -1), i) << key; break;
        case 1: ASSERT_EQ(store->GetFloat(key, -1.0f), static_cast<float>(i) + 0.25f) << key; break;
        default: ASSERT_EQ(store->GetString(key, ""), "v" + std::to_string(i)) << key; break;
      }
    }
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
  const std::string log = ReadBytes(wal);
  std::string bytes = ReadBytes(file);
  ASSERT_GT(bytes.size(), 4096u * 4);
  for (size_t i = 4096 + 8; i < 4096 * 3; ++i) bytes[i] = static_cast<char>(0x3c ^ (i & 0xff));
  WriteBytes(file, bytes);

  auto r = SqliteStore::Open(file.string());
  ASSERT_TRUE(r.store) << r.error;
  ASSERT_FALSE(r.damagedCopy.empty());
  EXPECT_TRUE(ReadBytes(r.damagedCopy) == bytes);
  EXPECT_TRUE(ReadBytes(r.damagedCopy + "-wal") == log);
  EXPECT_FALSE(r.store->HasKey("zzz"));
  EXPECT_FALSE(r.store->HasKey("key1"));
}
