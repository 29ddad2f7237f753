#pragma once

#include <nlohmann/json.hpp>

namespace Engine {
class Object;
}

namespace Orvik {

// Reads layers of the package's settings assets as designers write them: a layer by name or index,
// a mask as a list of layer names or as its integer bits. A bad value keeps the field and writes one
// error line naming the asset and the member.
struct LayerMaskReader {
    static void ReadLayer(const Engine::Object& asset, const nlohmann::json& data, const char* member, int& layer);
    static void ReadMask(const Engine::Object& asset, const nlohmann::json& data, const char* member, int& mask);
};

}  // namespace Orvik
