// The shared settings of the track's props read from their data asset: a member that does not read
// keeps its default with one error line naming it, and the rest of the asset still counts.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "content/Track/TrackPropSettings.h"
#include "engine/Storage/Resources.h"
#include "engine/Testing/Harness.h"
#include "engine/Testing/LogCapture.h"
#include "tests/Support/TempDirectory.h"

namespace {

using Content::TrackPropSettings;

class PropSettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(_content.Path() / "data" / "Props");
        Engine::Resources::SetContentRoot(_content.Path());
        Engine::Resources::RegisterClass<TrackPropSettings>("TrackPropSettings");
    }
    void TearDown() override { Engine::Resources::Reset(); }
    void Write(const nlohmann::json& j) { std::ofstream(_content.Path() / "data" / "Props" / "TrackProps.json") << j.dump(2); }

    Engine::Testing::Harness harness;
    StorageTests::TempDirectory _content;
};

// The elevator writes its three speeds into the curve's first three keys: a shorter curve is
// refused at load, the default kept, and the elevator's other members and the other props read.
TEST_F(PropSettingsFile, AnElevatorCurveOfFewerThanThreeKeysIsRefusedWithOneError) {
    Write({{"class", "TrackPropSettings"},
           {"mine", {{"force", {0, 55, 0}}}},
           {"elevator", {{"lift", 5}, {"distanceVelocityCurve", {{0, 0, 0, 0}, {1, 0, 0, 0}}}}}});
    Engine::Testing::LogCapture log;
    const TrackPropSettings* settings = TrackPropSettings::Get();
    ASSERT_NE(settings, nullptr);
    ASSERT_EQ(log.Count(Engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("elevator.distanceVelocityCurve")) << log.Lines()[0].text;
    EXPECT_EQ(settings->elevator.distanceVelocityCurve.Length(), 3) << "the default curve";
    EXPECT_FLOAT_EQ(settings->elevator.lift, 5.0f);
    EXPECT_FLOAT_EQ(settings->mine.force.y, 55.0f);
    EXPECT_FLOAT_EQ(settings->mineField.spacing, TrackPropSettings::MineField{}.spacing) << "absent: the default";
}

}  // namespace
