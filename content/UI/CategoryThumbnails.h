#pragma once

#include <memory>
#include <string>

namespace Engine {
class Sprite;
}

namespace Content {

// The race categories' pictures, drawn in code and registered as addressable sprites under the keys
// the category assets name ("Thumbnail_Category_Beginner", ...): a banner in the category's colour
// over a chequered finish line.
class CategoryThumbnails {
public:
    static constexpr int Width = 512;   // pixels
    static constexpr int Height = 288;  // pixels

    static void Register();
    // The picture of a category key, drawn once and shared; null for a key it does not know.
    static std::shared_ptr<Engine::Sprite> Get(const std::string& key);
};

}  // namespace Content
