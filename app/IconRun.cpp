// Icon run: the game scene is set up as for play, then everything but the
// character is switched off and a camera in front of it renders a cut-out
// picture. The desktop entry's icon is made this way at build time, so it
// always shows the character as the game draws it.
#include <cstdio>
#include <string>

#include "app/GameWindow.h"
#include "app/Session.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "platform/ImGuiSupport.h"
#include "platform/Window.h"
#include "render/Camera.h"
#include "render/Light.h"
#include "render/Renderer.h"
#include "render/ScreenCapture.h"

namespace {

constexpr int kIconSize = 256;
// A few frames so every object has started and sits where play begins.
constexpr int kSettleFrames = 5;

// Leaves on only the character, the camera and the lights.
void KeepOnlyTheCharacter(Scene& scene, const Transform* character) {
  for (Component* c : scene.FindObjectsOfType<Component>()) {
    if (c->transform()->IsChildOf(character)) continue;
    if (dynamic_cast<Camera*>(c) || dynamic_cast<Light*>(c)) continue;
    c->SetEnabled(false);
  }
}

}  // namespace

int RunIcon(Session& s) {
  WindowOptions wo;
  wo.width = wo.height = kIconSize;
  wo.resizable = false;
  std::unique_ptr<Window> window = OpenGameWindow(wo);
  if (!window) return 1;
  for (int frame = 0; frame < kSettleFrames; ++frame) {
    window->PollEvents();
    s.BeforeFrame(frame);
    ImGuiSupport::NewFrame(1.0f / 60.0f);
    s.loop.Tick(1.0 / 60.0);
    Renderer::RenderFrame();
    ImGuiSupport::Render();
    window->SwapBuffers();
    s.loop.EndFrame();
  }
  int code = 0;
  GameObject* character = s.scene.Find("Player");
  if (!character || !Camera::main) {
    std::fprintf(stderr, "glidefall: icon: the scene has no character or no camera\n");
    code = 1;
  } else {
    KeepOnlyTheCharacter(s.scene, &character->transform);
    // Three-quarter view from the front, a little above, wings open; near
    // enough that the character fills most of the square, as launcher icons do.
    const Transform& body = character->transform;
    const Vector3 centre = body.position();
    const Vector3 eye = centre + (body.forward() * 9.0f + body.right() * 4.0f + Vector3(0, 5.0f, 0)) * 0.5f;
    Camera::main->transform()->SetPosition(eye);
    Camera::main->transform()->LookAt(centre);
    Camera::main->fieldOfView = 45.0f;
    if (Transform* wings = body.childCount() > 1 ? body.GetChild(1) : nullptr) wings->SetLocalScale(Vector3(1, 1, 1));
    std::string error;
    if (!ScreenCapture::CaptureTransparent(s.options.icon, error, kIconSize, kIconSize)) {
      std::fprintf(stderr, "glidefall: icon: %s\n", error.c_str());
      code = 1;
    } else {
      Log::Info("Icon written to {}", s.options.icon);
    }
  }
  ImGuiSupport::ShutdownWindow();
  Renderer::Shutdown();
  return code;
}
