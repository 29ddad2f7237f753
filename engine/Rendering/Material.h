#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/Core/Color.h"
#include "engine/Objects/Object.h"

namespace Engine {

class Texture;

// How a surface is drawn. Materials are shared by std::shared_ptr between the renderers that use
// them; a renderer that needs its own copy clones it. Everything here is what a designer sets.
class Material : public Object {
public:
    Material() = default;
    explicit Material(std::string name) : Object(std::move(name)) {}
    Material(std::string name, Color colour) : Object(std::move(name)), color(colour) {}

    // A separate copy with the same settings.
    std::shared_ptr<Material> Clone() const;

    // Named values as shaders know them. "_Color" and "_BaseColor" are `color`, "_EmissionColor"
    // is `emissionColor`; other names are kept for the shader to read.
    void SetColor(int id, const Color& value);
    void SetColor(const std::string& name, const Color& value);
    Color GetColor(int id) const;  // black when never set
    Color GetColor(const std::string& name) const;
    void SetFloat(int id, float value) { _floats[id] = value; }
    void SetFloat(const std::string& name, float value);
    float GetFloat(int id) const;  // 0 when never set
    float GetFloat(const std::string& name) const;

    Color color = Color::white();          // base colour, multiplied with vertex colours
    Color emissionColor = Color::black();  // light the surface gives off by itself (HDR allowed)
    bool transparent = false;              // drawn after opaque surfaces, blended by color.a
    bool unlit = false;                    // ignores the lights (lamps, markings)
    std::shared_ptr<Texture> mainTexture;  // multiplied in where the mesh has texture coordinates
    // The window backend's shader: "Lit" (default), or "Blur" for the blit path.
    std::string shader = "Lit";

private:
    std::unordered_map<int, Color> _colors;
    std::unordered_map<int, float> _floats;
};

}  // namespace Engine
