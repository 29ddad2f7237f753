#pragma once

namespace Engine {
class AudioListener;
class SceneObject;
}  // namespace Engine

namespace Orvik {

// Sound queries of the demo scenes. There is one view, so one listener and no split-screen sound.
class SoundHelper {
public:
    SoundHelper() = delete;

    static bool SoundSupportSplitScreen() { return false; }
    // Sounds follow the engine's time scale as they are; nothing to change.
    static void ChangeSoundTimeScale(float timeScale) { (void)timeScale; }
    // Gives `go` an audio listener when it has none and returns it; returns none when it has one.
    static Engine::AudioListener* TryAddAudioListiner(Engine::SceneObject* go);
};

}  // namespace Orvik
