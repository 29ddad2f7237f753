#pragma once

#include "engine/Objects/Component.h"

namespace Engine {

// The ears of the scene, usually on the camera. Sources are heard from the most recently enabled
// listener; with none, from the world origin facing +z.
class AudioListener : public Component {
public:
    // Master volume of everything heard (the game's sound switch), linear 0..1.
    static float Volume();
    static void SetVolume(float volume);  // NaN reads as 0, values are clamped to 0..1
    // The listener sources are heard from, or null.
    static AudioListener* Current();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
