// The game's performance goals, each measured and printed in one table with
// the figure beside its goal. Play is measured on the normal course, at the
// first level past the tutorial levels (bench::kCourseLevel):
//
//   bench_goals                 every figure this machine can measure
//   bench_goals --only NAME     one row group: tick, speed, fps, store,
//                               firstframe, reload, rss
//   bench_goals --before FILE   with the figures of an earlier run's table
//                               (saved output) in a column beside these
//
// Instruction counts are exact under callgrind (the bench runs itself under
// valgrind when it is installed); wall-clock figures are noisy on a shared
// machine. The window figures need a display: run the bench under
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench_goals
// Each figure is measured in a child process of its own (a probe, below), so
// one never inherits another's warm caches, memory or GL state.
//
// Probes (what the table runs; handy alone too):
//   --probe tick N            instructions of one headless frame in flight
//                             with a course of count N (only under callgrind)
//   --probe speed N           headless play of 20 bot runs from count N:
//                             game seconds per processor second (and per
//                             wall second, which a busy machine stretches)
//   --probe fps [RUNS]        the bot's flight (3 runs unless given) in a 540x960 window: median
//                             fps and triangles, then a bare draw of as many
//                             triangles in the same window; draw calls, and
//                             processor time per frame (all threads, and the
//                             game's thread: the GL driver draws on others)
//   --probe store-play        worst store write over 100 levels of autoplay
//                             (writes the scheduler preempted counted apart)
//   --probe store-writes R    worst of 10,000 writes, reload every R (0: none)
//   --probe first-frame       instructions of the first frame after start
//   --probe window-start      wall time from start to the first shown frame
//   --probe reload N          reload to first frame, p95, course count N
//   --probe rss               resident memory over 1,000 back-to-back reloads
// A probe prints one line "value [value...]" on standard output.
#include <epoxy/gl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <valgrind/callgrind.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench/BenchGame.h"
#include "engine/Input.h"
#include "platform/DataFolder.h"
#include "platform/SqliteStore.h"

namespace {

using Clock = std::chrono::steady_clock;
using bench::kFrame;

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

// Processor seconds this process has used (user and system): unlike wall
// time, not stretched when other work on a shared machine takes the cores.
double ProcessorSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         1e-6 * static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec);
}

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
  return v[i];
}

// ---- Probes ---------------------------------------------------------------

// Frames in flight after this many, so the launch is behind and the course window moving.
constexpr int kSettleFlightFrames = 20;
constexpr int kMeasuredFlightFrames = 120;

int ProbeTick(int count) {
  std::FILE* quiet = std::fopen("/dev/null", "w");
  bench::ReloadSession r(count, 1, quiet, bench::kCourseLevel);
  if (!r.ok) return 1;
  Session& s = r.session;
  s.loop.LoadScene();
  int flying = 0, measured = 0;
  for (int f = 0; !s.Done(f) && measured < kMeasuredFlightFrames; ++f) {
    s.BeforeFrame(f);
    const bool measure = bench::Airborne() && ++flying > kSettleFlightFrames;
    if (measure) CALLGRIND_TOGGLE_COLLECT;
    s.loop.RunFrame(kFrame);
    if (measure) {
      CALLGRIND_TOGGLE_COLLECT;
      ++measured;
    }
    s.AfterFrame();
  }
  std::printf("%d\n", measured);
  std::fclose(quiet);
  return measured > 0 ? 0 : 1;
}

int ProbeSpeed(int count) {
  bench::ScratchFolder folder;
  if (folder.path().empty() || !bench::SeedProgress(folder.path(), bench::kCourseLevel, count)) return 1;
  Log::SetQuiet(true);
  std::FILE* quiet = std::fopen("/dev/null", "w");
  AppOptions options;
  options.headless = true;
  options.autoplay = 20;
  options.seed = 1u;
  options.dataDir = folder.path();
  Session s;
  s.autoplayOut = quiet;
  std::string error;
  int exitCode = 1;
  const auto t0 = Clock::now();
  const double cpu0 = ProcessorSeconds();
  if (!s.Init(options, error, exitCode)) return 1;
  int f = 0;
  for (; !s.Done(f); ++f) {
    s.BeforeFrame(f);
    s.loop.RunFrame(kFrame);
    s.AfterFrame();
  }
  const double wall = Seconds(t0), cpu = ProcessorSeconds() - cpu0;
  (void)s.Finish();
  Services::Reset();
  std::fclose(quiet);
  std::printf("%.1f %.1f\n", f * kFrame / cpu, f * kFrame / wall);
  return 0;
}

