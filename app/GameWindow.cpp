/*
 * Brings up the window, then the renderer, then the ImGui backends, and gives null after printing
 * the reason when a step fails.
 */
#include "app/GameWindow.h"

#include <cstdio>
#include <string>

#include "platform/ImGuiSupport.h"
#include "render/Renderer.h"

std::unique_ptr<Window> OpenGameWindow(const WindowOptions& wo) {
  std::string error;
  std::unique_ptr<Window> window = Window::Open(wo, error);
  if (!window) {
    std::fprintf(stderr, "glidefall: %s\n", error.c_str());
    return nullptr;
  }
  if (!Renderer::Init(error)) {
    std::fprintf(stderr, "glidefall: renderer: %s\n", error.c_str());
    return nullptr;
  }
  if (!ImGuiSupport::InitForWindow(window->nativeWindow(), window->glContext())) {
    // The renderer goes down first, while the window still exists; the window closes on return.
    Renderer::Shutdown();
    std::fprintf(stderr, "glidefall: cannot start the ImGui backends\n");
    return nullptr;
  }
  return window;
}
