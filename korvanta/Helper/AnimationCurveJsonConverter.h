#pragma once

#include <nlohmann/json.hpp>

#include "engine/Core/AnimationCurve.h"
#include "korvanta/Helper/JsonReadError.h"

namespace Korvanta::Helper {

// An animation curve as a JSON object, members in this order: "ps" (post-wrap mode) and "pr"
// (pre-wrap mode), both Engine::WrapMode's integer value, then "k", the keys in key order, each in
// KeyFrameJsonConverter's text form.
class AnimationCurveJsonConverter {
public:
    AnimationCurveJsonConverter() = delete;

    static nlohmann::ordered_json Write(const Engine::AnimationCurve& curve);
    // Builds a new curve; any missing or malformed member, an unknown wrap mode or a bad key throws
    // JsonReadError.
    static Engine::AnimationCurve Read(const nlohmann::json& object);
    static Engine::AnimationCurve Read(const nlohmann::ordered_json& object);
};

}  // namespace Korvanta::Helper