// A grid of `triangles` small triangles over the whole window, each with its
// own three vertices, drawn in one call with the plainest shader: what this
// GL stack does with that many triangles and nothing else.
double BareDrawFps(Window& window, int triangles) {
  const char* vs =
      "#version 330 core\nlayout(location=0) in vec3 p;\nlayout(location=1) in vec3 c;\nout vec3 vc;\n"
      "void main(){ vc = c; gl_Position = vec4(p, 1.0); }\n";
  const char* fs = "#version 330 core\nin vec3 vc;\nout vec4 o;\nvoid main(){ o = vec4(vc, 1.0); }\n";
  auto compile = [](GLenum kind, const char* src) {
    GLuint sh = glCreateShader(kind);
    glShaderSource(sh, 1, &src, nullptr);
    glCompileShader(sh);
    return sh;
  };
  GLuint prog = glCreateProgram();
  GLuint v = compile(GL_VERTEX_SHADER, vs), f = compile(GL_FRAGMENT_SHADER, fs);
  glAttachShader(prog, v);
  glAttachShader(prog, f);
  glLinkProgram(prog);
  const int cells = std::max(1, triangles / 2);
  const int cols = std::max(1, static_cast<int>(std::sqrt(static_cast<double>(cells))));
  const int rows = (cells + cols - 1) / cols;
  std::vector<float> data;
  data.reserve(static_cast<size_t>(cells) * 36);
  int made = 0;
  for (int r = 0; r < rows && made < triangles; ++r) {
    for (int c = 0; c < cols && made < triangles; ++c) {
      const float x0 = -1 + 2.0f * c / cols, x1 = -1 + 2.0f * (c + 1) / cols;
      const float y0 = -1 + 2.0f * r / rows, y1 = -1 + 2.0f * (r + 1) / rows;
      const float corners[6][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y0}, {x1, y1}, {x0, y1}};
      for (int k = 0; k < 6 && made < triangles; ++k) {
        data.insert(data.end(), {corners[k][0], corners[k][1], 0.5f, 0.3f + 0.4f * (k / 3), 0.6f, 0.4f});
        if (k % 3 == 2) ++made;
      }
    }
  }
  GLuint vao = 0, vbo = 0;
  glGenVertexArrays(1, &vao);
  glBindVertexArray(vao);
  glGenBuffers(1, &vbo);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
  glUseProgram(prog);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, window.drawableWidth(), window.drawableHeight());
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glEnable(GL_DEPTH_TEST);
  std::vector<double> seconds;
  for (int frame = 0; frame < 150; ++frame) {
    const auto t0 = Clock::now();
    glClearColor(0.2f, 0.3f, 0.4f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDrawArrays(GL_TRIANGLES, 0, made * 3);
    window.SwapBuffers();
    if (frame >= 30) seconds.push_back(Seconds(t0));
  }
  glDeleteBuffers(1, &vbo);
  glDeleteVertexArrays(1, &vao);
  glDeleteProgram(prog);
  glDeleteShader(v);
  glDeleteShader(f);
  return 1.0 / Percentile(seconds, 0.5);
}

int ProbeFps(int runs) {
  bench::FlightFrames f;
  std::string error;
  double bareFps = 0;
  int medianTriangles = 0;
  const bool ok = bench::FlyInWindow(
      540, 960, runs > 0 ? runs : 3, 12345u, f, error,
      [&](Window& window) {
        if (f.triangles.empty()) return;
        std::vector<int> t = f.triangles;
        std::nth_element(t.begin(), t.begin() + static_cast<long>(t.size() / 2), t.end());
        medianTriangles = t[t.size() / 2];
        bareFps = BareDrawFps(window, medianTriangles);
      },
      {}, bench::kCourseLevel);
  if (!ok) {
    std::fprintf(stderr, "bench_goals: %s\n", error.c_str());
    return 1;
  }
  if (f.seconds.empty()) return 1;
  std::printf("%.1f %d %.1f %.1f %.2f %.2f\n", 1.0 / Percentile(f.seconds, 0.5), medianTriangles, bareFps,
              static_cast<double>(f.drawCalls) / static_cast<double>(f.seconds.size()),
              1000.0 * Percentile(f.processSeconds, 0.5), 1000.0 * Percentile(f.threadSeconds, 0.5));
  return 0;
}

