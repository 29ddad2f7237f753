/*
 * Runs the game headless with a chosen scene, vehicle and driver, and reads the vehicle's state
 * from the JSON status. Script writes input files into the test's directory and returns their
 * paths for the command line, and Run collects the exit code and both output streams. Each run
 * gets a fresh harness, while the runs of one test share the data directory. The tests cover
 * repeatable driving by script and by autopilot, a parked car, and refusals of bad names, scripts
 * and tuning.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Runner.h"
#include "engine/Storage/Resources.h"
#include "engine/Testing/Harness.h"
#include "tests/Support/TestDataDirectory.h"

namespace {

class VehicleRunner : public ::testing::Test {
protected:
    void SetUp() override { dir = TestSupport::TestDataDirectory("VehicleRunner"); }

    // Returns the path as text so that a call can stand directly in an argument list. An existing
    // file of the same name is overwritten.
    std::string Script(const std::string& name, const std::string& text) {
        std::filesystem::path p = dir / name;
        std::ofstream(p) << text;
        return p.string();
    }

    struct Result {
        int exitCode;
        std::string out, err;
    };
    Result Run(std::vector<std::string> extra) {
        Engine::Testing::Harness harness;
        // The data directory lies one level below dir, which keeps what the game writes apart from
        // the scripts and content a test puts there.
        std::vector<std::string> args = {"korvanta", "--headless", "--status", "--log-level", "error", "--data-dir", (dir / "data").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        // Filled after args is complete, because the pointers refer to the strings inside it.
        std::vector<const char*> argv;
        for (const std::string& a : args) argv.push_back(a.c_str());
        std::ostringstream out, err;
        int code = Korvanta::App::RunMain(static_cast<int>(argv.size()), argv.data(), out, err);
        return {code, out.str(), err.str()};
    }

    std::filesystem::path dir;
};

// The path is joined by the compiler from adjacent literals, so KORVANTA_SOURCE_DIR must be
// defined as a quoted string.
const char* kStandard = KORVANTA_SOURCE_DIR "/content/scripts/standard20s.json";

TEST_F(VehicleRunner, DrivesTheChosenVehicleOnTheTestTrackAndRepeatsItByteForByte) {
    const std::vector<std::string> args = {"--start-scene", "TestTrack", "--vehicle", "saloon", "--drive", kStandard, "--seconds", "12"};
    Result first = Run(args);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    Result second = Run(args);
    // The status holds positions and speeds, so equal text means that the simulation itself
    // repeated, not just its outcome.
    EXPECT_EQ(first.out, second.out);

    const nlohmann::json status = nlohmann::json::parse(first.out);
    EXPECT_EQ(status["activeScene"], "TestTrack") << "the started scene, not the boot scene";
    nlohmann::json vehicle = status["vehicle"];
    EXPECT_EQ(vehicle["id"], "saloon");
    // After 11 s of full throttle and 1 s of braking the saloon is well down the straight, still rolling.
    EXPECT_GT(vehicle["position"][2].get<double>(), 100.0);
    EXPECT_GT(vehicle["speedMs"].get<double>(), 5.0);
    // Both speeds are reported separately and must agree: 5 m/s, for example, is 18 km/h.
    EXPECT_NEAR(vehicle["speedKmh"].get<double>(), vehicle["speedMs"].get<double>() * 3.6, 1e-3);
    EXPECT_GE(vehicle["gear"].get<int>(), 1);
    EXPECT_GT(vehicle["engineRpm"].get<double>(), 0.0);
    EXPECT_EQ(vehicle["parts"]["Engine"], 100.0);
    // Engine, four wheels, ten lamps, the glass, two mirrors and the dashboard.
    EXPECT_EQ(vehicle["parts"].size(), 19u);
}

// The autopilot drives the test track's route: up the straight towards its 20 m/s limit (the
// pedal eases off as the car nears it), the same way on every run.
TEST_F(VehicleRunner, StartsTheVehicleYardByNameWithItsCarParkedAndNoErrors) {
    Result r = Run({"--start-scene", "VehicleYard", "--seconds", "3"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const nlohmann::json status = nlohmann::json::parse(r.out);
    EXPECT_EQ(status["activeScene"], "VehicleYard");
    EXPECT_EQ(status["errors"], 0);
    EXPECT_LT(status["vehicle"]["speedKmh"].get<double>(), 0.5) << "the yard opens on foot: the car waits";
}

TEST_F(VehicleRunner, TheAutopilotDrivesTheTestTracksRoute) {
    const std::vector<std::string> args = {"--start-scene", "TestTrack", "--vehicle", "hatch", "--autopilot", "--seconds", "15"};
    Result first = Run(args);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(first.out, Run(args).out);
    nlohmann::json vehicle = nlohmann::json::parse(first.out)["vehicle"];
    EXPECT_GT(vehicle["position"][2].get<double>(), 150.0);
    // Index 0 is the sideways position and index 2 the distance along the straight, so the car may
    // stray by at most 1 m while it covers more than 150 m.
    EXPECT_NEAR(vehicle["position"][0].get<double>(), 0.0, 1.0) << "on the straight";
    EXPECT_GT(vehicle["speedMs"].get<double>(), 12.0);
    // Half a metre per second above the 20 m/s limit is allowed for overshoot.
    EXPECT_LT(vehicle["speedMs"].get<double>(), 20.5);
    EXPECT_EQ(nlohmann::json::parse(first.out)["errors"], 0);
}

TEST_F(VehicleRunner, RefusesUnknownScenesVehiclesAndBadScriptsWithOneLine) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{"--start-scene", "Moon"}, "unknown scene 'Moon'"},
        {{"--vehicle", "tank"}, "unknown vehicle 'tank'"},
        {{"--vehicle", "../Vehicles/hatch"}, "unknown vehicle"},
        {{"--drive", (dir / "missing.json").string()}, "cannot read drive script"},
        {{"--drive", Script("bad.json", "{\"throttle\": [[0, 2]]}")}, "\"throttle\" key 0 value must lie in [0, 1]"},
    };
    for (const Case& c : cases) {
        Result r = Run(c.args);
        EXPECT_EQ(r.exitCode, Korvanta::App::ExitUsage) << c.message;
        EXPECT_TRUE(r.out.empty()) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

TEST_F(VehicleRunner, RefusesAVehicleWhoseTuningDoesNotReadWithThatLine) {
    const std::filesystem::path content = dir / "content";
    std::filesystem::create_directories(content);
    // The test damages a copy, so the source tree's data stays as it is for other tests.
    std::filesystem::copy(KORVANTA_SOURCE_DIR "/content/data", content / "data", std::filesystem::copy_options::recursive);
    const std::filesystem::path van = content / "data" / "Vehicles" / "van.tuning.json";
    // The temporary stream is closed at the end of this statement, before the same file is opened
    // for writing and truncated below.
    nlohmann::json tuning = nlohmann::json::parse(std::ifstream(van));
    tuning["gearbox"]["MainRatio_ratio"] = 0;
    std::ofstream(van) << tuning.dump();
    // The content root is global and has to point at the copy before either run starts.
    Engine::Resources::SetContentRoot(content);

    Result r = Run({"--start-scene", "TestTrack", "--vehicle", "van", "--seconds", "1"});
    Result truck = Run({"--start-scene", "TestTrack", "--vehicle", "truck", "--seconds", "1"});
    // Reset only after both runs, since the truck must load from the same copy, and before the
    // checks, so that later tests find the usual content.
    Engine::Resources::Reset();
    EXPECT_EQ(r.exitCode, Korvanta::App::ExitUsage);
    EXPECT_TRUE(r.out.empty());
    // The whole message is compared: it names the vehicle, the file and the offending key with the
    // rule it broke.
    EXPECT_EQ(r.err, "korvanta: vehicle 'van': " + van.string() + ": \"gearbox.MainRatio_ratio\" must be a number > 0\n");
    // One unreadable tuning file stops only its own vehicle; the truck beside it still drives.
    EXPECT_EQ(truck.exitCode, 0) << truck.err;
}

}  // namespace
