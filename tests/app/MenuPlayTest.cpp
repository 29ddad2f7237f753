// The main menu's screens played end to end by the runner's play files (tests/app/plays), as a
// player works them: what each run leaves saved, in force and in the analytics record.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/Support/ServiceRecordLines.h"
#include "tests/app/RunnerFixture.h"

namespace RunnerTests {
namespace {

using Strings = std::vector<std::string>;

class MenuPlay : public Runner {
protected:
    RunResult Play(const char* file, std::vector<std::string> extra = {}) {
        std::vector<std::string> args = {"--play", std::string(KORVANTA_SOURCE_DIR "/tests/app/plays/") + file, "--log-level", "error"};
        args.insert(args.end(), extra.begin(), extra.end());
        return Run(Headless(args));
    }

    nlohmann::json SavedVehicle(const std::string& id) const {
        for (const auto& item : Saved("AllVehicles").value("it", nlohmann::json::array()))
            if (item.value("id", "") == id) return item;
        return {};
    }

    Strings DesignEvents() const { return TestSupport::DesignEventIds(dataDir / "services.jsonl"); }

    // `expected` appears in `events` in this order (other events may come between).
    static ::testing::AssertionResult InOrder(const Strings& events, const Strings& expected) {
        auto at = events.begin();
        for (const std::string& e : expected) {
            at = std::find(at, events.end(), e);
            if (at == events.end()) return ::testing::AssertionFailure() << "'" << e << "' missing or out of order";
            ++at;
        }
        return ::testing::AssertionSuccess();
    }

    std::string ServicesWithFreeRoamAt(int levels) {
        const auto file = dataDir / "services-override.json";
        std::ofstream(file) << nlohmann::json{{"remoteConfig", {{"values", {{"free_roam_unlock", std::to_string(levels)}}}}}}.dump();
        return file.string();
    }
};

// Garage first: the estate is unlocked by two videos (its count shown and saved), chosen, and its
// race card starts the first race, which the autopilot wins up to the win view, whose Next leads
// into the second race.
TEST_F(MenuPlay, AVehicleUnlockedByVideosIsPickedAndItsRaceCardStartsTheRaceToItsWin) {
    const RunResult r = Play("UnlockAndRace.json", {"--autopilot"});
    ASSERT_EQ(r.exitCode, Korvanta::App::ExitOk) << r.err;
    const nlohmann::json status = StatusOf(r);
    EXPECT_EQ(status["errors"], 0);
    EXPECT_EQ(status["race"]["id"], "Beginner_2");
    EXPECT_EQ(status["race"]["state"], "intro");

    EXPECT_EQ(SavedVehicle("estate")["iu"], true);
    EXPECT_EQ(SavedVehicle("estate")["wa"], 2);
    EXPECT_EQ(Saved("GlobalVariables")["svi"], 2) << "the garage's choice, saved as it closed";
    EXPECT_TRUE(InOrder(DesignEvents(), {"car_unlock:estate:1:click", "ads:level:rewarded:car_unlock:watched", "car_unlock:estate:1:watched",
                                         "car_unlock:estate:2:click", "car_unlock:estate:2:car_unlocked", "car_unlock:estate:2:watched",
                                         "levels:0:first_start", "car_select:estate:0", "levels:0:success", "levels:1:level_unlock",
                                         "levels:0:next_level", "levels:1:first_start", "car_select:estate:1"}));
}

// Race first: the level card only stores the race and leads to the garage, whose play button
// starts it behind the before-level interstitial.
TEST_F(MenuPlay, ARaceChosenFirstIsStartedByTheGaragesPlayButton) {
    const RunResult r = Play("RaceFirst.json");
    ASSERT_EQ(r.exitCode, Korvanta::App::ExitOk) << r.err;
    const nlohmann::json status = StatusOf(r);
    EXPECT_EQ(status["race"]["id"], "Professional_3");
    EXPECT_EQ(status["race"]["state"], "intro");
    EXPECT_EQ(status["errors"], 0);
    EXPECT_TRUE(InOrder(DesignEvents(), {"ads:level:interstitial:before_level:seen", "levels:7:first_start", "car_select:hatch:7"}));
}

TEST_F(MenuPlay, TheSettingsSaveSoundAndQualityAndPutTheQualityInForceOnClosing) {
    const RunResult r = Play("Settings.json");
    ASSERT_EQ(r.exitCode, Korvanta::App::ExitOk) << r.err;
    const nlohmann::json status = StatusOf(r);
    EXPECT_EQ(status["ui"]["node"], "MainMenu");
    EXPECT_EQ(status["settings"]["qualityLevel"], 2);
    EXPECT_EQ(status["settings"]["volume"], 0.0);
    EXPECT_EQ(Saved("GlobalVariables")["ql"], 2);
    EXPECT_EQ(Saved("GlobalVariables")["snd"], false);
    EXPECT_EQ(DesignEvents(), Strings{"car_unlock:hatch:0:car_unlocked"}) << "the settings report nothing; the first vehicle's unlock at load does";

    // The next start puts both in force from the save.
    const nlohmann::json next = StatusOf(Run(Headless({"--frames", "60"})));
    EXPECT_EQ(next["settings"]["qualityLevel"], 2);
    EXPECT_EQ(next["settings"]["volume"], 0.0);
}

// The free-roam card opens at the remote count of completed levels: with none asked it leads
// through the garage into the free-roam race; with the content's three it stays shut.
TEST_F(MenuPlay, FreeRoamOpensByTheRemoteValueAndLeadsThroughTheGarage) {
    const RunResult open = Play("FreeRoam.json", {"--services", ServicesWithFreeRoamAt(0)});
    ASSERT_EQ(open.exitCode, Korvanta::App::ExitOk) << open.err;
    const nlohmann::json status = StatusOf(open);
    EXPECT_EQ(status["race"]["id"], "FreeRoam_1");
    EXPECT_EQ(status["race"]["state"], "intro");
    EXPECT_TRUE(InOrder(DesignEvents(), {"levels:free_roam:first_start", "car_select:hatch:free_roam"}));

    std::filesystem::remove_all(dataDir);
    const RunResult shut = Play("FreeRoam.json");
    EXPECT_EQ(shut.exitCode, Korvanta::App::ExitPlayFailed);
    EXPECT_NE(shut.err.find("'MainMenuCanvas/SelectMode/Cards/FreeRoam' is not interactable"), std::string::npos) << shut.err;
}

}  // namespace
}  // namespace RunnerTests
