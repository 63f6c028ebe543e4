// Windowed run: placeholder until the window layer lands.
#include <cstdio>

#include "app/Session.h"

int RunWindowed(Session&) {
  std::fprintf(stderr, "glidefall: this build has no window yet; use --headless\n");
  return 1;
}
