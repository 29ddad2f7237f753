/*
 * Turns JSON values into a layer index or a 32-bit layer mask for the settings assets. Both
 * readers stay silent when the member is absent or the data is not an object, and they assign the
 * output only after the whole value has been accepted.
 */
#include "orvik/Balance/LayerMaskReader.h"

#include <string>

#include "engine/Core/Log.h"
#include "engine/Objects/Object.h"
#include "engine/Physics/Physics.h"

namespace Orvik {

namespace {

void Error(const Engine::Object& asset, const char* member, const std::string& what) {
    Engine::Log::Error("Data asset \"" + asset.GetName() + "\", member \"" + member + "\": " + what +
                       "; keeps its default");
}

// -1 when the value names no layer.
int LayerOf(const nlohmann::json& v) {
    if (v.is_string()) return Engine::Physics::NameToLayer(v.get<std::string>());
    if (v.is_number_integer()) {
        // The range is tested on the 64-bit value, before the cast to int could fold a huge number
        // into a valid index.
        const long long n = v.get<long long>();
        return n >= 0 && n < Engine::Physics::kLayerCount ? static_cast<int>(n) : -1;
    }
    return -1;
}

}  // namespace

void LayerMaskReader::ReadLayer(const Engine::Object& asset, const nlohmann::json& data, const char* member, int& layer) {
    if (!data.is_object() || !data.contains(member)) return;
    const int found = LayerOf(data[member]);
    if (found < 0) return Error(asset, member, "not a layer name or a layer index 0..31");
    layer = found;
}

void LayerMaskReader::ReadMask(const Engine::Object& asset, const nlohmann::json& data, const char* member, int& mask) {
    if (!data.is_object() || !data.contains(member)) return;
    const nlohmann::json& v = data[member];
    if (v.is_number_integer()) {
        // Keeps the low 32 bits, so -1 and 4294967295 both give a mask with every bit set.
        mask = static_cast<int>(static_cast<unsigned>(v.get<long long>() & 0xffffffffLL));
        return;
    }
    if (!v.is_array()) return Error(asset, member, "expected a list of layers or a whole number");
    // Collected in a local, so a bad entry late in the list leaves mask as it was. An empty list
    // is accepted and gives 0; layers 0 and 3 give 1 | 8 = 9.
    int bits = 0;
    for (const auto& e : v) {
        const int layer = LayerOf(e);
        if (layer < 0) return Error(asset, member, "an entry is not a layer name or a layer index 0..31");
        bits |= 1 << layer;
    }
    mask = bits;
}

}  // namespace Orvik
