/*
 * Stores override values by shader id, with the string setters going through the same id lookup as
 * Material, so that ids match between the two.
 */
#include "engine/Rendering/MaterialPropertyBlock.h"

#include "engine/Rendering/Shader.h"

namespace Engine {

void MaterialPropertyBlock::SetColor(const std::string& name, const Color& value) { SetColor(Shader::PropertyToID(name), value); }
void MaterialPropertyBlock::SetFloat(const std::string& name, float value) { SetFloat(Shader::PropertyToID(name), value); }

// An empty result tells "not set" apart from a colour set to black, a difference that GetColor
// drops.
std::optional<Color> MaterialPropertyBlock::FindColor(int id) const {
    auto it = _colors.find(id);
    if (it == _colors.end()) return std::nullopt;
    return it->second;
}

Color MaterialPropertyBlock::GetColor(int id) const { return FindColor(id).value_or(Color::black()); }

float MaterialPropertyBlock::GetFloat(int id) const {
    auto it = _floats.find(id);
    return it == _floats.end() ? 0.0f : it->second;
}

void MaterialPropertyBlock::Clear() {
    _colors.clear();
    _floats.clear();
}

}  // namespace Engine
