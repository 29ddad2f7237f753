/*
 * Puts one sprite at a time into an image, from any of three sources. Each Init first calls
 * ReleaseAddressable, which blanks the image and drops the former sprite and load, and then relies
 * on SetImage to switch the image on again: at once for a texture or a given sprite, from the
 * load's callback for an addressable key. An invalid key or a null texture stops after the
 * release, so the image stays off.
 */
#include "korvanta/UI/SpriteUIAddressableAtlas.h"

#include "engine/Rendering/Sprite.h"
#include "engine/Rendering/Texture2D.h"
#include "engine/UI/Image.h"

namespace Korvanta::UI {

void SpriteUIAddressableAtlas::Init(const Engine::AssetReference& reference, const std::string& ownerName) {
    (void)ownerName;
    ReleaseAddressable();
    if (!reference.RuntimeKeyIsValid()) return;
    // The callback keeps a Ref instead of the bare pointer, so a load that ends after this
    // component is destroyed finds null and does nothing.
    Engine::Ref<SpriteUIAddressableAtlas> self(this);
    helper = std::make_unique<Helper::AddressableLoadToMemoryHelper<Engine::Sprite>>(
        reference, [self](Engine::AsyncOperationHandle<Engine::Sprite> handle) {
            if (SpriteUIAddressableAtlas* me = self.Get()) me->AssignLoadedSpriteToOriginalTexture(handle);
        });
}

void SpriteUIAddressableAtlas::Init(const std::shared_ptr<Engine::Texture2D>& tex) {
    ReleaseAddressable();
    if (!tex) return;
    const Engine::Rect whole(0, 0, static_cast<float>(tex->Width()), static_cast<float>(tex->Height()));
    // At 100 pixels per unit, a texture of 200 by 100 pixels gives a sprite of 2 by 1 units.
    generatedSprite = Engine::Sprite::Create(tex, whole, {0.5f, 0.5f}, 100.0f);
    SetImage(generatedSprite);
}

void SpriteUIAddressableAtlas::Init(const std::shared_ptr<Engine::Sprite>& sprite) {
    ReleaseAddressable();
    SetImage(sprite);
}

void SpriteUIAddressableAtlas::AssignLoadedSpriteToOriginalTexture(Engine::AsyncOperationHandle<Engine::Sprite> handle) {
    Engine::Sprite* loaded = handle.Result();
    // Locking the weak pointer shares ownership with the sprite's existing owners; if there are
    // none it gives null, where shared_from_this would throw.
    SetImage(loaded ? loaded->weak_from_this().lock() : nullptr);
}

void SpriteUIAddressableAtlas::SetImage(const std::shared_ptr<Engine::Sprite>& sprite) {
    Engine::Image* target = image.Get();
    if (!target) return;
    target->SetEnabled(true);
    target->SetSprite(sprite);
    if (useNativeSize) target->SetNativeSize();
}

void SpriteUIAddressableAtlas::ReleaseAddressable() {
    // The image lets go of the made sprite too, so it is freed here and now.
    if (Engine::Image* target = image.Get()) {
        target->SetSprite(nullptr);
        target->SetEnabled(false);
    }
    generatedSprite.reset();
    if (helper) {
        helper->ReleaseInstance();
        helper.reset();
    }
}

void SpriteUIAddressableAtlas::OnDestroy() { ReleaseAddressable(); }

}  // namespace Korvanta::UI
