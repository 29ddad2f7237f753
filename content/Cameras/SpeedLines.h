#pragma once

namespace Engine {
class SceneObject;
}

namespace Content {

// The speed lines of the race camera: streaks of light rushing past the camera, shown while the
// car's nitro burns (a speed-line controller on `camera` switches them).
void AddSpeedLines(Engine::SceneObject& camera);

}  // namespace Content
