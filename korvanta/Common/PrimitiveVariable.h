#pragma once

#include <limits>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/Core/Log.h"
#include "engine/Storage/ScriptableObject.h"

namespace Korvanta::Common {

// Root of every shared variable asset, for code that holds one without knowing its value type.
// (C++ cannot give a class and a class template one name, hence "Base".)
class PrimitiveVariableBase : public Engine::ScriptableObject {
public:
    using Engine::ScriptableObject::ScriptableObject;
};

// A data asset holding one value that several components share by reference: a change made through
// one holder is what every other holder reads. The value is the asset's only saved member ("v"),
// written at every value, its type's default included.
template <class T>
class PrimitiveVariable : public PrimitiveVariableBase {
public:
    using PrimitiveVariableBase::PrimitiveVariableBase;

    // Editor-set: a designer's note, never read by the code.
    std::string DeveloperDescription;

    T Value() const { return _value; }
    void SetValue(T value) { _value = value; }
    void SetValue(const PrimitiveVariable& value) { _value = value._value; }

    virtual void ApplyChange(T amount) = 0;
    void ApplyChange(const PrimitiveVariable& amount) { ApplyChange(amount._value); }

    // Editor values: "v" (the value) and "DeveloperDescription". A "v" of the wrong type is reported
    // and the value keeps its default.
    void LoadEditorValues(const nlohmann::json& data) override {
        if (auto it = data.find("DeveloperDescription"); it != data.end() && it->is_string()) {
            DeveloperDescription = it->template get<std::string>();
        }
        auto it = data.find("v");
        if (it == data.end()) return;
        if (!Fits(*it)) {
            Engine::Log::Error("Variable asset \"" + GetName() + "\": \"v\" is not a " + TypeName() + ": " + it->dump());
            return;
        }
        _value = it->template get<T>();
    }

    // The saved form.
    nlohmann::json ToJson() const { return nlohmann::json{{"v", _value}}; }

private:
    static bool Fits(const nlohmann::json& v) {
        if constexpr (std::is_same_v<T, bool>) {
            return v.is_boolean();
        } else if constexpr (std::is_integral_v<T>) {
            if (!v.is_number_integer()) return false;
            if (v.is_number_unsigned()) return v.template get<unsigned long long>() <= static_cast<unsigned long long>(std::numeric_limits<T>::max());
            const long long n = v.template get<long long>();
            return n >= std::numeric_limits<T>::lowest() && n <= std::numeric_limits<T>::max();
        } else {
            return v.is_number();
        }
    }
    static std::string TypeName() {
        if constexpr (std::is_same_v<T, bool>) return "boolean";
        else if constexpr (std::is_integral_v<T>) return "32-bit integer";
        else return "number";
    }

    T _value{};
};

}  // namespace Korvanta::Common
