#pragma once
// Command-line options of the glidefall program.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct AppOptions {
  bool headless = false;          ///< --headless: no window, fixed frames of 1/fps s
  int fps = 60;                   ///< --fps N: frames per second of a headless run (10..240)
  bool frameJitter = false;       ///< --frame-jitter: uneven headless frame times, drawn from the seed
  int frames = -1;                ///< --frames N: stop after N frames (-1 = until quit)
  std::optional<uint32_t> seed;   ///< --seed S: random seed for a repeatable run
  std::string dataDir;            ///< --data-dir DIR: where the saved progress lives
  int width = 540, height = 960;  ///< --size WxH: window size in pixels
  std::string screenshot;         ///< --screenshot FILE: PNG of the last frame
  int autoplay = 0;               ///< --autoplay N: a bot plays N runs
  int economy = 0;                ///< --economy N: a fresh player's progression table over levels 0..N-1 (headless)
  std::string cohort;             ///< --cohort NAME: the cohort name the publisher SDK reports
  std::string ads = "available";  ///< --ads available|none
  std::string rewarded = "complete";  ///< --rewarded complete|skip: what an untouched video overlay does
  std::string consent = "none";   ///< --consent apply|none: whether the consent rules apply to the player
  bool devTools = false;          ///< --dev (or --dev-tools): every developer tool of a test build enabled
  std::string scene = "game";     ///< --scene game|test|runner|characters
  std::string script;             ///< --script FILE: scripted pointer and key input (see app/InputScript.h)
  std::string shots;              ///< --shots DIR: a PNG of the window every few seconds of play
  std::string audioOut;           ///< --audio-out FILE: the mix of a headless run as a WAV file
  std::string record;             ///< --record FILE: write a replay of the session
  std::string replay;             ///< --replay FILE: play a replay again and check it (headless unless --window)
  bool window = false;            ///< --window: watch a replay in a window
  std::string icon;               ///< --icon FILE: render the character as the program's icon (PNG) and end
  std::optional<bool> ghost;      ///< --ghost on|off: the record ghost this session (none: the settings switch)
  bool help = false;
  bool version = false;           ///< --version: print the version and end
};

struct ParsedOptions {
  bool ok = true;
  AppOptions options;
  std::string error;  ///< what was wrong, for the message and exit code 2
  std::vector<std::string> warnings;  ///< accepted, but worth a word (an unknown cohort name)
};

[[nodiscard]] ParsedOptions ParseOptions(int argc, const char* const* argv);
/// The usage text printed by --help and after an error.
const char* UsageText();
/// "glidefall X.Y.Z", printed by --version.
const char* VersionText();
