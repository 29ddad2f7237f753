/*
 * Limits one texture dimension to 1..MaxSize and logs any change, so a size of 0 comes back as 1
 * and 20000 as 16384, while sizes in range pass silently.
 */
#include "engine/Rendering/Texture.h"

#include <algorithm>

#include "engine/Core/Log.h"
#include "engine/Rendering/Texture2D.h"

namespace Engine {

int Texture::CheckedSize(int size, const char* kind, const std::string& name, const char* axis) {
    if (size >= 1 && size <= Texture2D::MaxSize) return size;
    const int fixed = std::clamp(size, 1, Texture2D::MaxSize);
    Log::Error(std::string(kind) + " '" + name + "': " + axis + " " + std::to_string(size) + " is outside 1.." +
               std::to_string(Texture2D::MaxSize) + ", using " + std::to_string(fixed));
    return fixed;
}

}  // namespace Engine
