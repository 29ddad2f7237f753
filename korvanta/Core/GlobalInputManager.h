#pragma once

#include <memory>

#include "engine/Objects/Component.h"

namespace Korvanta {

class GameInputs;

// Owner of the one enabled set of game input actions, on the persistent root. The first live
// instance to Init is the one others find.
class GlobalInputManager : public Engine::Component {
public:
    GlobalInputManager();
    ~GlobalInputManager() override;

    static GlobalInputManager* Instance();

    // Registers this instance when none is, then creates the game's actions and enables both maps.
    // An unreadable description logs an error and leaves GameInputs() null.
    virtual void Init();

    Korvanta::GameInputs* GameInputs() const { return _gameInputs.get(); }

private:
    std::unique_ptr<Korvanta::GameInputs> _gameInputs;
};

}  // namespace Korvanta