// Times every write the game makes; sees a fold as the log shrinking inside a write.
class TimedStore final : public KeyValueStore {
 public:
  explicit TimedStore(std::unique_ptr<SqliteStore> s) : store_(std::move(s)) {}
  void SetInt(const std::string& k, int32_t v) override {
    Time([&] { store_->SetInt(k, v); });
  }
  void SetFloat(const std::string& k, float v) override {
    Time([&] { store_->SetFloat(k, v); });
  }
  void SetString(const std::string& k, const std::string& v) override {
    Time([&] { store_->SetString(k, v); });
  }
  int32_t GetInt(const std::string& k, int32_t d) const override { return store_->GetInt(k, d); }
  float GetFloat(const std::string& k, float d) const override { return store_->GetFloat(k, d); }
  std::string GetString(const std::string& k, const std::string& d) const override { return store_->GetString(k, d); }
  bool HasKey(const std::string& k) const override { return store_->HasKey(k); }
  void DeleteKey(const std::string& k) override {
    Time([&] { store_->DeleteKey(k); });
  }
  void DeleteAll() override {
    Time([&] { store_->DeleteAll(); });
  }
  void Checkpoint() override { store_->Checkpoint(); }

  double worst = 0;
  long writes = 0;
  long preempted = 0;
  int folds = 0;

 private:
  // A write during which the scheduler gave the core to another process
  // (a busy shared machine) is counted apart: its time is not the store's.
  static long Preemptions() {
    rusage u{};
    getrusage(RUSAGE_THREAD, &u);
    return u.ru_nivcsw;
  }
  template <class F>
  void Time(F&& write) {
    const int before = store_->pendingLogFrames();
    const long switches = Preemptions();
    const auto t0 = Clock::now();
    write();
    const double took = Seconds(t0);
    if (Preemptions() == switches)
      worst = std::max(worst, took);
    else
      ++preempted;
    ++writes;
    if (store_->pendingLogFrames() < before) ++folds;
  }
  std::unique_ptr<SqliteStore> store_;
};

int ProbeStorePlay() {
  std::FILE* quiet = std::fopen("/dev/null", "w");
  bench::ScratchFolder folder;
  Log::SetQuiet(true);
  AppOptions options;
  options.headless = true;
  options.autoplay = 100;
  options.seed = 1u;
  options.dataDir = folder.path();
  Session s;
  s.autoplayOut = quiet;
  std::string error;
  int exitCode = 1;
  if (folder.path().empty() || !bench::SeedProgress(folder.path(), bench::kCourseLevel, 0) ||
      !s.Init(options, error, exitCode))
    return 1;
  // The session's own store lets go of the file; the timed one opens it again.
  PlayerPrefs::SetBackend(MakeMemoryStore());
  auto opened = SqliteStore::Open(DataFolder::ProgressFile(folder.path()).string());
  if (!opened.store) return 1;
  auto timed = std::make_unique<TimedStore>(std::move(opened.store));
  TimedStore* t = timed.get();
  PlayerPrefs::SetBackend(std::move(timed));
  s.loop.LoadScene();
  for (int f = 0; !s.Done(f); ++f) {
    s.BeforeFrame(f);
    s.loop.RunFrame(kFrame);
    s.AfterFrame();
  }
  std::printf("%.3f %d %ld %ld\n", 1000.0 * t->worst, t->folds, t->writes, t->preempted);
  PlayerPrefs::SetBackend(MakeMemoryStore());
  Services::Reset();
  std::fclose(quiet);
  return 0;
}

int ProbeStoreWrites(int reloadEvery) {
  bench::ScratchFolder folder;
  Log::SetQuiet(true);
  auto opened = SqliteStore::Open((std::filesystem::path(folder.path()) / "progress.db").string());
  if (!opened.store) return 1;
  TimedStore t(std::move(opened.store));
  for (int i = 0; i < 60; ++i) t.SetInt("seed" + std::to_string(i), i);
  t.Checkpoint();
  t.worst = 0;
  t.folds = 0;
  for (int i = 1; i <= 10000; ++i) {
    t.SetInt("DiamantCount", i);
    if (reloadEvery > 0 && i % reloadEvery == 0) t.Checkpoint();  // what the reload does with the store
  }
  std::printf("%.3f %d %ld\n", 1000.0 * t.worst, t.folds, t.preempted);
  return 0;
}

