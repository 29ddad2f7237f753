#pragma once

#include "korvanta/ScriptableObjects/RemoteConfigBaseSO.h"
#include "korvanta/ScriptableObjects/RemoteConfigReaderSettings.h"

namespace Korvanta {

template <class T>
class RemoteConfigSO : public RemoteConfigBaseSO {
public:
    T GetValue() const { return runtimeValue; }
    void SetToDefaultValue() override { runtimeValue = defaultValue; }

    // How a remote text of this value type is read; one for the type, shared by its variables.
    static const RemoteConfigReaderSettings& ReaderSettings() {
        static const RemoteConfigReaderSettings settings;
        return settings;
    }

protected:
    // editor
    T defaultValue{};
    // run time
    T runtimeValue{};
};

}  // namespace Korvanta
