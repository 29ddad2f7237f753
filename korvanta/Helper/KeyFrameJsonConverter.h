#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/Core/Keyframe.h"
#include "korvanta/Helper/JsonReadError.h"

namespace Korvanta::Helper {

// A key frame as one JSON string: standard Base64 of 28 little-endian bytes — time, value, in
// tangent, out tangent (floats), weighted mode (signed 32-bit, Engine::WeightedMode's value), in
// weight, out weight (floats) — so the text is always 40 characters ending in "==".
class KeyFrameJsonConverter {
public:
    KeyFrameJsonConverter() = delete;

    static constexpr size_t ByteCount = 28;

    static std::string ToText(const Engine::Keyframe& key);
    // Strict: the token must be a string holding the canonical Base64 of exactly 28 bytes with a
    // known weighted mode; anything else throws JsonReadError and nothing is read past the text.
    static Engine::Keyframe FromText(const std::string& text);

    static nlohmann::json Write(const Engine::Keyframe& key) { return ToText(key); }
    template <class Json>
    static Engine::Keyframe Read(const Json& token) {
        if (!token.is_string()) throw JsonReadError("key frame: expected a Base64 string, got " + token.dump());
        return FromText(token.template get_ref<const std::string&>());
    }
};

}  // namespace Korvanta::Helper