int ProbeFirstFrame() {
  bench::ReloadSession r(0);
  if (!r.ok) return 1;
  // The session's Init loaded the scene as the program does; this is its first frame.
  Input::BeginFrame();
  CALLGRIND_TOGGLE_COLLECT;
  r.session.loop.RunFrame(kFrame);
  CALLGRIND_TOGGLE_COLLECT;
  std::printf("1\n");
  return 0;
}

int ProbeWindowStart() {
  const auto t0 = Clock::now();
  bench::FlightFrames f;
  std::string error;
  double firstFrame = 0;
  // The bot's single run is cut at the first frame: the time is taken then.
  const bool ok = bench::FlyInWindow(540, 960, 1, 12345u, f, error, {}, [&] {
    if (firstFrame == 0) firstFrame = Seconds(t0);
    return false;
  });
  if (!ok) return 1;
  std::printf("%.1f\n", 1000.0 * firstFrame);
  return 0;
}

int ProbeReload(int count) {
  bench::ReloadSession r(count, 0, stdout, bench::kCourseLevel);
  if (!r.ok) return 1;
  Session& s = r.session;
  s.loop.LoadScene();
  s.loop.RunFrame(kFrame);
  const int n = count >= 1000 ? 60 : 200;
  std::vector<double> seconds;
  seconds.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    const auto t0 = Clock::now();
    s.loop.LoadScene();
    Input::BeginFrame();
    s.loop.RunFrame(kFrame);
    seconds.push_back(Seconds(t0));
    s.loop.RunFrame(kFrame);  // as in play, the scene runs on before the next reload
  }
  std::printf("%.2f %.2f\n", 1000.0 * Percentile(seconds, 0.95), 1000.0 * Percentile(seconds, 0.5));
  return 0;
}

long ResidentKb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

int ProbeRss() {
  bench::ReloadSession r(0, 0, stdout, bench::kCourseLevel);
  if (!r.ok) return 1;
  Session& s = r.session;
  for (int i = 0; i < 20; ++i) s.loop.LoadScene();  // caches and pools at their working size
  const long before = ResidentKb();
  for (int i = 0; i < 1000; ++i) s.loop.LoadScene();
  std::printf("%ld\n", ResidentKb() - before);
  return 0;
}

int RunProbe(int argc, char** argv) {
  const std::string name = argc > 2 ? argv[2] : "";
  const int arg = argc > 3 ? std::atoi(argv[3]) : 0;
  if (name == "tick") return ProbeTick(arg);
  if (name == "speed") return ProbeSpeed(arg);
  if (name == "fps") return ProbeFps(arg);
  if (name == "store-play") return ProbeStorePlay();
  if (name == "store-writes") return ProbeStoreWrites(arg);
  if (name == "first-frame") return ProbeFirstFrame();
  if (name == "window-start") return ProbeWindowStart();
  if (name == "reload") return ProbeReload(arg);
  if (name == "rss") return ProbeRss();
  std::fprintf(stderr, "bench_goals: unknown probe '%s'\n", name.c_str());
  return 2;
}

// ---- The table ------------------------------------------------------------

std::string Self() {
  char buf[4096];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string("bench_goals");
}

// Runs a shell command and gives back the numbers of its last output line.
std::vector<double> Numbers(const std::string& command) {
  std::vector<double> out;
  std::FILE* p = popen(command.c_str(), "r");
  if (!p) return out;
  char line[512];
  std::string last;
  while (std::fgets(line, sizeof line, p)) last = line;
  if (pclose(p) != 0) return {};
  std::istringstream in(last);
  for (double v; in >> v;) out.push_back(v);
  return out;
}

std::vector<double> Probe(const std::string& args) { return Numbers("'" + Self() + "' --probe " + args + " 2>/dev/null"); }

bool Have(const char* program) {
  return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}

// Instructions of the probe's measured frames under callgrind, per frame.
double InstructionsPerFrame(const std::string& args) {
  char name[] = "/tmp/bench_goals_cg_XXXXXX";
  const int fd = mkstemp(name);
  if (fd < 0) return -1;
  close(fd);
  const std::vector<double> frames = Numbers("valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file=" +
                                             std::string(name) + " '" + Self() + "' --probe " + args + " 2>/dev/null");
  std::ifstream in(name);
  double total = -1;
  for (std::string line; std::getline(in, line);)
    if (line.rfind("summary:", 0) == 0 || line.rfind("totals:", 0) == 0) total = std::atof(line.c_str() + line.find(':') + 1);
  std::remove(name);
  if (frames.empty() || frames[0] <= 0 || total < 0) return -1;
  return total / frames[0];
}

