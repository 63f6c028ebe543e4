#pragma once
// A small scene that shows every part of the renderer at once, for checking
// the look and the frame rate (`glidefall --scene test`): flat-shaded noisy
// ground under a sky gradient and fog, an image pass on the camera, a coloured block with a world label
// and sparkles, a glass pane, a flyer circling with a trail, camera and sun.
class Scene;

void BuildTestScene(Scene& scene);
