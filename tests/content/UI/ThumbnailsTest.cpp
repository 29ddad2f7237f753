// The menu cards' pictures headless: every vehicle and race has its own, of its size, undrawn.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "content/UI/Thumbnails.h"
#include "engine/Addressables/Addressables.h"
#include "engine/Rendering/RenderTexture.h"
#include "engine/Rendering/Sprite.h"
#include "korvanta/ScriptableObjects/AllRacesHolderSO.h"
#include "korvanta/ScriptableObjects/AllVehiclesHolderSO.h"
#include "tests/Support/StartupFixture.h"

namespace {

using Content::Thumbnails;

using ThumbnailsHeadless = StartupTests::StartupFixture;

// Works from the catalogue outwards: the picture counts must match the vehicle and race holders,
// then each key is loaded as a sprite and traced back to its picture's texture.
TEST_F(ThumbnailsHeadless, EveryVehicleAndRaceHasAnUndrawnPictureOfItsOwnHeadless) {
    Boot();
    ASSERT_TRUE(StepUntil([] { return IsOpen("Garage"); }));
    EXPECT_EQ(Thumbnails::Vehicles().size(), Korvanta::AllVehiclesHolderSO::Instance()->Items().size());
    EXPECT_EQ(Thumbnails::Races().size(), Korvanta::AllRacesHolderSO::Instance()->AllRaces().size());
    // Keyed by address, so a texture shared by two pictures is kept once: 3 vehicles and 2 races
    // with one shared texture would leave 4 entries against a sum of 5.
    std::set<const Engine::RenderTexture*> textures;
    for (const auto* list : {&Thumbnails::Vehicles(), &Thumbnails::Races()})
        for (const Thumbnails::Picture& picture : *list) {
            auto load = Engine::Addressables::LoadAssetAsync<Engine::Sprite>(picture.key);
            // One step is all the load gets; a key still pending after it ends the test before the
            // result is read.
            harness.Step();
            ASSERT_TRUE(load.IsDone()) << picture.key;
            ASSERT_NE(load.Result(), nullptr) << picture.key;
            // Ties the key to this very texture, which a sprite of the right size alone would not
            // prove.
            EXPECT_EQ(load.Result()->Source(), picture.texture) << picture.key;
            EXPECT_EQ(picture.texture->Width(), Thumbnails::Width);
            EXPECT_EQ(picture.texture->Height(), Thumbnails::Height);
            EXPECT_EQ(picture.texture->WriteCount(), 0) << "nothing is drawn headless";
            textures.insert(picture.texture.get());
            Engine::Addressables::Release(load);
        }
    EXPECT_EQ(textures.size(), Thumbnails::Vehicles().size() + Thumbnails::Races().size()) << "one texture each";
}

}  // namespace
