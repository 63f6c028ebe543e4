#pragma once
// The primary pointer (mouse or first touch), keys and the screen, sampled
// once at the start of each frame.
//
// Pointer positions are screen pixels with the origin at the bottom-left
// corner and y growing upwards.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/MathTypes.h"

enum class KeyCode : uint8_t {
  None = 0,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Space, Escape, Return, LeftArrow, RightArrow, UpArrow, DownArrow, F1, F12,
  Count
};

/// One fed event, as a replay keeps it.
struct InputEvent {
  enum class Kind : uint8_t { Down, Move, Up, KeyDown, KeyUp, Away, Back };
  Kind kind = Kind::Move;
  Vector2 pos{0, 0};
  KeyCode key = KeyCode::None;
};

class Input {
 public:
  // Queries for the current frame. Only button 0 (the primary pointer) exists.
  static bool GetMouseButtonDown(int button) { return button == 0 && down_; }
  static bool GetMouseButton(int button) { return button == 0 && held_ && !claimed_; }
  static bool GetMouseButtonUp(int button) { return button == 0 && up_; }
  static Vector2 mousePosition() { return position_; }
  static bool GetKeyDown(KeyCode k) { return keysDown_[static_cast<size_t>(k)]; }
  static bool GetKey(KeyCode k) { return keysHeld_[static_cast<size_t>(k)]; }
  static int touchCount() { return held_ || up_ ? 1 : 0; }

  // Feeding, by the window loop or a scripted source. Events between two
  // frames accumulate: a press and release inside one frame report both.
  static void BeginFrame();
  static void PointerDown(Vector2 pos);
  static void PointerMove(Vector2 pos) {
    if (!Accept({InputEvent::Kind::Move, pos})) return;
    position_ = pos;
  }
  static void PointerUp(Vector2 pos);
  static void KeyDown(KeyCode k);
  static void KeyUp(KeyCode k) {
    if (!Accept({InputEvent::Kind::KeyUp, {0, 0}, k})) return;
    keysHeld_[static_cast<size_t>(k)] = false;
  }
  /// The press under way is not the player's to play with (the tap that woke
  /// the game): it reads as released now, and its lift is never reported.
  static void ForgetPress() { down_ = held_ = up_ = pendingDown_ = false; }
  /// Forgets everything (tests, scene start-up).
  static void Reset();

  // An overlay (the developer menu's window) over the game takes a press
  // that begins on it: the game sees neither that press nor its release, so
  // a slider drag never steers the glider. Called after BeginFrame, in the
  // same frame.
  static void ClaimPointer();
  /// The keys that went down this frame went to the overlay (a text field).
  static void ClaimKeys() { keysDown_.fill(false); }
  /// The raw pointer, claimed or not (the overlay reads it).
  static bool pointerHeldRaw() { return held_; }

  /// While set, every fed event is appended here as well (a replay being recorded).
  static inline std::vector<InputEvent>* journal = nullptr;
  /// While false, fed events are dropped (a replay plays: the window's own
  /// pointer and keys must not play along).
  static inline bool feedOpen = true;
  /// Whether a fed event goes through; notes it in the journal.
  static bool Accept(const InputEvent& e) {
    if (!feedOpen) return false;
    if (journal) journal->push_back(e);
    return true;
  }

 private:
  static inline bool down_ = false, held_ = false, up_ = false;
  static inline bool pendingDown_ = false, pendingUp_ = false;
  static inline bool claimed_ = false;  // the press under way belongs to an overlay
  static inline Vector2 position_{0, 0};
  static inline std::array<bool, static_cast<size_t>(KeyCode::Count)> keysDown_{}, keysHeld_{}, pendingKeys_{};
};

/// The game's screen in pixels. The game is framed for portrait: a window
/// wider than a 4:3 tablet held upright (a desktop window, a phone on its
/// side) shows the game in a centred column of that shape with bars beside
/// it, so the course never shrinks to a strip and the interface keeps its
/// layout. `width` and `height` are the column's; pointer positions are
/// relative to its left edge.
struct Screen {
  static inline int width = 540;
  static inline int height = 960;
  static inline float dpi = 160.0f;
  /// The whole window's width in pixels, and the column's left edge in it.
  static inline int windowWidth = 540;
  static inline int offsetX = 0;
  /// Widest shape the game is shown in: width over height.
  static constexpr float kWidestAspect = 0.75f;

  /// Fits the game's column into a window of `w` x `h` pixels.
  static void SetWindowSize(int w, int h) {
    w = w > 1 ? w : 1;
    h = h > 1 ? h : 1;
    const int widest = static_cast<int>(static_cast<float>(h) * kWidestAspect + 0.5f);
    windowWidth = w;
    width = w < widest ? w : (widest > 1 ? widest : 1);
    height = h;
    offsetX = (w - width) / 2;
  }
};
