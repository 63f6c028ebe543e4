/*
 * Writes and reads replays as text: a version line, a JSON header, lines for events, screen sizes,
 * frames and run digests, and a closing line with a hash. Writing goes Open, the Write methods,
 * then Close; the lines before the closing one pass through Line, which keeps the running hash.
 * Reading checks the version and the hash of the whole text before it takes in the header and the
 * lines after it.
 */
#include "app/ReplayFile.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace {

using nlohmann::json;

// The pose is the position followed by the rotation with w first. DigestFrom reads the seven
// numbers by place, so both must change together.
json DigestJson(const ReplayDigest& d) {
  const Quaternion& q = d.rotation;
  return json{{"run", d.run},       {"frame", d.frame},   {"level", d.level},
              {"outcome", d.outcome}, {"wallet", d.wallet}, {"record", d.record},
              {"flight_money", d.flightMoney},
              {"pose", {d.position.x, d.position.y, d.position.z, q.w, q.x, q.y, q.z}}};
}

// A missing key or a wrong type throws here; Parse catches it and reports the line.
ReplayDigest DigestFrom(const json& j) {
  ReplayDigest d;
  d.run = j.at("run").get<int>();
  d.frame = j.at("frame").get<int>();
  d.level = j.at("level").get<int>();
  d.outcome = j.at("outcome").get<std::string>();
  d.wallet = j.at("wallet").get<int32_t>();
  d.record = j.at("record").get<float>();
  d.flightMoney = j.at("flight_money").get<float>();
  const json& p = j.at("pose");
  if (!p.is_array() || p.size() != 7) throw std::runtime_error("pose needs seven numbers");
  d.position = Vector3(p[0].get<float>(), p[1].get<float>(), p[2].get<float>());
  d.rotation = Quaternion(p[3].get<float>(), p[4].get<float>(), p[5].get<float>(), p[6].get<float>());
  return d;
}

json HeaderJson(const ReplayHeader& h) {
  json progress = json::array();
  // Each saved value carries its type as a tag, for instance ["coins","i",3], so that HeaderFrom
  // restores the same alternative of the variant and an integer does not come back as a float.
  for (const StoredEntry& e : h.progress) {
    if (const int32_t* i = std::get_if<int32_t>(&e.second)) progress.push_back({e.first, "i", *i});
    else if (const float* f = std::get_if<float>(&e.second)) progress.push_back({e.first, "f", *f});
    else progress.push_back({e.first, "s", std::get<std::string>(e.second)});
  }
  return json{{"seed", h.seed},     {"cohort", h.cohort}, {"ads", h.ads},       {"rewarded", h.rewarded},
              {"consent", h.consent}, {"scene", h.scene},   {"dev", h.dev},       {"width", h.width},
              {"height", h.height},   {"progress", progress}};
}

ReplayHeader HeaderFrom(const json& j) {
  ReplayHeader h;
  h.seed = j.at("seed").get<uint32_t>();
  h.cohort = j.at("cohort").get<std::string>();
  h.ads = j.at("ads").get<std::string>();
  h.rewarded = j.at("rewarded").get<std::string>();
  h.consent = j.at("consent").get<std::string>();
  h.scene = j.at("scene").get<std::string>();
  h.dev = j.at("dev").get<bool>();
  h.width = j.at("width").get<int>();
  h.height = j.at("height").get<int>();
  for (const json& e : j.at("progress")) {
    const std::string key = e.at(0).get<std::string>(), kind = e.at(1).get<std::string>();
    if (kind == "i") h.progress.emplace_back(key, e.at(2).get<int32_t>());
    else if (kind == "f") h.progress.emplace_back(key, e.at(2).get<float>());
    else if (kind == "s") h.progress.emplace_back(key, e.at(2).get<std::string>());
    else throw std::runtime_error("a saved value of unknown kind '" + kind + "'");
  }
  return h;
}

// A float written so that reading it back gives the same bits.
std::string Exact(double v) {
  // The longest finite value, such as -0x1.fffffffffffffp-1022, takes 24 characters, so the buffer
  // has room to spare.
  char buf[40];
  std::snprintf(buf, sizeof buf, "%a", v);
  return buf;
}

// Uses strtod because stream extraction does not read the hexadecimal form reliably. The whole
// word must be a number, so "1.5x" fails, as does a value that overflows.
bool ReadDouble(std::istringstream& in, double& out) {
  std::string word;
  if (!(in >> word)) return false;
  errno = 0;
  char* end = nullptr;
  out = std::strtod(word.c_str(), &end);
  return errno == 0 && end == word.c_str() + word.size();
}

}  // namespace

