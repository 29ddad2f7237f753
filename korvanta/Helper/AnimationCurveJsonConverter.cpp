/*
 * Converts a curve to and from a JSON object, leaving the form of each key to
 * KeyFrameJsonConverter. Both public Read overloads share the ReadCurve template, which checks
 * every member before using it and returns a curve only when all of them were readable.
 */
#include "korvanta/Helper/AnimationCurveJsonConverter.h"

#include <string>
#include <vector>

#include "korvanta/Helper/KeyFrameJsonConverter.h"

namespace Korvanta::Helper {

namespace {

template <class Json>
Engine::WrapMode ReadWrapMode(const Json& object, const char* member) {
    auto it = object.find(member);
    if (it == object.end()) throw JsonReadError(std::string("animation curve: missing \"") + member + "\"");
    // No conversion is attempted: 1.0 or "1" is refused even though 1 may be a known mode.
    if (!it->is_number_integer()) {
        throw JsonReadError(std::string("animation curve: \"") + member + "\" is not an integer: " + it->dump());
    }
    // Read at full width so that a large number is not cut down to a valid mode: 4294967296
    // narrowed to 32 bits would become 0.
    const long long v = it->template get<long long>();
    switch (v) {
        case static_cast<int>(Engine::WrapMode::Default):
        case static_cast<int>(Engine::WrapMode::Clamp):
        case static_cast<int>(Engine::WrapMode::Loop):
        case static_cast<int>(Engine::WrapMode::PingPong):
        case static_cast<int>(Engine::WrapMode::ClampForever):
            return static_cast<Engine::WrapMode>(v);
        default:
            throw JsonReadError(std::string("animation curve: \"") + member + "\" is no wrap mode: " + std::to_string(v));
    }
}

template <class Json>
Engine::AnimationCurve ReadCurve(const Json& object) {
    if (!object.is_object()) throw JsonReadError("animation curve: expected an object, got " + object.dump());
    Engine::AnimationCurve curve;
    curve.SetPostWrapMode(ReadWrapMode(object, "ps"));
    curve.SetPreWrapMode(ReadWrapMode(object, "pr"));
    auto keys = object.find("k");
    if (keys == object.end() || !keys->is_array()) throw JsonReadError("animation curve: \"k\" is missing or not an array");
    std::vector<Engine::Keyframe> read;
    read.reserve(keys->size());
    // One bad key throws out of the loop, so no curve with part of its keys is ever returned.
    for (const auto& key : *keys) read.push_back(KeyFrameJsonConverter::Read(key));
    curve.SetKeys(std::move(read));
    return curve;
}

}  // namespace

nlohmann::ordered_json AnimationCurveJsonConverter::Write(const Engine::AnimationCurve& curve) {
    nlohmann::ordered_json object;
    object["ps"] = static_cast<int>(curve.PostWrapMode());
    object["pr"] = static_cast<int>(curve.PreWrapMode());
    // Made an array explicitly, so a curve without keys is written as [] and not as null, which
    // ReadCurve would reject.
    nlohmann::ordered_json keys = nlohmann::ordered_json::array();
    for (const Engine::Keyframe& key : curve.Keys()) keys.push_back(KeyFrameJsonConverter::ToText(key));
    object["k"] = std::move(keys);
    return object;
}

Engine::AnimationCurve AnimationCurveJsonConverter::Read(const nlohmann::json& object) { return ReadCurve(object); }

Engine::AnimationCurve AnimationCurveJsonConverter::Read(const nlohmann::ordered_json& object) { return ReadCurve(object); }

}  // namespace Korvanta::Helper
