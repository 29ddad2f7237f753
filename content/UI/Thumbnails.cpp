/*
 * Keeps the list of menu card pictures and publishes each one as an addressable sprite. Register
 * walks the vehicle and race holders, and Make creates a texture, wraps it in a sprite and
 * registers that under the thumbnail key. The list and the sprite share the texture, so what is
 * later drawn into it appears on the cards without loading anything again.
 */
#include "content/UI/Thumbnails.h"

#include "engine/Addressables/Addressables.h"
#include "engine/Rendering/RenderTexture.h"
#include "engine/Rendering/Sprite.h"
#include "korvanta/ScriptableObjects/AllRacesHolderSO.h"
#include "korvanta/ScriptableObjects/AllVehiclesHolderSO.h"
#include "korvanta/ScriptableObjects/RaceSO.h"
#include "korvanta/ScriptableObjects/VehicleDatabaseSO.h"

namespace Content {

namespace {

struct Registry {
    std::vector<Thumbnails::Picture> vehicles, races;
};

Registry& State() {
    static Registry registry;
    return registry;
}

Thumbnails::Picture Make(const std::string& key, std::string subject, std::string place) {
    auto texture = std::make_shared<Engine::RenderTexture>(Thumbnails::Width, Thumbnails::Height, 24);
    texture->SetName(key);
    auto sprite = Engine::Sprite::Create(texture, {0.5f, 0.5f});
    // The lambda holds its own share of the sprite, so every load of the key gets this same
    // sprite, whatever happens to the list.
    Engine::Addressables::RegisterMadeAsset(key, [sprite] { return std::static_pointer_cast<Engine::Object>(sprite); });
    return {key, std::move(subject), std::move(place), std::move(texture)};
}

}  // namespace

void Thumbnails::Register() {
    Registry& r = State();
    // Starting from empty keeps a repeated call from listing pictures twice. References handed out
    // earlier stay valid but see the new contents.
    r = {};
    if (const Korvanta::AllVehiclesHolderSO* vehicles = Korvanta::AllVehiclesHolderSO::Instance())
        for (const auto& vehicle : vehicles->Items())
            if (vehicle && vehicle->CarThumbnail().RuntimeKeyIsValid())
                r.vehicles.push_back(Make(vehicle->CarThumbnail().RuntimeKey(), vehicle->AssetReference().RuntimeKey(), {}));
    if (Korvanta::AllRacesHolderSO* races = Korvanta::AllRacesHolderSO::Instance())
        for (const auto& race : races->AllRaces())
            if (race && race->RaceThumbnail().RuntimeKeyIsValid())
                r.races.push_back(Make(race->RaceThumbnail().RuntimeKey(), race->RaceId(), race->BaseSceneName()));
}

const std::vector<Thumbnails::Picture>& Thumbnails::Vehicles() { return State().vehicles; }

const std::vector<Thumbnails::Picture>& Thumbnails::Races() { return State().races; }

}  // namespace Content
