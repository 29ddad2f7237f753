#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

class Material;
class RenderTexture;
class Texture;

// Full-screen copies between textures. Every blit is recorded, in order, with the global shader
// floats in force at that moment, so a test can check a blur chain without pixels.
class Graphics {
public:
    struct BlitRecord {
        const Texture* source = nullptr;
        const RenderTexture* destination = nullptr;  // null: the window
        std::string material;                        // the material's name, empty without one
        std::vector<std::pair<std::string, float>> globalFloats;  // name and value of each float read
    };

    // `source` null is refused with an error line. The material's shader reads the global floats.
    static void Blit(const Texture* source, RenderTexture* destination, const Material* material = nullptr);
    static void Blit(const std::shared_ptr<Texture>& source, const std::shared_ptr<RenderTexture>& destination,
                     const Material* material = nullptr) {
        Blit(source.get(), destination.get(), material);
    }

    // The most recent blits, oldest first (the last MaxRecords are kept).
    static const std::vector<BlitRecord>& BlitLog();
    static void ClearBlitLog();
    static constexpr size_t MaxRecords = 256;
};

}  // namespace Engine
