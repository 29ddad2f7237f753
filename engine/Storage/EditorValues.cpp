#include "engine/Storage/EditorValues.h"

#include <cmath>
#include <limits>

#include "engine/Core/Log.h"

namespace Engine {

const nlohmann::json* EditorValues::Find(const char* member) const {
    if (!_data.is_object()) return nullptr;
    auto it = _data.find(member);
    return it == _data.end() ? nullptr : &*it;
}

void EditorValues::Error(const char* member, const std::string& what) const {
    Log::Error("Data asset \"" + _asset.GetName() + "\", member \"" + member + "\": " + what +
                       "; keeps its default");
}

void EditorValues::Read(const char* member, bool& field) const {
    const nlohmann::json* v = Find(member);
    if (!v) return;
    if (!v->is_boolean()) return Error(member, "expected true or false");
    field = v->get<bool>();
}

void EditorValues::Read(const char* member, std::int32_t& field) const {
    const nlohmann::json* v = Find(member);
    if (!v) return;
    if (!v->is_number_integer()) return Error(member, "expected a whole number");
    if (v->is_number_unsigned() ? v->get<unsigned long long>() > std::numeric_limits<std::int32_t>::max()
                                : v->get<long long>() < std::numeric_limits<std::int32_t>::min()) {
        return Error(member, "number out of range");
    }
    field = static_cast<std::int32_t>(v->get<long long>());
}

void EditorValues::Read(const char* member, float& field) const {
    const nlohmann::json* v = Find(member);
    if (!v) return;
    if (!v->is_number()) return Error(member, "expected a number");
    const double d = v->get<double>();
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
        return Error(member, "number out of range");
    }
    field = static_cast<float>(d);
}

void EditorValues::Read(const char* member, std::string& field) const {
    const nlohmann::json* v = Find(member);
    if (!v) return;
    if (!v->is_string()) return Error(member, "expected a text");
    field = v->get<std::string>();
}

}  // namespace Engine