// This digest is the recorded one and `o` the present one. Values are compared as text: wallets of
// 120 and 90 give "wallet 120 recorded, 90 now". An empty result means that the fields listed here
// agree; the run number is not among them.
std::string ReplayDigest::Differences(const ReplayDigest& o) const {
  std::string out;
  auto note = [&](const char* what, const std::string& recorded, const std::string& now) {
    if (recorded == now) return;
    if (!out.empty()) out += "; ";
    out += std::string(what) + " " + recorded + " recorded, " + now + " now";
  };
  auto num = [](double v) { return fmt::format("{}", v); };
  note("end frame", std::to_string(frame), std::to_string(o.frame));
  note("level", std::to_string(level), std::to_string(o.level));
  note("outcome", outcome, o.outcome);
  note("wallet", std::to_string(wallet), std::to_string(o.wallet));
  note("record", num(record), num(o.record));
  note("flight money", num(flightMoney), num(o.flightMoney));
  note("position", fmt::format("({}, {}, {})", position.x, position.y, position.z),
       fmt::format("({}, {}, {})", o.position.x, o.position.y, o.position.z));
  note("rotation", fmt::format("({}, {}, {}, {})", rotation.w, rotation.x, rotation.y, rotation.z),
       fmt::format("({}, {}, {}, {})", o.rotation.w, o.rotation.x, o.rotation.y, o.rotation.z));
  return out;
}

bool ReplayFile::Read(const std::string& path, ReplayData& out, std::string& error) {
  // Binary mode keeps line ends as they are in the file, since the hash is taken over the bytes.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read the replay '" + path + "'";
    return false;
  }
  std::ostringstream all;
  all << in.rdbuf();
  return Parse(all.str(), path, out, error);
}

bool ReplayFile::Parse(const std::string& text, const std::string& name, ReplayData& out, std::string& error) {
  out = ReplayData{};
  // The closing line first: without it the file was cut short.
  const size_t doneAt = text.rfind("\ndone ");
  // A search from position 0 can match only there, so this is a test of the prefix.
  if (text.rfind("glidefall-replay ", 0) != 0) {
    error = name + " is not a replay (it does not start with 'glidefall-replay')";
    return false;
  }
  {
    // The version is tested before the closing line, so a replay of another version is named as
    // such and not called cut short or damaged. The 17 skipped below is the length of
    // "glidefall-replay " with its space.
    std::istringstream first(text.substr(0, text.find('\n')));
    std::string magic;
    int version = 0;
    if (!(first >> magic >> version) || version != kVersion) {
      error = name + " is a replay of another version (" + text.substr(17, text.find('\n') - 17) +
              "); this game plays version " + std::to_string(kVersion);
      return false;
    }
  }
  if (doneAt == std::string::npos) {
    error = name + " is cut short: it has no closing 'done' line";
    return false;
  }
  {
    std::istringstream last(text.substr(doneAt + 1));
    std::string word, rest;
    long long frames = -1;
    unsigned long long hash = 0;
    // The hash covers everything up to and including the newline before "done", the same bytes
    // that Line hashed while writing. A further word after the hash is refused.
    if (!(last >> word >> frames >> std::hex >> hash) || (last >> rest) ||
        hash != ReplayHash(kReplayHashStart, text.data(), doneAt + 1)) {
      error = name + " is damaged: its content does not match its closing check";
      return false;
    }
  }
  std::istringstream in(text.substr(0, doneAt + 1));
  std::string line;
  // The first line was checked above; it is read past here so that `number` matches the file's
  // lines in error messages.
  std::getline(in, line);
  int number = 1;
  try {
    ++number;
    if (!std::getline(in, line)) throw std::runtime_error("no header");
    out.header = HeaderFrom(json::parse(line));
    while (std::getline(in, line)) {
      ++number;
      std::istringstream ls(line);
      std::string kind;
      ls >> kind;
      bool good = true;
      InputEvent e;
      double x = 0, y = 0;
      int key = 0;
      if (kind == "d" || kind == "m" || kind == "u") {
        good = ReadDouble(ls, x) && ReadDouble(ls, y);
        e.kind = kind == "d" ? InputEvent::Kind::Down : kind == "m" ? InputEvent::Kind::Move : InputEvent::Kind::Up;
        e.pos = Vector2(static_cast<float>(x), static_cast<float>(y));
      } else if (kind == "k" || kind == "r") {
        // The range is tested before the cast, so a number outside the key codes is not taken as a
        // key.
        good = static_cast<bool>(ls >> key) && key > 0 && key < static_cast<int>(KeyCode::Count);
        e.kind = kind == "k" ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
        e.key = static_cast<KeyCode>(key);
      } else if (kind == "a" || kind == "b") {
        e.kind = kind == "a" ? InputEvent::Kind::Away : InputEvent::Kind::Back;
      } else if (kind == "s") {
        int w = 0, h = 0;
        good = static_cast<bool>(ls >> w >> h) && w > 0 && h > 0;
        // A size change is not an event; it is stored with the count of events read so far, which
        // keeps its place among them.
        out.screens.push_back({static_cast<uint32_t>(out.events.size()), {w, h}});
        continue;
      } else if (kind == "f") {
        ReplayFrame f;
        // A frame line follows the events it covers, so it claims those read since the previous
        // frame line. With 3 events before the first frame and 2 more before the second, the
        // frames get first 0, count 3 and first 3, count 2.
        f.firstEvent = out.frames.empty() ? 0 : out.frames.back().firstEvent + out.frames.back().eventCount;
        f.eventCount = static_cast<uint32_t>(out.events.size()) - f.firstEvent;
        good = ReadDouble(ls, f.step) && f.step >= 0 && f.step < 10 && static_cast<bool>(ls >> std::hex >> f.check);
        out.frames.push_back(f);
        continue;
      } else if (kind == "e") {
        std::string rest;
        // The rest of the line is taken whole, because the JSON may hold spaces.
        std::getline(ls, rest);
        out.digests.push_back(DigestFrom(json::parse(rest)));
        continue;
      } else {
        good = false;
      }
      if (!good) throw std::runtime_error("'" + Log::Excerpt(line) + "' is not a replay line");
      out.events.push_back(e);
    }
  } catch (const std::exception& ex) {
    error = name + ":" + std::to_string(number) + " is damaged: " + ex.what();
    return false;
  }
  return true;
}

