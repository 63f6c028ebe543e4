/*
 * Feeds arbitrary bytes to the game's readers of outside data and goes on to use what they accept,
 * so that trouble after a successful parse shows up too. Find turns a name into a target, and the
 * caller runs that target once per input. Refused input is a normal outcome and simply returns,
 * while std::abort marks a broken promise, such as a store that will not reopen. Targets that
 * leave something behind clear it, so that one input does not colour the next.
 */
#include "fuzz/FuzzTargets.h"

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/InputScript.h"
#include "app/ReplayFile.h"
#include "engine/DataJson.h"
#include "engine/Log.h"
#include "engine/Tuning.h"
#include "game/GhostPathFile.h"
#include "platform/Localization.h"
#include "platform/SqliteStore.h"

namespace fs = std::filesystem;

namespace {

// A view of the caller's bytes without a copy, valid only during the call. The size sets the end,
// so zero bytes inside the input are kept.
std::string_view Text(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

void Quiet() {
  // The static is initialised on the first call only, so repeated inputs do not set it again. The
  // comma expression gives it a value to hold.
  static const bool once = (Log::SetQuiet(true), true);
  (void)once;
}

// Every accessor on every value of the document, as the builders read them.
void ReadEverything(const Tuning& t, const nlohmann::json& node, const std::string& path, int depth) {
  // Stops the recursion before deeply nested input can use up the stack.
  if (depth > 80) return;
  if (!path.empty()) {
    (void)t.Float(path, 1.0f);
    (void)t.Int(path, 1);
    (void)t.Bool(path, false);
    (void)t.String(path, "");
    (void)t.Color(path, Color::White());
    (void)t.Vector3(path, Vector3(0));
    // The curve is read below, inside and beyond the 0 to 1 range, as an odd set of keys can
    // misbehave at either end.
    const AnimationCurve c = t.Curve(path, AnimationCurve::Constant(0, 1, 1));
    for (float x : {-1.0f, 0.0f, 0.37f, 1.0f, 5.0f}) (void)c.Evaluate(x);
  }
  // Paths are joined with dots, so the second item of list "a" is read as "a.1". Only the first 64
  // items of a list are visited, to keep a huge one from slowing the run.
  if (node.is_object())
    for (auto it = node.begin(); it != node.end(); ++it)
      ReadEverything(t, it.value(), path.empty() ? it.key() : path + "." + it.key(), depth + 1);
  else if (node.is_array())
    for (size_t i = 0; i < node.size() && i < 64; ++i)
      ReadEverything(t, node[i], path + "." + std::to_string(i), depth + 1);
}

// A folder of this process's own for the store's files, removed at exit.
struct OwnFolder {
  fs::path path;
  // The error_code form does not throw, which a destructor must not do. std::abort skips static
  // destructors, so after a failed check the folder stays on disk.
  ~OwnFolder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

const fs::path& Folder() {
  static const OwnFolder f{[] {
    // Memory-backed where there is such a folder: the store syncs, and a disk would set the pace.
    std::error_code ec;
    const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    // The process id keeps runs side by side out of each other's files.
    fs::path p = base / ("glidefall-fuzz-" + std::to_string(::getpid()));
    fs::create_directories(p);
    return p;
  }()};
  return f.path;
}

// The stream closes on return, so the bytes have left its buffer before a reader opens the file.
void Write(const fs::path& p, std::string_view bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

namespace Fuzz {

void ScriptFile(const uint8_t* data, size_t size) {
  Quiet();
  InputScript script;
  std::string error;
  if (script.LoadText(Text(data, size), "fuzz.txt", error)) script.Apply(0.0, 1e9);
}

void TuningFile(const uint8_t* data, size_t size) {
  Quiet();
  Tuning t;
  if (!t.LoadString(Text(data, size), "fuzz.json")) return;
  // The values the file names, read every way; the shipped rest is known good.
  const DataJsonResult own = ParseDataJson(Text(data, size), "fuzz.json");
  // The paths come from the input's own document, but the values are read through the loaded
  // Tuning.
  ReadEverything(t, own.value, "", 0);
  (void)t.document().dump();
}

void StringsFile(const uint8_t* data, size_t size) {
  Quiet();
  (void)Localization::LoadFromText(Text(data, size), "fuzz.json");
  (void)Localization::Get("Canvas.yourecord", "");
  // The strings are held statically and would otherwise still be there for the next input.
  Localization::Clear();
}

void ProgressFile(const uint8_t* data, size_t size) {
  Quiet();
  const std::string_view all = Text(data, size);
  size_t fileBytes = all.size();
  if (all.size() >= 4) {
    // The length is read low byte first and reduced to fit: an input of 10 bytes has 6 after the
    // header, and the remainder by 10 - 3 = 7 is between 0 and 6.
    fileBytes = (uint32_t(data[0]) | uint32_t(data[1]) << 8 | uint32_t(data[2]) << 16 | uint32_t(data[3]) << 24) %
                (all.size() - 3);
  }
  // The min keeps substr from throwing on inputs shorter than four bytes, which give an empty file
  // and no log.
  const std::string_view file = all.substr(std::min<size_t>(4, all.size())).substr(0, fileBytes);
  const std::string_view log = all.size() > 4 + fileBytes ? all.substr(4 + fileBytes) : std::string_view();
  // Clears the last input's files, as SQLite would otherwise pair an old log with the new store.
  for (const auto& e : fs::directory_iterator(Folder())) fs::remove_all(e.path());
  const fs::path path = Folder() / "progress.db";
  Write(path, file);
  // SQLite looks for the write-ahead log under the store's name with "-wal" added.
  if (!log.empty()) Write(path.string() + "-wal", log);
  {
    SqliteStoreOpenResult r = SqliteStore::Open(path.string());
    if (r.store) {
      for (const char* key : {"level_id_text", "DiamantCount", "recordDistance", "FogColor"}) {
        (void)r.store->GetInt(key, 0);
        (void)r.store->GetFloat(key, 0.0f);
        (void)r.store->GetString(key, "");
      }
      // Written even after a damaged start, so that the reopening below has fresh data to find.
      // The store goes out of scope first.
      r.store->SetInt("DiamantCount", 5);
      r.store->SetString("FogColor", "#FFFFFF");
    }
  }
  // What was written must open cleanly again.
  SqliteStoreOpenResult again = SqliteStore::Open(path.string());
  // The first opening may set a damaged file aside, but the second must give a store and find
  // nothing damaged.
  if (!again.store || !again.damagedCopy.empty()) std::abort();
}

// Inside this namespace the function's name hides the reader's, hence the leading :: in the call.
void ReplayFile(const uint8_t* data, size_t size) {
  Quiet();
  ReplayData replay;
  std::string error;
  (void)::ReplayFile::Parse(std::string(Text(data, size)), "fuzz.replay", replay, error);
}

void GhostFile(const uint8_t* data, size_t size) {
  Quiet();
  GhostPath path;
  std::string error;
  if (!GhostPathFile::Decode(Text(data, size), path, error)) return;
  // A path that reads flies anywhere along it, and writes back as it read.
  for (double step : {-1.0, 0.0, 0.5, 1e3, 1e12}) {
    const GhostPose p = path.At(step);
    // One sum covers all three coordinates, since an infinity or NaN in any of them makes it
    // non-finite.
    if (!std::isfinite(p.position.x + p.position.y + p.position.z)) std::abort();
  }
  GhostPath again;
  // The round trip is compared by the number of poses only, not by their values.
  if (!GhostPathFile::Decode(GhostPathFile::Encode(path), again, error) || again.poses.size() != path.poses.size())
    std::abort();
}

// An unknown name gives null, so callers have to check before they call the result.
Target Find(std::string_view name) {
  if (name == "script") return &ScriptFile;
  if (name == "tuning") return &TuningFile;
  if (name == "strings") return &StringsFile;
  if (name == "progress") return &ProgressFile;
  if (name == "replay") return &ReplayFile;
  if (name == "ghost") return &GhostFile;
  return nullptr;
}

}  // namespace Fuzz
