/*
 * Checks how settings and layer masks come out of registered content and out of raw JSON. The
 * first two tests read loaded assets and so depend on the registration in SetUp. The last feeds
 * JSON straight into local objects and counts the logged errors, whatever the assets hold.
 */
#include <gtest/gtest.h>

#include "content/Content.h"
#include "engine/Physics/Physics.h"
#include "engine/Storage/Resources.h"
#include "engine/Testing/Harness.h"
#include "engine/Testing/LogCapture.h"
#include "orvik/Balance/B.h"
#include "orvik/Balance/LayerSettings.h"
#include "orvik/Balance/Settings.h"

namespace {

using Engine::LogLevel;

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override { Content::RegisterAll(); }
    Engine::Testing::Harness h;
};

TEST_F(SettingsTest, ContentSettingsLoadOnceAndAgainAfterTheAssetIsGone) {
    Orvik::Settings* settings = Orvik::B::Settings();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(Orvik::B::Settings(), settings);
    EXPECT_EQ(Orvik::B::GameSettings()->EnumMeasurementSystem, Orvik::MeasurementSystem::KM);
    // The expected index is looked up by name, so renumbering the layers does not break the check.
    EXPECT_EQ(Orvik::B::GameSettings()->LayerForAiDetection.value, Engine::Physics::NameToLayer("AIDetection"));
    EXPECT_EQ(Orvik::B::ResourcesSettings()->DefaultGroundDetection, "GroundDetection");

    Engine::Resources::UnloadAll();
    // `settings` is not touched after the unload; the new pointer is judged by its contents, since
    // its address proves nothing.
    Orvik::Settings* again = Orvik::B::Settings();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GameSettings.LayerForAiDetection.value, Engine::Physics::NameToLayer("AIDetection"));
}

TEST_F(SettingsTest, LayerMasksAreReadFromLayerNames) {
    auto* layers = Engine::Resources::Load<Orvik::LayerSettings>("LayerSettings");
    ASSERT_NE(layers, nullptr);
    EXPECT_EQ(layers->VehicleMask, Engine::Physics::GetMask({"Vehicle"}));
    EXPECT_EQ(layers->RoadMask, Engine::Physics::GetMask({"Default", "Road"}));
    EXPECT_EQ(layers->ResetCarTrigger, Engine::Physics::GetMask({"ResetCarTrigger"}));
    EXPECT_EQ(layers->TrailerConnectorMask, Engine::Physics::GetMask({"TrailerConnector"}));
}

TEST_F(SettingsTest, BadValuesKeepTheirDefaultsWithOneErrorEach) {
    Engine::Testing::LogCapture log;
    Orvik::Settings settings;
    settings.LoadEditorValues(nlohmann::json::parse(R"({
        "GameSettings": {"EnumMeasurementSystem": "Furlong", "LayerForAiDetection": "NoSuchLayer", "AvailableVehicles": 3},
        "ResourcesSettings": {"DefaultGroundDetection": 5}
    })"));
    // One error each for an unknown enum name, an unknown layer name, a number for a list and a
    // number for a string.
    EXPECT_EQ(log.Count(LogLevel::Error), 4);
    EXPECT_EQ(settings.GameSettings.EnumMeasurementSystem, Orvik::MeasurementSystem::KM);
    EXPECT_EQ(settings.GameSettings.LayerForAiDetection.value, 0);
    EXPECT_TRUE(settings.GameSettings.AvailableVehicles.empty());
    EXPECT_TRUE(settings.ResourcesSettings.DefaultGroundDetection.empty());

    Orvik::LayerSettings masks;
    masks.LoadEditorValues(nlohmann::json::parse(R"({"RoadMask": ["Road", 40], "VehicleMask": "Vehicle"})"));
    // The count runs on from the 4 above, so these two masks add one error each. The valid "Road"
    // beside the bad 40 does not leave a partial mask.
    EXPECT_EQ(log.Count(LogLevel::Error), 6);
    EXPECT_EQ(masks.RoadMask, 0);
    EXPECT_EQ(masks.VehicleMask, 0);
}

}  // namespace
