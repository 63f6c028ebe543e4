#pragma once
// The record ghost: a translucent copy of the character that flies the
// record flight again in step with the current run. Every physics step from
// the take-off the ghost is where the record flight was that many steps after
// its own take-off (read between steps by the same share of a step the
// character is drawn at), so the two race from the same start at any frame
// rate; past the record flight's end it stays there, at the record marker.
//
// The same component records the current flight, step by step, and when the
// run sets a new distance record (WorldGeneration::SetRecord) saves it as the
// next ghost's path (game/GhostPathFile.h) in the data folder.
//
// A missing or damaged path file means no ghost and one log line. The
// settings switch ("s_ghost", 0 on, the default) and the --ghost option
// switch the ghost; recording goes on either way, so a record set with the
// ghost off still has its ghost when it is switched on.
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "game/GhostPath.h"
#include "render/Mesh.h"

class ControllerFly;
class GameObject;
class MeshRenderer;
class SkinsManager;

class RecordGhost : public Component {
 public:
  /// The translucent copy (hidden until the take-off, and without a path).
  GameObject* ghost = nullptr;
  /// Its body and wing renderers, dressed at the take-off as the character is.
  MeshRenderer* bodyRenderer = nullptr;
  MeshRenderer* wingRenderer = nullptr;
  /// The meshes of every body and wing skin, by id.
  std::vector<MeshPtr> bodyMeshes, wingMeshes;
  /// The character's skins (what it wears at the take-off).
  SkinsManager* skins = nullptr;
  /// The flight controller; set at the first frame.
  ControllerFly* controller = nullptr;

  /// The path file of the data folder; empty: no path is read or kept (a
  /// progress kept in memory only, and tests that do not ask for one).
  static inline std::filesystem::path pathFile;
  /// --ghost on|off for this session; none: the settings switch decides. The
  /// switch, once touched, decides again.
  static inline std::optional<bool> option;
  /// The live ghost, or null.
  static inline RecordGhost* instance = nullptr;

  /// Poses reserved at the first frame: a minute of flight with a long
  /// slow-motion take-off, so recording does not allocate in play.
  static constexpr size_t kReservedPoses = 8192;

  /// Whether the ghost is switched on (option, else the saved switch).
  static bool Enabled();

  void Awake() override;
  /// Reads the record path (from the third level on) and reserves the recording.
  void Start() override;
  /// One pose of the flight recorded and one step counted, from the take-off on.
  void FixedUpdate() override;
  /// Shows the ghost from the take-off and puts it where the record flight was.
  void LateUpdate() override;
  void OnDestroy() override;

  /// The run just set a new record of raw `distance`: its flight so far, with
  /// the character's pose now as its rest, becomes the saved path.
  void SaveFlight(float distance);

  /// The record path read at the first frame (empty poses: no ghost this load).
  const GhostPath& path() const { return path_; }
  /// The current flight's recorded poses.
  const std::vector<GhostPose>& flight() const { return flight_; }
  /// Physics steps since the current run's take-off.
  int stepsSinceTakeOff() const { return steps_; }

 private:
  void LoadPath();
  void Dress();
  GhostPose CharacterPose() const;
  GhostPath path_;
  std::vector<GhostPose> flight_;
  int steps_ = 0;
  bool recording_ = false;
  bool flying_ = false;  // the ghost is out this load
};
