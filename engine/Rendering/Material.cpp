/*
 * Keeps a material's values by integer shader id: ids of the well-known names lead to the public
 * fields, other ids to two maps. The string overloads turn the name into an id and call the int
 * versions, so a value set by name can be read by id. Reading a missing value inserts nothing.
 */
#include "engine/Rendering/Material.h"

#include "engine/Rendering/Shader.h"

namespace Engine {

namespace {
struct Ids {
    int color = Shader::PropertyToID("_Color");
    int baseColor = Shader::PropertyToID("_BaseColor");
    int emission = Shader::PropertyToID("_EmissionColor");
};
// The ids are looked up on the first call and kept, so later reads and writes only compare
// integers.
const Ids& KnownIds() {
    static const Ids ids;
    return ids;
}
}  // namespace

// Copies field by field, so a new setting has to be added here too or clones lose it. The maps are
// duplicated, while mainTexture stays one texture shared by both materials.
std::shared_ptr<Material> Material::Clone() const {
    auto copy = std::make_shared<Material>(GetName());
    copy->color = color;
    copy->emissionColor = emissionColor;
    copy->transparent = transparent;
    copy->unlit = unlit;
    copy->mainTexture = mainTexture;
    copy->shader = shader;
    copy->_colors = _colors;
    copy->_floats = _floats;
    return copy;
}

void Material::SetColor(int id, const Color& value) {
    const Ids& k = KnownIds();
    if (id == k.color || id == k.baseColor) color = value;
    else if (id == k.emission) emissionColor = value;
    else _colors[id] = value;
}

Color Material::GetColor(int id) const {
    const Ids& k = KnownIds();
    if (id == k.color || id == k.baseColor) return color;
    if (id == k.emission) return emissionColor;
    auto it = _colors.find(id);
    return it == _colors.end() ? Color::black() : it->second;
}

float Material::GetFloat(int id) const {
    auto it = _floats.find(id);
    return it == _floats.end() ? 0.0f : it->second;
}

void Material::SetColor(const std::string& name, const Color& value) { SetColor(Shader::PropertyToID(name), value); }
Color Material::GetColor(const std::string& name) const { return GetColor(Shader::PropertyToID(name)); }
void Material::SetFloat(const std::string& name, float value) { SetFloat(Shader::PropertyToID(name), value); }
float Material::GetFloat(const std::string& name) const { return GetFloat(Shader::PropertyToID(name)); }

}  // namespace Engine