struct Row {
  std::string figure, measured, goal;
  bool met = false;
  bool reference = false;  ///< printed for comparison; no goal of its own
};

std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
  return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

// The measured column of an earlier table, by figure, to print beside this one.
std::vector<std::pair<std::string, std::string>> ReadTable(const std::string& path) {
  std::vector<std::pair<std::string, std::string>> out;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("| ", 0) != 0) continue;
    std::vector<std::string> cells;
    std::istringstream cols(line.substr(1));
    for (std::string c; std::getline(cols, c, '|');) cells.push_back(Trim(c));
    if (cells.size() >= 3 && cells[0] != "Figure") out.emplace_back(cells[0], cells[cells.size() == 3 ? 1 : cells.size() - 2]);
  }
  return out;
}

void Print(const std::vector<Row>& rows, const std::string& beforePath) {
  const auto before = beforePath.empty() ? std::vector<std::pair<std::string, std::string>>() : ReadTable(beforePath);
  auto earlier = [&](const std::string& figure) {
    for (const auto& [f, m] : before)
      if (f == Trim(figure)) return m;  // the table's cells are read trimmed
    return std::string("-");
  };
  size_t w0 = 6, w1 = 8, wb = 6;
  for (const Row& r : rows) {
    w0 = std::max(w0, r.figure.size());
    w1 = std::max(w1, r.measured.size());
    wb = std::max(wb, earlier(r.figure).size());
  }
  const bool withBefore = !beforePath.empty();
  std::printf("| %-*s |", static_cast<int>(w0), "Figure");
  if (withBefore) std::printf(" %-*s |", static_cast<int>(wb), "Before");
  std::printf(" %-*s | Goal |\n", static_cast<int>(w1), withBefore ? "After" : "Measured");
  std::printf("|%s|", std::string(w0 + 2, '-').c_str());
  if (withBefore) std::printf("%s|", std::string(wb + 2, '-').c_str());
  std::printf("%s|---|\n", std::string(w1 + 2, '-').c_str());
  for (const Row& r : rows) {
    std::printf("| %-*s |", static_cast<int>(w0), r.figure.c_str());
    if (withBefore) std::printf(" %-*s |", static_cast<int>(wb), earlier(r.figure).c_str());
    const char* verdict = r.reference ? "" : r.met ? " (met)" : " (NOT met)";
    std::printf(" %-*s | %s%s |\n", static_cast<int>(w1), r.measured.c_str(), r.goal.c_str(), verdict);
  }
}

std::string Fmt(const char* f, double a, double b = 0, double c = 0) {
  char buf[256];
  std::snprintf(buf, sizeof buf, f, a, b, c);
  return buf;
}

void NotMeasured(std::vector<Row>& rows, const std::string& figure, const std::string& why, const std::string& goal) {
  rows.push_back({figure, "not measured: " + why, goal, false});
}

