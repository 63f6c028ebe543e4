#pragma once
// The character scenes of their own: the ground runner with its bots
// (`glidefall --scene runner`) and the showcase of every character kind and
// clip side by side (`glidefall --scene characters`).
class Scene;

void BuildRunnerScene(Scene& scene);
void BuildCharactersScene(Scene& scene);
