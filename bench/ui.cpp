// The interface's per-frame cost: a menu-sized tree (about 250 widgets: a
// card row in a layout group, a scroll view of 120 buttons, texts, a slider)
// laid out and hit-tested, and the heap allocations of a steady frame.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/FrameLoop.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/EventSystem.h"
#include "ui/Image.h"
#include "ui/LayoutGroup.h"
#include "ui/RectMask.h"
#include "ui/RectTransform.h"
#include "ui/ScrollRect.h"
#include "ui/Slider.h"
#include "ui/Text.h"
#include "ui/UiFactory.h"

namespace {
// Counts calls of the replaced operator new below, from any thread and from program start, so
// readers take differences. The constructor is constexpr, which makes the counter ready before any
// static initialiser allocates.
std::atomic<long> gAllocs{0};
}

// Replaces the global allocator for the whole program. The default array form forwards here, so
// arrays count too. A request for 0 bytes asks malloc for 1, because malloc(0) may return null and
// would then be reported as bad_alloc.
void* operator new(size_t n) {
  ++gAllocs;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
// GCC does not see that the operator new above allocates with malloc.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

struct MenuScene {
  // Declared before loop, whose initialiser takes it, so the scene is built first and destroyed
  // last.
  Scene scene;
  FrameLoop loop{scene};
  Canvas* canvas = nullptr;
  EventSystem* events = nullptr;

  MenuScene() {
    // Clock, input and screen size are global, so they are set again here for a menu that follows
    // an earlier benchmark.
    Time::Reset();
    Input::Reset();
    Screen::width = 1080;
    Screen::height = 2400;
    Scene::CreationScope scope(scene);
    events = UiFactory::MakeEventSystem(scene);
    canvas = UiFactory::MakeCanvas(scene, "Menu");
    Transform* root = &canvas->gameObject()->transform;
    UiFactory::Label(root, "Level", "LEVEL 12", 80, {0.5f, 1}, {600, 120}, {0, -120});
    RectTransform* row = UiFactory::Box(root, "Carts", {0.5f, 0}, {1000, 300}, {0, 200});
    auto* group = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    group->spacing = 20;
    group->childAlignment = TextAnchor::MiddleCenter;
    for (int i = 0; i < 4; ++i) UiFactory::TextButton(&row->gameObject()->transform, "Cart", "LEVEL 3", {0.5f, 0.5f}, {230, 230}, {0, 0});
    Image* view = UiFactory::Panel(root, "Shop", {0.5f, 0.5f}, {900, 1200}, {0, 0});
    view->gameObject()->AddComponent<RectMask>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    RectTransform* content = UiFactory::Box(&view->gameObject()->transform, "Content", {0.5f, 1}, {900, 120 * 110.0f});
    content->pivot = {0.5f, 1};
    scroll->content = content;
    // Buttons 100 tall sit 110 apart. The last is at -60 - 110 * 119 = -13150, half a button above
    // the bottom of the 13200 tall content.
    for (int i = 0; i < 120; ++i)
      UiFactory::TextButton(&content->gameObject()->transform, "Skin", "SKIN", {0.5f, 1}, {800, 100}, {0, -60 - 110.0f * i});
    UiFactory::MakeSlider(root, "Volume", {0.5f, 0}, {600, 40}, {0, 600});
  }
  void Frame() {
    Input::BeginFrame();
    loop.RunFrame(1.0 / 60.0);
  }
};

void BM_UiLayout(benchmark::State& state) {
  MenuScene m;
  // The first frame runs outside the timed loop, so its one-off work does not count.
  m.Frame();
  for (auto _ : state) {
    m.canvas->Layout();
    benchmark::DoNotOptimize(m.canvas->items().data());
  }
  state.counters["items"] = static_cast<double>(m.canvas->items().size());
}
BENCHMARK(BM_UiLayout);

void BM_UiRaycast(benchmark::State& state) {
  MenuScene m;
  m.Frame();
  float x = 0;
  for (auto _ : state) {
    // Steps across the 1080 wide screen from 0 to 1110, the first value past the edge, then starts
    // again.
    x = x > 1080 ? 0 : x + 37;
    benchmark::DoNotOptimize(m.events->Raycast({x, 1200}));
  }
}
BENCHMARK(BM_UiRaycast);

// A whole frame with the pointer held and dragging the scroll view; the
// allocation counter should read 0 once the frame is steady.
void BM_UiFrameWhileDragging(benchmark::State& state) {
  MenuScene m;
  Input::PointerDown({540, 1300});
  m.Frame();
  float y = 1300;
  // Thirty moving frames let the drag settle before the allocation count is read.
  for (int i = 0; i < 30; ++i) {
    Input::PointerMove({540, y += 2});
    m.Frame();
  }
  const long before = gAllocs.load();
  long frames = 0;
  for (auto _ : state) {
    // Climbs by 2 up to 1502, then jumps back to 1300, so the pointer moves in every frame.
    y = y > 1500 ? 1300 : y + 2;
    Input::PointerMove({540, y});
    m.Frame();
    ++frames;
  }
  state.counters["allocs/frame"] = static_cast<double>(gAllocs.load() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_UiFrameWhileDragging);

}  // namespace

BENCHMARK_MAIN();