int RunTable(const std::string& only, const std::string& beforePath) {
  std::vector<Row> rows;
  auto wanted = [&](const char* group) { return only.empty() || only == group; };
  const bool display = std::getenv("DISPLAY") != nullptr;

  if (wanted("tick")) {
    if (!Have("valgrind")) {
      NotMeasured(rows, "instructions per headless tick in flight", "no valgrind", "<= 300k");
    } else {
      double first = 0, worst = 0;
      for (int count : {0, 100, 1000}) {
        const double ir = InstructionsPerFrame("tick " + std::to_string(count));
        if (count == 0) first = ir;
        worst = std::max(worst, ir);
        rows.push_back({"instructions per headless tick in flight, course " + std::to_string(count),
                        Fmt("%.0fk", ir / 1000), "<= 300k", ir > 0 && ir <= 300e3});
      }
      const double growth = first > 0 ? 100.0 * (worst - first) / first : -1;
      rows.push_back({"tick growth from course 0 to the largest", Fmt("%.1f %%", growth), "<= 10 %",
                      growth >= 0 && growth <= 10});
    }
  }
  if (wanted("speed")) {
    for (int count : {0, 1000}) {
      const auto v = Probe("speed " + std::to_string(count));
      rows.push_back({"headless speed, 20 bot runs, course " + std::to_string(count),
                      v.size() < 2 ? "failed" : Fmt("%.0fx real time (%.0fx by the wall clock)", v[0], v[1]), ">= 300x",
                      v.size() >= 2 && v[0] >= 300});
    }
  }
  if (wanted("fps")) {
    if (!display) {
      NotMeasured(rows, "fps in flight 540x960", "no display", ">= 60 fps, <= 45k triangles");
    } else {
      const auto v = Probe("fps");
      if (v.size() < 4) {
        rows.push_back({"fps in flight 540x960 (median)", "failed", ">= 60 fps", false});
      } else {
        rows.push_back({"fps in flight 540x960 (median)", Fmt("%.1f fps", v[0]), ">= 60 fps", v[0] >= 60});
        rows.push_back({"triangles per frame in flight (median)", Fmt("%.0f", v[1]), "<= 45k", v[1] <= 45000});
        rows.push_back({"  bare draw of as many triangles, same window", Fmt("%.1f fps", v[2]), "reference", true, true});
        rows.push_back({"  draw calls per frame in flight", Fmt("%.1f", v[3]), "reference", true, true});
        if (v.size() >= 6)
          rows.push_back({"  processor time per frame in flight (median)",
                          Fmt("%.1f ms, %.1f ms of it on the game's thread", v[4], v[5]), "reference", true, true});
      }
    }
  }
  if (wanted("store")) {
    const auto play = Probe("store-play");
    rows.push_back({"worst store write, 100 levels of autoplay",
                    play.size() < 4 ? "failed"
                                    : Fmt("%.2f ms (%.0f folds in %.0f writes", play[0], play[1], play[2]) +
                                          Fmt(", %.0f preempted)", play[3]),
                    "<= 1 ms, no fold", play.size() >= 4 && play[0] <= 1 && play[1] == 0});
    for (int every : {500, 0}) {
      const auto v = Probe("store-writes " + std::to_string(every));
      rows.push_back({every ? "worst store write, 10,000 writes, reload every 500"
                            : "worst store write, 10,000 writes, no reload",
                      v.size() < 3 ? "failed" : Fmt("%.2f ms (%.0f folds, %.0f preempted)", v[0], v[1], v[2]),
                      every ? "<= 1 ms, no fold" : "no fold", v.size() >= 2 && (every == 0 || v[0] <= 1) && v[1] == 0});
    }
  }
  if (wanted("firstframe")) {
    if (!Have("valgrind")) {
      NotMeasured(rows, "first frame after start, instructions", "no valgrind", "<= 5M");
    } else {
      const double ir = InstructionsPerFrame("first-frame");
      rows.push_back({"first frame after start, instructions", Fmt("%.1fM", ir / 1e6), "<= 5M", ir > 0 && ir <= 5e6});
    }
    if (!display) {
      NotMeasured(rows, "window start to first frame", "no display", "<= 300 ms");
    } else {
      const auto v = Probe("window-start");
      rows.push_back({"window start to first frame", v.empty() ? "failed" : Fmt("%.0f ms", v[0]), "<= 300 ms",
                      !v.empty() && v[0] <= 300});
    }
  }
  if (wanted("reload")) {
    for (int count : {0, 1000}) {
      const auto v = Probe("reload " + std::to_string(count));
      const double goal = count == 0 ? 5 : 10;
      rows.push_back({"scene reload to first frame p95, course " + std::to_string(count),
                      v.size() < 2 ? "failed" : Fmt("%.2f ms (median %.2f)", v[0], v[1]), Fmt("<= %.0f ms", goal),
                      v.size() >= 2 && v[0] <= goal});
    }
  }
  if (wanted("rss")) {
    const auto v = Probe("rss");
    rows.push_back({"RSS growth over 1,000 back-to-back reloads", v.empty() ? "failed" : Fmt("%.0f KB", v[0]),
                    "<= 1024 KB", !v.empty() && v[0] <= 1024});
  }
  Print(rows, beforePath);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2 && !std::strcmp(argv[1], "--probe")) return RunProbe(argc, argv);
  std::string only, before;
  for (int i = 1; i < argc; i += 2) {
    if (i + 1 < argc && !std::strcmp(argv[i], "--only")) {
      only = argv[i + 1];
    } else if (i + 1 < argc && !std::strcmp(argv[i], "--before")) {
      before = argv[i + 1];
    } else {
      std::fprintf(stderr,
                   "usage: bench_goals [--only tick|speed|fps|store|firstframe|reload|rss] [--before TABLE]\n"
                   "  --before TABLE   a table printed by an earlier run, shown beside this one\n");
      return 2;
    }
  }
  return RunTable(only, before);
}
