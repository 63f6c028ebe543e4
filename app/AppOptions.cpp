/*
 * Turns the command line into a ParsedOptions and supplies the help and version texts. Parsing has
 * two stages: a loop reads the arguments from left to right and checks each value on its own, then
 * the checks on combinations run once everything has been read, so an option's place on the line
 * does not matter to them. The first problem ends parsing with ok false and a message, while an
 * unknown cohort name only adds a warning. A replay has its own branch, which returns before the
 * checks for ordinary runs.
 */
#include "app/AppOptions.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string_view>

#include "game/GameTypes.h"

namespace {

// Reads s as a decimal whole number from lo to hi, both ends included. out is written only on
// success, so a caller never sees a half-read or out-of-range number.
bool ParseInt(std::string_view s, long long lo, long long hi, long long& out) {
  long long v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The parse must end exactly at the end of the text: "60fps" yields 60 but stops at the "f" and
  // is refused. Empty text, a leading space or plus sign, and a number too large for long long all
  // come back as an error in ec.
  if (ec != std::errc() || p != s.data() + s.size() || v < lo || v > hi) return false;
  out = v;
  return true;
}

}  // namespace

const char* UsageText() {
  // The ranges and defaults here are plain text, not derived from the code. A changed limit in
  // ParseOptions or a changed default in AppOptions has to be repeated here by hand.
  return "usage: glidefall [options]\n"
         "  --headless            run with no window (fixed frames, 1/60 s unless --fps)\n"
         "  --fps N               frames per second of a headless run, 10..240 (default 60)\n"
         "  --frame-jitter        headless frames of uneven length (0.5 to 1.5 frames, from the seed)\n"
         "  --frames N            stop after N frames\n"
         "  --seed S              random seed (0..4294967295)\n"
         "  --data-dir DIR        folder of the saved progress (default $XDG_DATA_HOME/glidefall)\n"
         "  --size WxH            window size in pixels (default 540x960; a window wider than\n"
         "                        3:4 shows the game in a portrait column with bars beside it)\n"
         "  --screenshot FILE     write a PNG of the last frame\n"
         "  --autoplay N          a bot plays N runs and prints one JSON line per run\n"
         "  --economy N           the bot plays a fresh player (memory store) through levels 0..N-1\n"
         "                        headless and prints the progression table (cohort from --cohort)\n"
         "  --cohort NAME         cohort name reported by the publisher services\n"
         "  --ads available|none  whether videos and interstitials are available\n"
         "  --rewarded complete|skip  what an untouched rewarded video does\n"
         "  --consent apply|none  whether the consent rules apply (shows the privacy button)\n"
         "  --dev                 a test build: every developer tool (developer menu and its hidden\n"
         "                        spot, cohort test panel, developer keys);\n"
         "                        --dev-tools is the same switch\n"
         "  --scene game|test|runner|characters\n"
         "                        the game, the renderer test scene, the ground runner with\n"
         "                        its bots, or the showcase of the characters and their clips\n"
         "  --script FILE         scripted input: lines 'FRAME down|move|up X Y' (pixels, y up), 'FRAME key K'\n"
         "                        and 'FRAME away|back' (the game leaves the front and comes back)\n"
         "  --shots DIR           write a PNG of the window every 4 s of play into DIR\n"
         "  --audio-out FILE.wav  write what the mixer plays in a headless run to a WAV file\n"
         "  --record FILE         write a replay of the session (options, progress at the start, input,\n"
         "                        frame steps, how each run ended)\n"
         "  --replay FILE         play a replay again headless from its own progress and check it:\n"
         "                        exit 0 when it ends as recorded, 1 naming the first frame that\n"
         "                        differs, 2 for a file that cannot be played\n"
         "  --window              with --replay: watch it in a window\n"
         "  --ghost on|off        the record ghost this session (default: the settings switch, on)\n"
         "  --icon FILE           render the character as a 256x256 PNG icon and end\n"
         "  --version             print the version\n"
         "  --help                this text\n";
}

#ifndef GLIDEFALL_VERSION
// Used when the build defines no version. A build that does must define a string literal, since
// VersionText joins it to its neighbours at compile time.
#define GLIDEFALL_VERSION "0.0.0"
#endif

const char* VersionText() { return "glidefall " GLIDEFALL_VERSION "\n"; }

