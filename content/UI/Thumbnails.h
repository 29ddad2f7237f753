#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class RenderTexture;
}

namespace Content {

// The vehicles' and the races' pictures on the menu cards: one render texture each, registered as
// the addressable sprite the vehicle or race names (its thumbnail key). The thumbnail studio draws
// them once at start-up; headless they keep their size and stay undrawn.
class Thumbnails {
public:
    static constexpr int Width = 480;   // pixels
    static constexpr int Height = 270;  // pixels

    struct Picture {
        std::string key;      // the addressable key the cards load
        std::string subject;  // a vehicle's template key, or a race's id
        std::string place;    // a race's base track scene; empty for a vehicle
        std::shared_ptr<Engine::RenderTexture> texture;
    };

    // New textures for every vehicle and race of the content (the vehicle and race data must load).
    static void Register();
    static const std::vector<Picture>& Vehicles();
    static const std::vector<Picture>& Races();
};

}  // namespace Content
