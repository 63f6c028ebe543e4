#pragma once
// The interface part of the renderer test scene: a rounded panel in the
// game's look with a caption, a button that counts its presses, a slider
// whose value shows beside it and a half-filled gauge, plus the scene's
// event system.
class Scene;

void BuildTestSceneUi(Scene& scene);
