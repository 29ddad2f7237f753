// The vehicles' tuning as data: every car of the list reads its file, and a bad file names the
// vehicle and the member while the car keeps its place in the list and spawns nothing.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/Content.h"
#include "content/Vehicles/VehicleBuilder.h"
#include "content/Vehicles/VehicleCatalog.h"
#include "content/Vehicles/VehicleTuningReader.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Objects/Templates.h"
#include "engine/Storage/Resources.h"
#include "engine/Testing/Harness.h"
#include "engine/Testing/LogCapture.h"
#include "korvanta/ScriptableObjects/AllVehiclesHolderSO.h"
#include "korvanta/ScriptableObjects/VehicleDatabaseSO.h"
#include "orvik/GamePlay/CarController.h"
#include "tests/Support/TempDirectory.h"

namespace {

using nlohmann::json;

// Reads the file anew on each call, so every caller gets its own copy to edit. A missing or broken
// file makes json::parse throw, which fails the test.
json HatchTuning() {
    std::ifstream in(Content::VehicleTuningReader::TuningFile(KORVANTA_SOURCE_DIR "/content", "hatch"));
    return json::parse(in);
}

TEST(VehicleTuning, EveryVehicleOfTheListReadsItsTuningFile) {
    Engine::Testing::Harness harness;
    Content::RegisterAll();
    auto* list = Korvanta::AllVehiclesHolderSO::Instance();
    ASSERT_NE(list, nullptr);
    const auto& items = list->Items();
    // Fatal, since the loop uses one index for both lists.
    ASSERT_EQ(items.size(), Content::VehicleIds().size());
    for (size_t i = 0; i < items.size(); ++i) {
        const std::string& id = Content::VehicleIds()[i];
        EXPECT_EQ(items[i]->ID(), id) << "the catalogue follows the vehicle list";
        EXPECT_EQ(items[i]->AssetReference().RuntimeKey(), Content::VehicleTemplateKey(id));
        // An empty text means that the tuning was read without an error.
        EXPECT_EQ(Content::VehicleTuningError(id), "") << id;
        ASSERT_NE(Content::FindVehicleDescription(id), nullptr) << id;
        EXPECT_EQ(Content::FindVehicleDescription(id)->displayName, items[i]->CarName()) << id;
    }
    // The catalogue holds only vehicles whose tuning could be read, so equal sizes mean that none
    // was dropped.
    EXPECT_EQ(Content::VehicleCatalog().size(), items.size());
}

TEST(VehicleTuning, ABadOrMissingValueIsRefusedWithOneLineNamingTheVehicleAndTheMember) {
    struct Case {
        const char* what;
        std::function<void(json&)> edit;
        const char* message;
    };
    // Each case spoils one thing in a tuning that is otherwise good, so the error can only come
    // from that edit. 1e300 is a valid JSON number but far beyond the largest float, about 3.4e38,
    // and gets the same message as a number that is not positive. The messages leave out the
    // common prefix with the vehicle and file name.
    const std::vector<Case> cases = {
        {"missing", [](json& j) { j["engine"].erase("MaxMotorTorque_Nm"); }, "\"engine.MaxMotorTorque_Nm\" is missing"},
        {"negative mass", [](json& j) { j["body"]["mass_kg"] = -5; }, "\"body.mass_kg\" must be a number > 0"},
        {"text for a number", [](json& j) { j["wheels"]["forwardFriction"]["stiffness_share"] = "high"; },
         "\"wheels.forwardFriction.stiffness_share\" must be a number >= 0"},
        {"beyond a float", [](json& j) { j["engine"]["CutOffRPM_rpm"] = 1e300; }, "\"engine.CutOffRPM_rpm\" must be a number > 0"},
        {"share above 1", [](json& j) { j["steer"]["ABS_share"] = 1.5; }, "\"steer.ABS_share\" must be a number in [0, 1]"},
        {"no gears", [](json& j) { j["gearbox"]["GearsRatio_ratio"] = json::array(); },
         "\"gearbox.GearsRatio_ratio\" must be a non-empty list of numbers > 0"},
        {"two sizes", [](json& j) { j["body"]["hullSize_m"] = {1.7, 0.6}; }, "\"body.hullSize_m\" must be a list of 3 numbers > 0"},
        {"curve going back", [](json& j) { j["steer"]["SteerLimitCurve_mps_share"] = {{0, 1}, {0, 0.5}}; },
         "\"steer.SteerLimitCurve_mps_share\" must be a non-empty list of [time, value] keys with rising times"},
        {"number for a switch", [](json& j) { j["frontAxle"]["drive"] = 1; }, "\"frontAxle.drive\" must be true or false"},
        {"misspelt member", [](json& j) { j["rearAxle"]["tyrePressure_bar"] = 2.2; },
         "\"rearAxle\" has an unknown member \"tyrePressure_bar\""},
        {"friction without a peak", [](json& j) { j["wheels"]["sidewaysFriction"]["asymptoteSlip_rad"] = 0.1; },
         "\"wheels.sidewaysFriction.asymptoteSlip_rad\" must be greater than extremumSlip_rad"},
        {"idle above the top", [](json& j) { j["engine"]["MinRPM_rpm"] = 8000; }, "\"engine.MaxRPM_rpm\" must be greater than MinRPM_rpm"},
        {"section not an object", [](json& j) { j["gearbox"] = 3; }, "\"gearbox\" must be an object"},
    };
    for (const Case& c : cases) {
        json tuning = HatchTuning();
        c.edit(tuning);
        std::string error;
        EXPECT_FALSE(Content::VehicleTuningReader::Parse("hatch", tuning.dump(), "hatch.tuning.json", error)) << c.what;
        // Compares the whole text, so a second complaint or a line break added to the message
        // would fail too.
        EXPECT_EQ(error, std::string("vehicle 'hatch': hatch.tuning.json: ") + c.message) << c.what;
    }
    std::string error;
    // Text that can't be parsed has no member to name, so the message stops at the file.
    EXPECT_FALSE(Content::VehicleTuningReader::Parse("hatch", "{", "hatch.tuning.json", error));
    EXPECT_EQ(error, "vehicle 'hatch': hatch.tuning.json: not valid JSON");
}

// The content folder copied aside, with the van's tuning broken.
class BrokenVanContent : public ::testing::Test {
protected:
    // Runs before the test body, so the content root already points to the broken copy when the
    // body registers the content. The source folder is only read.
    void SetUp() override {
        std::filesystem::copy(KORVANTA_SOURCE_DIR "/content/data", root.Path() / "data", std::filesystem::copy_options::recursive);
        const auto file = Content::VehicleTuningReader::TuningFile(root.Path(), "van");
        std::ifstream in(file);
        json van = json::parse(in);
        // The same file is written next, so the reader lets go of it first.
        in.close();
        van["engine"].erase("MaxMotorTorque_Nm");
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the content root is switched to it.
        std::ofstream(file) << van.dump(2);
        Engine::Resources::SetContentRoot(root.Path());
    }
    // Runs before the fixture's members are destroyed, so Resources has let go of the copied
    // folder by the time root goes away.
    void TearDown() override { Engine::Resources::Reset(); }