ParsedOptions ParseOptions(int argc, const char* const* argv) {
  ParsedOptions r;
  AppOptions& o = r.options;
  // Marks the result as failed and returns a copy of it, so a call site can stop parsing with a
  // single return statement. Options and warnings gathered before the error stay in that copy.
  auto fail = [&](std::string msg) {
    r.ok = false;
    r.error = std::move(msg);
    return r;
  };
  // Needed because fps already holds 60 by default: without it, "--fps 60" could not be told from
  // no --fps at all in the checks after the loop.
  bool fpsGiven = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    // Takes the next argument as the current option's value and moves i past it, so the loop does
    // not read it again as an option. It takes that argument whatever it looks like, even with
    // leading dashes, and returns false only at the end of the line.
    auto value = [&](std::string_view& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string_view v;
    long long n = 0;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--fps") {
      if (!value(v) || !ParseInt(v, 10, 240, n)) return fail("--fps needs a whole number of frames per second from 10 to 240");
      o.fps = static_cast<int>(n);
      fpsGiven = true;
    } else if (a == "--frame-jitter") {
      o.frameJitter = true;
    } else if (a == "--help" || a == "-h") {
      // Only sets the flag; the remaining arguments are still parsed and checked.
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--shots") {
      if (!value(v) || v.empty()) return fail("--shots needs a folder");
      o.shots = std::string(v);
    } else if (a == "--audio-out") {
      if (!value(v) || v.empty()) return fail("--audio-out needs a file name");
      o.audioOut = std::string(v);
    } else if (a == "--record") {
      if (!value(v) || v.empty()) return fail("--record needs a file name");
      o.record = std::string(v);
    } else if (a == "--replay") {
      if (!value(v) || v.empty()) return fail("--replay needs a file name");
      o.replay = std::string(v);
    } else if (a == "--ghost") {
      if (!value(v) || (v != "on" && v != "off")) return fail("--ghost takes on or off");
      // The test above leaves just "on" or "off", so anything but "on" means off here. Without the
      // option, ghost stays empty, which is a third state distinct from false.
      o.ghost = v == "on";
    } else if (a == "--window") {
      o.window = true;
    } else if (a == "--icon") {
      if (!value(v) || v.empty()) return fail("--icon needs a file name");
      o.icon = std::string(v);
    } else if (a == "--frames") {
      // Zero is a valid count here, so the default of -1 is what marks the option as not given.
      if (!value(v) || !ParseInt(v, 0, 1000000000, n)) return fail("--frames needs a whole number from 0 to 1000000000");
      o.frames = static_cast<int>(n);
    } else if (a == "--seed") {
      if (!value(v) || !ParseInt(v, 0, 4294967295LL, n)) return fail("--seed needs a whole number from 0 to 4294967295");
      // The upper limit is the largest uint32_t, so the cast loses nothing. The seed is optional,
      // so "--seed 0" still counts as given.
      o.seed = static_cast<uint32_t>(n);
    } else if (a == "--data-dir") {
      if (!value(v) || v.empty()) return fail("--data-dir needs a folder");
      o.dataDir = std::string(v);
    } else if (a == "--size") {
      long long w = 0, h = 0;
      // A missing value is treated like a value with no "x". For "540x960" x is 3, giving "540"
      // and "960". A second "x" would stay in the height part and be refused by ParseInt, as would
      // an empty side.
      const size_t x = value(v) ? v.find('x') : std::string_view::npos;
      if (x == std::string_view::npos || !ParseInt(v.substr(0, x), 64, 8192, w) || !ParseInt(v.substr(x + 1), 64, 8192, h))
        return fail("--size needs WIDTHxHEIGHT, each from 64 to 8192, e.g. 540x960");
      o.width = static_cast<int>(w);
      o.height = static_cast<int>(h);
    } else if (a == "--screenshot") {
      if (!value(v) || v.empty()) return fail("--screenshot needs a file name");
      o.screenshot = std::string(v);
    } else if (a == "--autoplay") {
      if (!value(v) || !ParseInt(v, 1, 1000000, n)) return fail("--autoplay needs a number of runs from 1 to 1000000");
      o.autoplay = static_cast<int>(n);
    } else if (a == "--economy") {
      if (!value(v) || !ParseInt(v, 1, 100000, n)) return fail("--economy needs a number of levels from 1 to 100000");
      o.economy = static_cast<int>(n);
      // Set here so that the checks after the loop treat an economy run as headless even if
      // --headless was not typed.
      o.headless = true;
      // Up to forty attempts a level; a level the bot cannot pass ends the table there.
      o.autoplay = static_cast<int>(std::min<long long>(1000000, n * 40));
    } else if (a == "--cohort") {
      if (!value(v)) return fail("--cohort needs a cohort name");
      o.cohort = std::string(v);
      // The services report names the game may not know; it then plays the saved cohort.
      Cahort known;
      // An unknown name is kept and only warned about, so ok stays true.
      if (o.cohort != "Control 1" && !CahortFromName(o.cohort.c_str(), known))
        r.warnings.push_back("--cohort '" + o.cohort +
                             "' is not a cohort this game knows; the services report it as given and the saved "
                             "cohort is played");
    } else if (a == "--ads") {
      if (!value(v) || (v != "available" && v != "none")) return fail("--ads takes available or none");
      o.ads = std::string(v);
    } else if (a == "--rewarded") {
      if (!value(v) || (v != "complete" && v != "skip")) return fail("--rewarded takes complete or skip");
      o.rewarded = std::string(v);
    } else if (a == "--consent") {
      if (!value(v) || (v != "apply" && v != "none")) return fail("--consent takes apply or none");
      o.consent = std::string(v);
    } else if (a == "--dev" || a == "--dev-tools") {
      o.devTools = true;
    } else if (a == "--script") {
      if (!value(v) || v.empty()) return fail("--script needs a file name");
      o.script = std::string(v);
    } else if (a == "--scene") {
      if (!value(v) || (v != "game" && v != "test" && v != "runner" && v != "characters"))
        return fail("--scene takes game, test, runner or characters");
      o.scene = std::string(v);
    } else {
      return fail("unknown option '" + std::string(a) + "'");
    }
  }
  // Runs before the headless and frame checks below, which a replay would trip over: it needs no
  // --frames, for instance.
  if (!o.replay.empty()) {
    // A replay brings its own options, input and frames.
    if (!o.record.empty() || o.autoplay > 0 || !o.script.empty() || o.economy > 0 || o.frames >= 0 || o.seed ||
        !o.dataDir.empty() || !o.cohort.empty() || o.headless || fpsGiven || o.frameJitter || !o.icon.empty())
      return fail("--replay plays the options, input and frames it recorded; add only --window, --screenshot or --shots");
    if (!o.screenshot.empty() && !o.window) return fail("--screenshot of a replay needs --window");
    // Set last, because the check above reads headless as a sign that the user asked for it.
    o.headless = !o.window;
    return r;
  }
  // Replays have already returned, so --window has nothing to show from here on.
  if (o.window) return fail("--window watches a replay; add --replay FILE");
  if (!o.record.empty() && (o.economy > 0 || !o.icon.empty()))
    return fail("--record records a session of play, not --economy or --icon");
  // Covers both no --frames (-1) and "--frames 0", neither of which has a last frame to save.
  if (!o.screenshot.empty() && o.frames <= 0)
    return fail("--screenshot needs --frames N (1 or more): the picture is of the last frame");
  if (o.headless && !o.screenshot.empty()) return fail("--screenshot needs a window; drop --headless (use xvfb-run on a machine with no display)");
  if (o.headless && !o.shots.empty()) return fail("--shots needs a window; drop --headless (use xvfb-run on a machine with no display)");
  if (o.headless && !o.icon.empty()) return fail("--icon needs a window; drop --headless (use xvfb-run on a machine with no display)");
  if (!o.headless && !o.audioOut.empty())
    return fail("--audio-out records a headless run; add --headless (a window plays the sound aloud)");
  if (!o.headless && (fpsGiven || o.frameJitter))
    return fail("--fps and --frame-jitter set the frames of a headless run; add --headless (a window runs at the display's rate)");
  // With no window to close, a headless run needs a set end. "--economy 1" passes because it has
  // already set autoplay to 40.
  if (o.headless && o.frames < 0 && o.autoplay == 0) return fail("--headless needs --frames N or --autoplay N");
  return r;
}
