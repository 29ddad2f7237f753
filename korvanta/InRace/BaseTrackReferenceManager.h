#pragma once

#include <vector>

#include "engine/Objects/Component.h"
#include "engine/Objects/Ref.h"
#include "korvanta/Interface/IInit.h"

namespace Engine {
class AudioSource;
}

namespace Orvik {
class GameController;
}

namespace Korvanta {

class BaseSceneController;

// The base track scene's holder of references for whoever cannot link into the scene: its vehicle
// spawner, its ambient sounds (muted at the race end and in the pause) and its place marker. The
// first live instance to Init is the one others find.
class BaseTrackReferenceManager : public Engine::Component, public IInit {
public:
    // Designer-set.
    Engine::Ref<Orvik::GameController> gameController;
    std::vector<Engine::Ref<Engine::AudioSource>> audioSources;  // the place's ambient sounds
    Engine::Ref<Korvanta::BaseSceneController> baseSceneController;

    // The registered instance, or null when none is registered or it has been destroyed.
    static BaseTrackReferenceManager* Instance();

    // Registers this instance unless a live one is registered already.
    void Init() override;

    Orvik::GameController* GameController() const { return gameController.Get(); }
    const std::vector<Engine::Ref<Engine::AudioSource>>& AudioSources() const { return audioSources; }
    Korvanta::BaseSceneController* BaseSceneController() const { return baseSceneController.Get(); }
};

}  // namespace Korvanta
