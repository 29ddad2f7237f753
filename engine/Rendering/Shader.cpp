/*
 * Hands out ids for property names and stores global floats under those ids. An id is the name's
 * index in a list that only grows, so the reset hook can clear the values while ids already held
 * by callers stay valid.
 */
#include "engine/Rendering/Shader.h"

#include <unordered_map>
#include <vector>

#include "engine/Runtime/EngineReset.h"

namespace Engine {

namespace {
struct Properties {
    std::unordered_map<std::string, int> ids;
    std::vector<std::string> names;
    std::unordered_map<int, float> globalFloats;
};
Properties& Table() {
    static Properties table;
    return table;
}
const int g_resetHook = RegisterResetHook([] { Table().globalFloats.clear(); });
}  // namespace

int Shader::PropertyToID(const std::string& name) {
    auto& t = Table();
    // The next id is the current name count: with three names known, a new one gets 3. For a known
    // name emplace changes nothing and the old id is returned.
    auto [it, added] = t.ids.emplace(name, static_cast<int>(t.names.size()));
    if (added) t.names.push_back(name);
    return it->second;
}

const std::string& Shader::PropertyName(int id) {
    static const std::string none;
    const auto& names = Table().names;
    return id >= 0 && id < static_cast<int>(names.size()) ? names[id] : none;
}

void Shader::SetGlobalFloat(int id, float value) { Table().globalFloats[id] = value; }

float Shader::GetGlobalFloat(int id) {
    const auto& g = Table().globalFloats;
    auto it = g.find(id);
    return it == g.end() ? 0.0f : it->second;
}

}  // namespace Engine
