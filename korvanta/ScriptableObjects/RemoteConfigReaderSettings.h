#pragma once

#include <optional>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/Core/AnimationCurve.h"
#include "engine/Core/Keyframe.h"
#include "korvanta/Helper/AnimationCurveJsonConverter.h"
#include "korvanta/Helper/JsonReadError.h"
#include "korvanta/Helper/KeyFrameJsonConverter.h"
#include "korvanta/SaveSystem/SaveText.h"

namespace Korvanta {

// How a remote value written as JSON becomes a T: animation curves and key frames through the
// game's converters, any other type through its own nlohmann from_json (which reads the curves and
// key frames it holds with the same converters).
class RemoteConfigReaderSettings {
public:
    // The T a JSON text describes; nullopt for the text "null". Text that is not JSON, is nested
    // deeper than saved data ever is, or does not describe a T throws Helper::JsonReadError.
    template <class T>
    std::optional<T> Read(const std::string& text) const {
        std::string error;
        const std::optional<nlohmann::json> value = SaveText::Parse(text, error);
        if (!value) throw Helper::JsonReadError(error);
        if (value->is_null()) return std::nullopt;
        return Convert<T>(*value);
    }

    // One JSON value as a T; throws Helper::JsonReadError when it is not one.
    template <class T>
    T Convert(const nlohmann::json& value) const {
        if constexpr (std::is_same_v<T, Engine::AnimationCurve>) {
            return Helper::AnimationCurveJsonConverter::Read(value);
        } else if constexpr (std::is_same_v<T, Engine::Keyframe>) {
            return Helper::KeyFrameJsonConverter::Read(value);
        } else {
            try {
                return value.get<T>();
            } catch (const nlohmann::json::exception& e) {
                throw Helper::JsonReadError(e.what());
            }
        }
    }
};

}  // namespace Korvanta
