#pragma once

#include <memory>
#include <string>

#include "engine/Addressables/AssetReference.h"
#include "engine/Addressables/AsyncOperationHandle.h"
#include "engine/Objects/Component.h"
#include "engine/Objects/Ref.h"
#include "engine/Rendering/Sprite.h"
#include "korvanta/Helper/AddressableLoadToMemoryHelper.h"

namespace Engine {
class Image;
class Texture2D;
}  // namespace Engine

namespace Korvanta::UI {

// Shows one picture in an interface image: a sprite loaded as addressable content, a sprite made
// from a texture, or a sprite handed over. It holds one source at a time: every Init releases the
// one before. It owns the load and the sprite it made, not a sprite it was handed.
class SpriteUIAddressableAtlas : public Engine::Component {
public:
    // Designer-set.
    Engine::Ref<Engine::Image> image;
    bool useNativeSize = false;  // resize the image to the sprite's own size after each assignment

    Engine::Image* Image() const { return image.Get(); }

    // Loads the sprite of an addressable key; an empty key leaves the image off. `ownerName` only
    // labels the caller.
    void Init(const Engine::AssetReference& reference, const std::string& ownerName);
    // A sprite of the whole texture, pivot at its centre, 100 pixels per unit.
    void Init(const std::shared_ptr<Engine::Texture2D>& tex);
    void Init(const std::shared_ptr<Engine::Sprite>& sprite);

    void AssignLoadedSpriteToOriginalTexture(Engine::AsyncOperationHandle<Engine::Sprite> handle);
    // Switches the image on and shows the sprite in it.
    void SetImage(const std::shared_ptr<Engine::Sprite>& sprite);
    // Frees the sprite it made, empties and switches off the image, and releases the load it holds.
    void ReleaseAddressable();

    // What it holds now (run time).
    const std::shared_ptr<Engine::Sprite>& GeneratedSprite() const { return generatedSprite; }
    bool IsLoading() const { return helper != nullptr; }

    void OnDestroy() override;

private:
    // Run time.
    std::unique_ptr<Helper::AddressableLoadToMemoryHelper<Engine::Sprite>> helper;
    std::shared_ptr<Engine::Sprite> generatedSprite;
};

}  // namespace Korvanta::UI
