#pragma once
// The drawable components that are shown right now, kept by the components
// themselves (added in OnEnable, removed in OnDisable and OnDestroy), so the
// renderer never searches the scene. Lists keep registration order.
#include <algorithm>
#include <vector>

class MeshRenderer;
class TrailRenderer;
class ParticleSystem;
class TextLabel;
class Camera;
class Light;
class LabelKeepOut;

struct RenderRegistry {
  static inline std::vector<MeshRenderer*> meshRenderers;
  static inline std::vector<TrailRenderer*> trails;
  static inline std::vector<ParticleSystem*> particleSystems;
  static inline std::vector<TextLabel*> labels;
  static inline std::vector<Camera*> cameras;
  static inline std::vector<Light*> lights;
  static inline std::vector<LabelKeepOut*> labelKeepOuts;

  template <class T>
  static void Add(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
  }
  template <class T>
  static void Remove(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
  }
  /// The same for a component that keeps whether it is listed in `listed`:
  /// neither searches the list when the answer is known (a scene load adds
  /// and removes hundreds of renderers, each removed twice: switched off,
  /// then destroyed).
  template <class T>
  static void Add(std::vector<T*>& list, T* item, bool& listed) {
    if (listed) return;
    list.push_back(item);
    listed = true;
  }
  template <class T>
  static void Remove(std::vector<T*>& list, T* item, bool& listed) {
    if (!listed) return;
    Remove(list, item);
    listed = false;
  }
};
