#pragma once
// Everything one run of the program sets up before the first frame: the saved
// progress store, the scene, the frame loop and the scene builder chosen by
// the options. Shared by the windowed and the headless runs.
#include <filesystem>
#include <memory>
#include <string>

#include "app/AppOptions.h"
#include "engine/FrameLoop.h"
#include "engine/Scene.h"

class PhysicsWorld;

class Session {
 public:
  Session();
  ~Session();

  /// Opens the store and loads the first scene. On failure `error` says why.
  [[nodiscard]] bool Init(const AppOptions& options, std::string& error);

  // Declared before the scene so it outlives every collider in it.
  std::unique_ptr<PhysicsWorld> physics;
  Scene scene;
  FrameLoop loop{scene};
  AppOptions options;
  /// The data folder (saved progress, analytics lines).
  std::filesystem::path dataFolder;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

/// The two ways to run; each returns the process exit code.
int RunHeadless(Session& session);
int RunWindowed(Session& session);
