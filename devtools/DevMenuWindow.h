#pragma once
// Draws the developer menu as a Dear ImGui window over the game and feeds the
// controls back to it (a changed slider calls its handler). Drawn as a
// renderer overlay, so only runs with a window.
class DevMenu;

void DrawDevMenuWindow(DevMenu& menu);
