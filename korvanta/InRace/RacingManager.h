#pragma once

#include "engine/Objects/Component.h"
#include "korvanta/Interface/IInit.h"
#include "korvanta/Interface/ILateInit.h"
#include "korvanta/Interface/IUpdateInit.h"

namespace Korvanta {

// Root of the "Racing" scene: the race flow. It announces itself when enabled; the scene flow then
// calls Init and, every frame, UpdateInit and LateInit.
class RacingManager : public Engine::Component, public IInit, public IUpdateInit, public ILateInit {
public:
    void OnEnable() override;
    void Init() override;
    void UpdateInit(float deltaTime) override;  // seconds, scaled frame time
    void LateInit() override;
};

}  // namespace Korvanta
