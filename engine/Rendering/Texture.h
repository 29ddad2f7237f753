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
    // A size within 1..MaxSize (16384) as given; outside it, clamped with an error line naming the
    // image (`kind` 'name': axis).
    static int CheckedSize(int size, const char* kind, const std::string& name, const char* axis);

    int _width = 0;
    int _height = 0;
};

}  // namespace Engine
