/*
 * Packs a key frame into a fixed 28-byte record carried as Base64 text, and reverses that. ToText
 * fills the record through the little-endian helpers and encodes it; FromText decodes, checks the
 * weighted mode and only then builds the key frame. Both sides repeat the same byte offsets, so a
 * field moved in one must move in the other.
 */
#include "korvanta/Helper/KeyFrameJsonConverter.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "engine/Core/Base64.h"

namespace Korvanta::Helper {

namespace {

// The text's byte order is fixed (little-endian) whatever the machine's is.
void PutU32(std::uint8_t* at, std::uint32_t v) {
    // Lowest byte first: 0x3F800000, the bits of 1.0f, is stored as 00 00 80 3F.
    for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
std::uint32_t GetU32(const std::uint8_t* at) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(at[i]) << (8 * i);
    return v;
}
// The raw bits are stored, not a converted number, so fractions and negative zero come back
// exactly.
void PutFloat(std::uint8_t* at, float f) { PutU32(at, std::bit_cast<std::uint32_t>(f)); }
float GetFloat(const std::uint8_t* at) { return std::bit_cast<float>(GetU32(at)); }

}  // namespace

std::string KeyFrameJsonConverter::ToText(const Engine::Keyframe& key) {
    std::array<std::uint8_t, ByteCount> bytes{};
    PutFloat(&bytes[0], key.time);
    PutFloat(&bytes[4], key.value);
    PutFloat(&bytes[8], key.inTangent);
    PutFloat(&bytes[12], key.outTangent);
    PutU32(&bytes[16], static_cast<std::uint32_t>(static_cast<std::int32_t>(key.weightedMode)));
    PutFloat(&bytes[20], key.inWeight);
    PutFloat(&bytes[24], key.outWeight);
    return Engine::Base64::Encode(bytes);
}

Engine::Keyframe KeyFrameJsonConverter::FromText(const std::string& text) {
    std::array<std::uint8_t, ByteCount> bytes{};
    std::string error;
    if (!Engine::Base64::DecodeExactly(text, bytes, &error)) {
        // Rejected text can be any length, so the message quotes at most 64 characters.
        throw JsonReadError("key frame \"" + text.substr(0, 64) + "\": " + error);
    }
    // Checked as a signed integer before the cast, so the key never holds a mode outside None to
    // Both.
    const auto mode = static_cast<std::int32_t>(GetU32(&bytes[16]));
    if (mode < static_cast<std::int32_t>(Engine::WeightedMode::None) || mode > static_cast<std::int32_t>(Engine::WeightedMode::Both)) {
        throw JsonReadError("key frame \"" + text + "\": unknown weighted mode " + std::to_string(mode));
    }
    Engine::Keyframe key;
    key.time = GetFloat(&bytes[0]);
    key.value = GetFloat(&bytes[4]);
    key.inTangent = GetFloat(&bytes[8]);
    key.outTangent = GetFloat(&bytes[12]);
    key.weightedMode = static_cast<Engine::WeightedMode>(mode);
    key.inWeight = GetFloat(&bytes[20]);
    key.outWeight = GetFloat(&bytes[24]);
    return key;
}

}  // namespace Korvanta::Helper
