#pragma once

#include <string>

#include "engine/Objects/Object.h"

namespace Engine {

// Anything a shader can sample: images made in code and render textures. Sizes in pixels.
class Texture : public Object {
public:
    Texture() = default;
    explicit Texture(std::string name) : Object(std::move(name)) {}

    int Width() const { return _width; }
    int Height() const { return _height; }

protected:
    int _width = 0;
    int _height = 0;
};

}  // namespace Engine