bool ReplayFile::Open(const std::string& path, const ReplayHeader& header, std::string& error) {
  // Binary mode again: a translated newline would make the file's bytes differ from those hashed.
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) {
    error = "cannot write the replay '" + path + "'";
    return false;
  }
  hash_ = kReplayHashStart;
  Line("glidefall-replay " + std::to_string(kVersion));
  Line(HeaderJson(header).dump());
  return true;
}

// The newline is hashed too, as Parse expects. `text` must hold no newline of its own; the JSON
// lines keep to this because dump() without indent gives one line and escapes newlines in strings.
// A failed write is only remembered here, and Close reports it.
void ReplayFile::Line(std::string_view text) {
  if (!file_) return;
  hash_ = ReplayHash(hash_, text.data(), text.size());
  hash_ = ReplayHash(hash_, "\n", 1);
  if (std::fwrite(text.data(), 1, text.size(), file_) != text.size() || std::fputc('\n', file_) == EOF) failed_ = true;
}

void ReplayFile::WriteEvent(const InputEvent& e) {
  using K = InputEvent::Kind;
  // Parse reads these letters back, so a new kind needs its letter in both places. A key's release
  // is 'r', as 'u' is the pointer's.
  switch (e.kind) {
    case K::Down: Line("d " + Exact(e.pos.x) + " " + Exact(e.pos.y)); break;
    case K::Move: Line("m " + Exact(e.pos.x) + " " + Exact(e.pos.y)); break;
    case K::Up: Line("u " + Exact(e.pos.x) + " " + Exact(e.pos.y)); break;
    case K::KeyDown: Line("k " + std::to_string(static_cast<int>(e.key))); break;
    case K::KeyUp: Line("r " + std::to_string(static_cast<int>(e.key))); break;
    case K::Away: Line("a"); break;
    case K::Back: Line("b"); break;
  }
}

void ReplayFile::WriteScreen(int width, int height) { Line("s " + std::to_string(width) + " " + std::to_string(height)); }

void ReplayFile::WriteFrame(double step, uint64_t check) {
  // Every frame: formatted on the stack.
  char buf[64];
  // At most 2 + 24 + 1 + 16 = 43 characters for a finite step, so the text fits and `n` is its
  // true length.
  const int n = std::snprintf(buf, sizeof buf, "f %a %llx", step, static_cast<unsigned long long>(check));
  Line(std::string_view(buf, static_cast<size_t>(n)));
}

void ReplayFile::WriteDigest(const ReplayDigest& d) { Line("e " + DigestJson(d).dump()); }

bool ReplayFile::Close(int frames) {
  if (!file_) return true;
  // Written directly and not through Line, since the hash must cover only what stands before this
  // line.
  const std::string done = "done " + std::to_string(frames) + " " + fmt::format("{:x}", hash_) + "\n";
  if (std::fputs(done.c_str(), file_) < 0) failed_ = true;
  // Buffered data may reach the disk only now, so a full disk can first show up in fclose.
  if (std::fclose(file_) != 0) failed_ = true;
  file_ = nullptr;
  return !failed_;
}

ReplayFile::~ReplayFile() {
  // Without Close no "done" line is written, so Parse reports such a recording as cut short.
  if (file_) std::fclose(file_);
}
