/*
 * Draws one 512 by 288 picture for each row of a fixed table, pixel by pixel on the CPU.
 * Registration hands the asset system a loader per key, and that loader goes through the same
 * lookup as a direct caller, so both share one sprite per key. A picture is drawn on its first
 * request and then kept until the program ends.
 */
#include "content/UI/CategoryThumbnails.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/Addressables/Addressables.h"
#include "engine/Core/Color.h"
#include "engine/Rendering/Sprite.h"
#include "engine/Rendering/Texture2D.h"

namespace Content {

namespace {

struct Banner {
    const char* key;
    Engine::Color colour;
};

constexpr Banner Banners[] = {
    {"Thumbnail_Category_Beginner", {0.30f, 0.72f, 0.36f, 1}},
    {"Thumbnail_Category_Professional", {0.20f, 0.50f, 0.90f, 1}},
    {"Thumbnail_Category_Master", {0.86f, 0.26f, 0.24f, 1}},
    {"Thumbnail_Category_FreeRoam", {0.62f, 0.36f, 0.86f, 1}},
};

Engine::Color Shade(const Engine::Color& c, float f) { return {c.r * f, c.g * f, c.b * f, 1}; }

// Rows run from the bottom: the finish line's two rows of squares lie across the lower part, on a
// banner lighter at its top.
std::shared_ptr<Engine::Sprite> Draw(const Banner& banner) {
    constexpr int W = CategoryThumbnails::Width, H = CategoryThumbnails::Height;
    constexpr int Square = 32;           // pixels
    constexpr int LineBottom = 40;       // pixels
    constexpr int LineTop = LineBottom + 2 * Square;
    auto texture = std::make_shared<Engine::Texture2D>(W, H, banner.key);
    std::vector<Engine::Color> pixels(static_cast<size_t>(W) * H);
    for (int y = 0; y < H; ++y) {
        const float up = static_cast<float>(y) / (H - 1);
        // The shade runs from 0.55 in the bottom row to 1.10 in the top one, where a channel of
        // 0.90 becomes 0.99. A channel above about 0.91 would pass 1, hence the clamp where the
        // pixel is stored.
        const Engine::Color sky = Shade(banner.colour, 0.55f + 0.55f * up);
        for (int x = 0; x < W; ++x) {
            Engine::Color c = sky;
            if (y >= LineBottom && y < LineTop) {
                // Adding the column and row indices swaps the colours between neighbours: x 0, y
                // 40 gives 0 and is light, x 32 gives 1 and is dark, and y 72 starts the second
                // row the other way round.
                const bool light = ((x / Square) + (y - LineBottom) / Square) % 2 == 0;
                c = light ? Engine::Color(0.96f, 0.96f, 0.96f, 1) : Engine::Color(0.08f, 0.08f, 0.10f, 1);
            } else if (y < LineBottom) {
                c = Shade(banner.colour, 0.35f);  // the road
            }
            pixels[static_cast<size_t>(y) * W + x] = Engine::Color(std::min(c.r, 1.0f), std::min(c.g, 1.0f), std::min(c.b, 1.0f), 1);
        }
    }
    texture->SetPixels(std::move(pixels));
    texture->Apply();
    return Engine::Sprite::Create(texture, Engine::Rect(0, 0, W, H), {0.5f, 0.5f}, 100.0f);
}

}  // namespace

std::shared_ptr<Engine::Sprite> CategoryThumbnails::Get(const std::string& key) {
    static std::map<std::string, std::shared_ptr<Engine::Sprite>> drawn;
    for (const Banner& banner : Banners) {
        if (key != banner.key) continue;
        // Only a known key reaches the map, so an unknown one leaves no empty entry behind.
        auto& sprite = drawn[key];
        if (!sprite) sprite = Draw(banner);
        return sprite;
    }
    return nullptr;
}

void CategoryThumbnails::Register() {
    for (const Banner& banner : Banners) {
        const std::string key = banner.key;
        Engine::Addressables::RegisterMadeAsset(key, [key] { return std::static_pointer_cast<Engine::Object>(Get(key)); });
    }
}

}  // namespace Content
