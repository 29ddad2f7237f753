#pragma once

#include <optional>
#include <string>
#include <unordered_map>

#include "engine/Core/Color.h"

namespace Engine {

// Per-renderer overrides of material values ("_Color", "_EmissionColor", ...) that leave the shared
// materials untouched. A renderer copies the block it is given.
class MaterialPropertyBlock {
public:
    void SetColor(int id, const Color& value) { _colors[id] = value; }
    void SetColor(const std::string& name, const Color& value);
    Color GetColor(int id) const;  // black when not set
    std::optional<Color> FindColor(int id) const;

    void SetFloat(int id, float value) { _floats[id] = value; }
    void SetFloat(const std::string& name, float value);
    float GetFloat(int id) const;  // 0 when not set

    bool IsEmpty() const { return _colors.empty() && _floats.empty(); }
    void Clear();

private:
    std::unordered_map<int, Color> _colors;
    std::unordered_map<int, float> _floats;
};

}  // namespace Engine
