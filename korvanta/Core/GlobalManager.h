#pragma once

#include <optional>
#include <string>

#include "engine/Objects/Component.h"
#include "engine/Objects/Ref.h"

namespace Korvanta {

class ReferenceManager;

// The game's one entry point: the persistent root of the boot scene "First". When the engine creates
// it, it starts every global manager in a fixed order; afterwards it is the only component of the
// game that takes the engine's per-frame callbacks, and passes them down as explicit calls.
class GlobalManager : public Engine::Component {
public:
    static constexpr int TargetFrameRate = 61;  // frames per second

    // editor
    Engine::Ref<ReferenceManager> referenceManager;

    void Awake() override;
    void Update() override;
    void LateUpdate() override;

    void HandleConsentPlatform();
    void OnConsentInfoUpdated(const std::optional<std::string>& error);
    // Initialises the global managers. Runs at once at start-up, without waiting for the consent
    // answer: the game must reach the main menu offline.
    void OnConsentConfirmed();

private:
    void OnConsentFormDismissed(const std::optional<std::string>& formError);
};

}  // namespace Korvanta
