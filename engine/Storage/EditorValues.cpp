/*
 * Fills an asset's fields from the JSON object the reader was built on. Each Read looks its member
 * up through Find, returns silently if it is absent, then checks type and range before assigning.
 * Failures go through Error, which only logs, so one bad member doesn't stop the reads after it.
 * Section returns a reader on a nested object that shares the asset and extends the name prefix.
 */
#include "engine/Storage/EditorValues.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/Core/Log.h"

namespace Engine {

// The pointer aims into the caller's JSON, so it is valid only while that lives unchanged. A
// member holding null counts as found and then fails the type checks below.
const nlohmann::json* EditorValues::Find(const char* member) const {
    if (!_data.is_object()) return nullptr;
    auto it = _data.find(member);
    return it == _data.end() ? nullptr : &*it;
}

void EditorValues::Error(const char* member, const std::string& what) const {
    Log::Error("Data asset \"" + _asset.GetName() + "\", member \"" + _prefix + member + "\": " + what +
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
    // 3.0 is stored as a floating-point number, so it is refused here although its value is whole.
    if (!v->is_number_integer()) return Error(member, "expected a whole number");
    // The parser stores non-negative integers as unsigned and negative ones as signed, so each
    // branch tests one bound: 2147483648 fails the first, -2147483649 the second.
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
    // Must precede the cast: 1e39 is a finite double, but converting it to float is undefined.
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

EditorValues EditorValues::Section(const char* member) const {
    // Static because the returned reader keeps a reference; a local object would dangle.
    static const nlohmann::json empty = nlohmann::json::object();
    const nlohmann::json* v = Find(member);
    if (v && !v->is_object()) Error(member, "expected an object");
    return EditorValues(_asset, v && v->is_object() ? *v : empty, _prefix + member + ".");
}

namespace {

bool FiniteFloat(const nlohmann::json& v) {
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    return std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max();
}

}  // namespace

void EditorValues::Read(const char* member, Vector3& field) const {
    const nlohmann::json* v = Find(member);
    if (!v) return;
    // The size test comes first, since indexing a const array past its end is undefined.
    if (!v->is_array() || v->size() != 3 || !FiniteFloat((*v)[0]) || !FiniteFloat((*v)[1]) || !FiniteFloat((*v)[2]))
        return Error(member, "expected [x, y, z]");
    field = {(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>()};
}

void EditorValues::Read(const char* member, AnimationCurve& field) const {
    const nlohmann::json* v = Find(member);
    if (!v) return;
    if (!v->is_array()) return Error(member, "expected an array of keys");
    // Collected apart from the field, so a bad later key leaves the old curve whole.
    std::vector<Keyframe> keys;
    for (const nlohmann::json& k : *v) {
        const bool shaped = k.is_array() && (k.size() == 2 || k.size() == 4);
        if (!shaped || !std::all_of(k.begin(), k.end(), FiniteFloat))
            return Error(member, "a key is not [time, value] or [time, value, inTangent, outTangent]");
        Keyframe key(k[0].get<float>(), k[1].get<float>());
        if (k.size() == 4) {
            key.inTangent = k[2].get<float>();
            key.outTangent = k[3].get<float>();
        }
        // Compares times already narrowed to float: 1.0 and 1.00000001 become equal and are
        // refused.
        if (!keys.empty() && key.time <= keys.back().time) return Error(member, "the keys' times must rise");
        keys.push_back(key);
    }
    field = AnimationCurve(std::move(keys));
}

void EditorValues::Read(const char* member, Ease& field) const {
    const nlohmann::json* v = Find(member);
    if (!v) return;
    if (!v->is_string() || !Easing::TryParse(v->get<std::string>(), field)) return Error(member, "not the name of an ease");
}

}  // namespace Engine
