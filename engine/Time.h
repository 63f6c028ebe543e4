#pragma once
// Game time, advanced once per frame by the frame loop.
//
// Scaled values follow `timeScale`; "unscaled" and "realtime" ones do not.
// The real frame time is capped at `maximumDeltaTime` (a third of a second)
// so a stall never turns into a burst of physics steps. During FixedUpdate,
// `deltaTime` reads the physics step length.
struct Time {
  static inline float timeScale = 1.0f;          ///< global time scale, >= 0
  static inline float fixedDeltaTime = 0.02f;    ///< physics step, scaled seconds
  static inline float maximumDeltaTime = 1.0f / 3.0f;
  static inline float deltaTime = 0.0f;          ///< scaled frame time (seconds)
  static inline float unscaledDeltaTime = 0.0f;  ///< real frame time after the cap
  static inline double time = 0.0;               ///< scaled seconds since start-up
  static inline double unscaledTime = 0.0;       ///< real seconds since start-up (capped frames)
  static inline double realtimeSinceStartup = 0.0;
  static inline double timeSinceLevelLoad = 0.0; ///< scaled seconds since the scene was loaded
  static inline double fixedTime = 0.0;          ///< scaled time of the last physics step
  /// After the frame's physics steps: how far (0..1) bodies are drawn from
  /// their pose before the last step towards their pose after it.
  static inline float fixedStepFraction = 0.0f;
  static inline int frameCount = 0;
  static inline bool inFixedTimeStep = false;

  /// Resets every clock (tests and start-up).
  static void Reset() {
    timeScale = 1.0f;
    fixedDeltaTime = 0.02f;
    deltaTime = unscaledDeltaTime = 0.0f;
    time = unscaledTime = realtimeSinceStartup = timeSinceLevelLoad = fixedTime = 0.0;
    fixedStepFraction = 0.0f;
    frameCount = 0;
    inFixedTimeStep = false;
  }
};

/// Application-wide settings.
struct Application {
  static inline int targetFrameRate = -1;  ///< frames per second the window loop aims for; -1 = display rate
};
