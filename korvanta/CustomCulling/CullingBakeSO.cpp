/*
 * Reads a bake from JSON into its lists and writes it back in the same form. LoadEditorValues
 * works through the members in turn and stops at the first fault, keeping its text in `_fault`.
 * Members read before the fault have already been replaced by then, so Fault() has to be looked at
 * before the lists are used, as CullingBakeLoader does.
 */
#include "korvanta/CustomCulling/CullingBakeSO.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Korvanta {

namespace {

// Each reader answers false with `fault` set, and leaves its output as it was.
using Json = nlohmann::json;

// A missing member is no fault and leaves the list as it was. One bad or empty entry refuses the
// whole list, since dropping it would shift the later paths against the flags of the sets.
bool ReadPaths(const Json& data, const char* member, std::vector<std::string>& out, std::string& fault) {
    auto it = data.find(member);
    if (it == data.end()) return true;
    if (!it->is_array()) {
        fault = std::string("\"") + member + "\" is not a list of object paths";
        return false;
    }
    std::vector<std::string> paths;
    for (const Json& e : *it) {
        if (!e.is_string() || e.get<std::string>().empty()) {
            fault = std::string("\"") + member + "\" has an entry that is not an object path";
            return false;
        }
        paths.push_back(e.get<std::string>());
    }
    out = std::move(paths);
    return true;
}

bool ReadCells(const Json& v, Engine::Vector3Int& out) {
    if (!v.is_array() || v.size() != 3) return false;
    Engine::Vector3Int cells;
    for (int i = 0; i < 3; ++i) {
        const Json& e = v[static_cast<size_t>(i)];
        if (!e.is_number_integer()) return false;
        // An unsigned value too large for a signed one would turn negative when converted, so it
        // is first cut to 2^40, which the range check below then refuses.
        const long long n = e.is_number_unsigned() ? static_cast<long long>(std::min<unsigned long long>(e.get<unsigned long long>(), 1ull << 40))
                                                   : e.get<long long>();
        // The limit of 2^30 fits an int. Zero and negative counts pass here; CheckGrid refuses
        // them when the bake is for a base scene.
        if (n < -(1ll << 30) || n > (1ll << 30)) return false;
        cells[i] = static_cast<int>(n);
    }
    out = cells;
    return true;
}

bool ReadMatrix(const Json& v, Engine::Matrix4x4& out) {
    if (!v.is_array() || v.size() != 16) return false;
    Engine::Matrix4x4 m;
    for (int i = 0; i < 16; ++i) {
        if (!v[static_cast<size_t>(i)].is_number()) return false;
        m.m[i] = v[static_cast<size_t>(i)].get<float>();
        // Tested as a float, because a number such as 1e300 is finite as a double but beyond a
        // float's range.
        if (!std::isfinite(m.m[i])) return false;
    }
    out = m;
    return true;
}

// "0110" becomes the flags 0, 1, 1, 0. An empty text gives an empty set, not a null one, which is
// what a bake without renderers needs. The length is checked only later, in CheckSets.
bool ReadSet(const Json& v, VisibleSet& out) {
    if (!v.is_string()) return false;
    const std::string& digits = v.get_ref<const std::string&>();
    auto flags = std::make_shared<std::vector<std::uint8_t>>();
    flags->reserve(digits.size());
    for (char c : digits) {
        if (c != '0' && c != '1') return false;
        flags->push_back(c == '1' ? 1 : 0);
    }
    out = std::move(flags);
    return true;
}

bool ReadArea(const Json& v, size_t index, CullingBakeSO::Area& out, std::string& fault) {
    const std::string which = "area " + std::to_string(index);
    if (!v.is_object()) {
        fault = which + " is not an object";
        return false;
    }
    CullingBakeSO::Area area;
    // The grid and the matrix may be missing, as in an additive scene's bake, and then keep their
    // defaults; `visibleSets` is required.
    if (auto it = v.find("maxSize"); it != v.end() && !ReadCells(*it, area.maxSize)) {
        fault = which + ": \"maxSize\" is not three whole numbers";
        return false;
    }
    if (auto it = v.find("worldToLocalMatrix"); it != v.end() && !ReadMatrix(*it, area.worldToLocalMatrix)) {
        fault = which + ": \"worldToLocalMatrix\" is not 16 finite numbers";
        return false;
    }
    auto sets = v.find("visibleSets");
    if (sets == v.end() || !sets->is_array()) {
        fault = which + ": \"visibleSets\" is not a list";
        return false;
    }
    // The order of the list is kept, because a set's position in it is the index of its cell.
    area.visibleSets.reserve(sets->size());
    for (const Json& s : *sets) {
        VisibleSet set;
        if (!ReadSet(s, set)) {
            fault = which + ": a visible set is not a text of 0s and 1s";
            return false;
        }
        area.visibleSets.push_back(std::move(set));
    }
    out = std::move(area);
    return true;
}

}  // namespace

void CullingBakeSO::LoadEditorValues(const nlohmann::json& data) {
    // Cleared first, so that a good file read after a bad one does not keep the old fault.
    _fault.clear();
    if (!ReadPaths(data, "renderers", renderers, _fault) || !ReadPaths(data, "lodGroups", lodGroups, _fault) ||
        !ReadPaths(data, "strippedRenderers", strippedRenderers, _fault))
        return;
    auto it = data.find("areas");
    if (it == data.end() || !it->is_array()) {
        _fault = "\"areas\" is not a list";
        return;
    }
    // Gathered apart from `areas`, so a fault in a later area leaves the old list whole.
    std::vector<Area> read;
    for (size_t i = 0; i < it->size(); ++i) {
        Area area;
        if (!ReadArea((*it)[i], i, area, _fault)) return;
        read.push_back(std::move(area));
    }
    areas = std::move(read);
}

nlohmann::json CullingBakeSO::ToJson() const {
    Json out = Json::object();
    out["renderers"] = renderers;
    out["lodGroups"] = lodGroups;
    out["strippedRenderers"] = strippedRenderers;
    Json list = Json::array();
    for (const Area& area : areas) {
        Json a = Json::object();
        a["maxSize"] = {area.maxSize.x, area.maxSize.y, area.maxSize.z};
        // Written in the order the matrix holds its numbers in memory, the order ReadMatrix fills
        // them in.
        a["worldToLocalMatrix"] = std::vector<float>(area.worldToLocalMatrix.m, area.worldToLocalMatrix.m + 16);
        Json sets = Json::array();
        for (const VisibleSet& set : area.visibleSets) {
            // A null set is written as an empty text and reads back as an empty set. Flags other
            // than 0 are written as 1.
            std::string digits;
            if (set) {
                digits.reserve(set->size());
                for (std::uint8_t f : *set) digits.push_back(f ? '1' : '0');
            }
            sets.push_back(std::move(digits));
        }
        a["visibleSets"] = std::move(sets);
        list.push_back(std::move(a));
    }
    out["areas"] = std::move(list);
    return out;
}

}  // namespace Korvanta
