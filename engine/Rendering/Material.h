#pragma once

#include <memory>
#include <string>

#include "engine/Core/Color.h"
#include "engine/Objects/Object.h"

namespace Engine {

// How a surface is drawn. Materials are shared by std::shared_ptr between the renderers that use
// them; a renderer that needs its own copy clones it. Everything here is what a designer sets.
class Material : public Object {
public:
    Material() = default;
    explicit Material(std::string name) : Object(std::move(name)) {}
    Material(std::string name, Color colour) : Object(std::move(name)), color(colour) {}

    // A separate copy with the same settings.
    std::shared_ptr<Material> Clone() const;

    Color color = Color::white();          // base colour, multiplied with vertex colours
    Color emissionColor = Color::black();  // light the surface gives off by itself (HDR allowed)
    bool transparent = false;              // drawn after opaque surfaces, blended by color.a
};

}  // namespace Engine
