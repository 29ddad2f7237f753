#pragma once

#include <string>

#include "engine/Core/Log.h"
#include "engine/Storage/EditorValues.h"
#include "korvanta/Helper/JsonReadError.h"
#include "korvanta/ScriptableObjects/RemoteConfigSO.h"

namespace Korvanta {

// A remote setting whose value is a JSON text describing a T (RemoteConfigReaderSettings says how a
// T is read). A data-asset class per T derives from it, as RemoteConfigIntSO does for integers.
template <class T>
class RemoteConfigClassSO : public RemoteConfigSO<T> {
public:
    // The T the text describes; "null" is none (T's empty value). A text that describes no T keeps
    // the current value, with one warning naming the key, so one bad value never stops the others.
    void SetValue(const std::string& valueStringValue) override {
        try {
            this->runtimeValue = this->ReaderSettings().template Read<T>(valueStringValue).value_or(T{});
        } catch (const Helper::JsonReadError& e) {
            Engine::Log::Warning("Remote value \"" + this->key + "\": " + e.what() + "; keeps its value");
        }
    }

    // "defaultValue" is the JSON form of a T, read as a remote value is; null is none.
    void LoadEditorValues(const nlohmann::json& data) override {
        RemoteConfigBaseSO::LoadEditorValues(data);
        Engine::EditorValues(*this, data).ReadWith("defaultValue", this->defaultValue, [this](const nlohmann::json& value) {
            return value.is_null() ? T{} : this->ReaderSettings().template Convert<T>(value);
        });
    }
};

}  // namespace Korvanta
