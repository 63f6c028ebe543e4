#pragma once
// Opens the game's window with its GL renderer and ImGui backends, the start
// shared by play and the icon run.
#include <memory>

#include "platform/Window.h"

// The window ready to draw, or null after printing why to standard error
// (the caller then exits with 1).
std::unique_ptr<Window> OpenGameWindow(const WindowOptions& wo);
