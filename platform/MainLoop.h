#pragma once
// Runs the windowed game's frames: a plain loop on the desktop; in the
// browser, one frame per animation frame handed back to the page in between
// (a page must never block). `frame` returns false when the run is over, then
// `end` runs once.
#include <functional>

namespace MainLoop {
void Run(std::function<bool()> frame, std::function<void()> end);
/// True where frames are paced by the page (the browser), not by the program.
bool PacedByHost();
}  // namespace MainLoop
