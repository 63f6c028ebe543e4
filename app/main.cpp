// glidefall: the game in a window, or headless for tests and the autoplay bot.
#include <cstdio>
#include <memory>
#include <string>

#include "app/AppOptions.h"
#include "app/Session.h"
#include "engine/Log.h"
#include "platform/MainLoop.h"

int main(int argc, char** argv) {
  const ParsedOptions parsed = ParseOptions(argc, argv);
  if (!parsed.ok) {
    std::fprintf(stderr, "glidefall: %s\n%s", parsed.error.c_str(), UsageText());
    return 2;
  }
  for (const std::string& w : parsed.warnings) std::fprintf(stderr, "glidefall: warning: %s\n", w.c_str());
  if (parsed.options.help) {
    std::fputs(UsageText(), stdout);
    return 0;
  }
  if (parsed.options.version) {
    std::fputs(VersionText(), stdout);
    return 0;
  }
  Log::UseStandardError();
  // In the browser the page runs the frames after main() has handed control
  // back, so there the session is never freed.
  auto owned = std::make_unique<Session>();
  Session& session = MainLoop::PacedByHost() ? *owned.release() : *owned;
  std::string error;
  int exitCode = 1;
  if (!session.Init(parsed.options, error, exitCode)) {
    std::fprintf(stderr, "glidefall: %s\n", error.c_str());
    return exitCode;
  }
  if (!parsed.options.icon.empty()) return RunIcon(session);
  return session.options.headless ? RunHeadless(session) : RunWindowed(session);
}