    StorageTests::TempDirectory root;
};

TEST_F(BrokenVanContent, TheVanKeepsItsPlaceInTheListAndSpawningItLogsWhyAndSpawnsNothing) {
    Engine::Testing::Harness harness;
    Content::RegisterAll();
    // One fewer than the six entries of the list below: the van has no catalogue entry but keeps
    // its place in the list.
    EXPECT_EQ(Content::VehicleCatalog().size(), 5u);
    const std::string why = Content::VehicleTuningError("van");
    EXPECT_NE(why.find("vehicle 'van': "), std::string::npos) << why;
    EXPECT_NE(why.find("\"engine.MaxMotorTorque_Nm\" is missing"), std::string::npos) << why;

    auto* list = Korvanta::AllVehiclesHolderSO::Instance();
    ASSERT_EQ(list->Items().size(), 6u);
    // The fifth of six entries. Dropping the van would move the vehicle after it to index 4, and a
    // saved 4 would then pick the wrong one.
    EXPECT_EQ(list->Items()[4]->ID(), "van") << "saved indices keep their meaning";

    // Starts after registration, so only what the spawn itself logs is counted.
    Engine::Testing::LogCapture log;
    EXPECT_EQ(Engine::Instantiate(Content::VehicleTemplateKey("van")), nullptr);
    // One frame, so that an object or an error that turns up only on the next step is caught as
    // well.
    harness.Step();
    EXPECT_EQ(Engine::FindObjectOfType<Orvik::CarController>(), nullptr);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1);
    // With the total above also at 1, the only error logged is the one that carries the full
    // reason.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, why), 1);

    Engine::SceneObject* truck = Engine::Instantiate(Content::VehicleTemplateKey("truck"));
    ASSERT_NE(truck, nullptr) << "the vehicle after it still spawns";
    EXPECT_NE(truck->GetComponent<Orvik::CarController>(), nullptr);
}

}  // namespace
