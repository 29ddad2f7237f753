#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Sprite;
class Texture2D;

// The interface's art, drawn in code into one sheet (so it batches): shapes with smooth edges,
// white to be tinted by an Image's colour unless named otherwise.
//   "Panel"        rounded rectangle, sliced at its 36-pixel borders (any size keeps its corners)
//   "PanelOutline" the same as a 6-pixel frame
//   "Circle"       a disc (slider handles, round buttons)
//   "ArrowLeft", "ArrowRight", "ArrowUp", "ArrowDown"  chevrons
//   "Play", "Pause", "Gear", "Lock", "Home", "Retry", "Check", "Cross", "Star"
//   "Coin"         a gold coin, in its own colours
//   "Car"          a car's side silhouette with windows and wheels
// Sprites are 96x96 pixels at 100 pixels per unit: 96 reference pixels wide on a canvas.
class GeneratedSprites {
public:
    static constexpr int IconSize = 96;  // pixels

    // The sprite of that name, shared; null with one error line for an unknown name.
    static std::shared_ptr<Sprite> Get(std::string_view name);
    static std::vector<std::string> Names();
    // The sheet they all live on, drawn on first use.
    static const std::shared_ptr<Texture2D>& Sheet();
};

}  // namespace Engine
