#include "korvanta/Core/GlobalInputManager.h"

#include <exception>
#include <string>

#include "engine/Core/Log.h"
#include "engine/Objects/Ref.h"
#include "korvanta/Input/GameInputs.h"

namespace Korvanta {

namespace {
Engine::Ref<GlobalInputManager> g_instance;
}  // namespace

GlobalInputManager::GlobalInputManager() = default;
GlobalInputManager::~GlobalInputManager() = default;

GlobalInputManager* GlobalInputManager::Instance() { return g_instance.Get(); }

void GlobalInputManager::Init() {
    // Only the first manager owns the game's actions; a second one, or a second Init, would build
    // another enabled set reacting to the same keys (and drop the receivers of the first).
    if (!g_instance) g_instance = this;
    if (g_instance.Get() != this || _gameInputs) return;
    try {
        _gameInputs = std::make_unique<Korvanta::GameInputs>();
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("GlobalInputManager: the game's input actions are unusable: ") + e.what());
        _gameInputs.reset();
        return;
    }
    _gameInputs->Enable();
}

}  // namespace Korvanta
