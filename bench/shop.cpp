// The shop's drawing cost, as a plain run under a window (xvfb and llvmpipe
// on the build machines): frame time with the shop open (its turning preview
// drawn offscreen every frame, the pages over it) beside the menu alone, and
// the one-off cost of drawing every skin's picture at start.
//
//   bench_shop [--size WxH] [--frames N]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include "BenchGame.h"
#include "shop/ShopManager.h"
#include "shop/SkinPictures.h"

namespace {

struct Timing {
  double meanMs = 0, slowestMs = 0, p95Ms = 0, drawCalls = 0;
};

Timing Frames(Session& s, Window& window, int frames) {
  using Clock = std::chrono::steady_clock;
  std::vector<double> ms;
  long draws = 0;
  for (int i = 0; i < frames && window.PollEvents(); ++i) {
    const auto t0 = Clock::now();
    s.BeforeFrame(i);
    ImGuiSupport::NewFrame(static_cast<float>(bench::kFrame));
    s.loop.Tick(bench::kFrame);
    Renderer::RenderFrame();
    draws += Renderer::stats().drawCalls;
    Renderer::RunOverlays();
    ImGuiSupport::Render();
    Application::targetFrameRate = -1;
    window.SwapBuffers();
    s.loop.EndFrame();
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
  }
  Timing t;
  if (ms.empty()) return t;
  for (double v : ms) t.meanMs += v;
  t.meanMs /= static_cast<double>(ms.size());
  std::sort(ms.begin(), ms.end());
  t.slowestMs = ms.back();
  t.p95Ms = ms[static_cast<size_t>(static_cast<double>(ms.size() - 1) * 0.95)];
  t.drawCalls = static_cast<double>(draws) / static_cast<double>(ms.size());
  return t;
}

}  // namespace

int main(int argc, char** argv) {
  int width = 540, height = 960, frames = 300;
  for (int i = 1; i < argc; i += 2) {
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    if (value && !std::strcmp(argv[i], "--size") && std::sscanf(value, "%dx%d", &width, &height) == 2) continue;
    if (value && !std::strcmp(argv[i], "--frames") && std::sscanf(value, "%d", &frames) == 1) continue;
    std::fprintf(stderr, "usage: bench_shop [--size WxH] [--frames N]\n");
    return 2;
  }
  Log::SetQuiet(true);
  bench::ScratchFolder folder;
  AppOptions options;
  options.width = width;
  options.height = height;
  options.dataDir = folder.path();
  Session s;
  std::string error;
  int exitCode = 1;
  if (folder.path().empty() || !s.Init(options, error, exitCode)) {
    std::fprintf(stderr, "bench_shop: %s\n", error.c_str());
    return 1;
  }
  WindowOptions wo;
  wo.width = width;
  wo.height = height;
  wo.vsync = false;
  auto window = Window::Open(wo, error);
  if (!window || !Renderer::Init(error) || !ImGuiSupport::InitForWindow(window->nativeWindow(), window->glContext())) {
    std::fprintf(stderr, "bench_shop: %s\n", error.empty() ? "no window" : error.c_str());
    return 1;
  }
  // The scene was loaded before the renderer existed: load it again so the
  // shop's first frame draws the pictures, as the program's first scene does.
  SkinPictures::Clear();
  s.loop.LoadScene();
  const Timing menu = Frames(s, *window, frames);
  const double firstPictures = SkinPictures::lastMakeMilliseconds();

  ShopManager* shop = WorldGeneration::instance && WorldGeneration::instance->shopManager
                          ? WorldGeneration::instance->shopManager->GetComponent<ShopManager>()
                          : nullptr;
  if (!shop || !shop->skinManagerShop || !shop->pictureCamera) {
    std::fprintf(stderr, "bench_shop: the scene has no shop\n");
    return 1;
  }
  // The pictures again, a few times: their cost without the first uploads.
  double remake = 0;
  const int remakes = 5;
  for (int i = 0; i < remakes; ++i) {
    SkinPictures::Make(*shop->skinManagerShop, shop->rotationUpgrade, *shop->pictureCamera);
    remake += SkinPictures::lastMakeMilliseconds();
  }
  shop->OpenShopMenu();
  const Timing open = Frames(s, *window, frames);
  std::printf("shop open %dx%d: %.2f ms/frame mean (%.1f fps), %.2f ms p95, %.2f ms slowest, %.1f draw calls/frame "
              "over %d frames; the menu alone: %.2f ms/frame mean, %.1f draw calls/frame\n",
              window->drawableWidth(), window->drawableHeight(), open.meanMs, 1000.0 / open.meanMs, open.p95Ms,
              open.slowestMs, open.drawCalls, frames, menu.meanMs, menu.drawCalls);
  std::printf("skin pictures: %d of %dx%d px at start in %.1f ms (first draw, with uploads); %.1f ms mean of %d more\n",
              13 + 6, SkinPictures::kSize, SkinPictures::kSize, firstPictures, remake / remakes, remakes);
  ImGuiSupport::ShutdownWindow();
  Renderer::Shutdown();
  Services::Reset();
  return 0;
}
