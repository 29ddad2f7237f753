#pragma once

#include "engine/Objects/Component.h"

namespace Korvanta {

// Base of the scene components that apply the graphics preset's details: they take their
// references when created and apply the preset in force on every quality change while enabled.
// The change's index is not read; the preset manager has switched to it before they run.
class SettingsController : public Engine::Component {
public:
    virtual void GetReferences() = 0;
    virtual void ApplyChanges() = 0;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void SettingsChanged(int qualityIndex);
};

}  // namespace Korvanta
