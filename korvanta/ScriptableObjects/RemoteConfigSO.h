/*
 * Keeps a typed setting's default apart from its current value, so a reset can restore it; derived
 * classes supply the text parsing.
 */
#pragma once

#include "korvanta/ScriptableObjects/RemoteConfigBaseSO.h"

namespace Korvanta {

template <class T>
class RemoteConfigSO : public RemoteConfigBaseSO {
public:
    T GetValue() const { return runtimeValue; }
    void SetToDefaultValue() override { runtimeValue = defaultValue; }

protected:
    // editor
    T defaultValue{};
    // run time
    T runtimeValue{};
};

}  // namespace Korvanta
