#pragma once
// Shows `target` only while the state of play is `state` (the in-play hints
// should not show through the end panels). Checks once per frame and touches
// the target only when the answer changes.
#include "engine/Component.h"
#include "game/GameTypes.h"

class GameObject;

class StateVisibility : public Component {
 public:
  GameObject* target = nullptr;
  GameState state = GameState::Game;
  void Update() override;
};
