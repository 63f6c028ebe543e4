#include "devtools/TransparencyCaptureToFile.h"

#include "engine/Input.h"
#include "engine/Log.h"
#include "game/ABTests.h"
#include "game/SavedKeys.h"
#include "render/ScreenCapture.h"

void TransparencyCaptureToFile::OnEnable() { count = SavedKeys::CountScreen.Read(); }

void TransparencyCaptureToFile::Update() {
  if (ABTests::DevToolsOn() && Input::GetKeyDown(KeyCode::C)) StartRoutine(capture());
}

Routine TransparencyCaptureToFile::capture() {
  co_await EndOfFrame();
  // A file left by another copy of the game (or a lost counter) is kept: the
  // number moves on past it.
  int n = count < 0 ? 0 : count;
  std::error_code ec;
  while (std::filesystem::exists(folder / ("capture_" + std::to_string(n) + ".png"), ec)) ++n;
  const std::string name = "capture_" + std::to_string(n) + ".png";
  const std::string path = (folder / name).string();
  std::string error;
  const bool written = writer ? writer(path, error) : ScreenCapture::CaptureTransparent(path, error);
  if (!written) {
    Log::Error("Capture '{}' not written: {}", path, error);
    co_return;
  }
  count = n + 1;
  SavedKeys::CountScreen.Write(count);
  Log::Error("SCREEN SAVE '{}'", name);
}
