// Every race of the content driven by the runner's autopilot from the main menu to its win, each
// as the highest race its category has unlocked: the win unlocks the next one and saves it.

#include <fstream>
#include <string>

#include "korvanta/ScriptableObjects/RaceCategoryListHolderSO.h"
#include "tests/Support/RaceTrack.h"
#include "tests/app/RunnerFixture.h"

namespace RunnerTests {
namespace {

struct Placing {
    std::string category;  // the category's save id
    int index = -1;        // the race's place in it
};

// Where the race stands in its category, read before the run.
Placing PlacingOf(const std::string& raceId) {
    Engine::Testing::Harness harness;
    Content::RegisterAll();
    for (const auto& r : Korvanta::AllRacesHolderSO::Instance()->AllRaces())
        if (r && r->RaceId() == raceId) {
            Korvanta::RaceCategoryListHolderSO* category = r->RaceCategoryListHolder();
            return {category->ID(), category->GetRaceIndex(r.Get())};
        }
    return {};
}

// The category's saved "ari" in the data directory, -1 when there is none.
int SavedActiveIndex(const std::filesystem::path& dataDir, const std::string& category) {
    std::ifstream in(dataDir / "prefs.json");
    const nlohmann::json prefs = nlohmann::json::parse(in, nullptr, false);
    if (!prefs.is_object()) return -1;
    const nlohmann::json races = nlohmann::json::parse(prefs["strings"].value("AllRaces", "{}"), nullptr, false);
    for (const auto& item : races.value("it", nlohmann::json::array()))
        if (item.value("id", "") == category) return item.value("ari", 0);
    return 0;
}

class EveryRace : public Runner, public ::testing::WithParamInterface<std::string> {};

TEST_P(EveryRace, IsWonByTheAutopilotAndUnlocksTheNext) {
    const Placing placing = PlacingOf(GetParam());
    ASSERT_GE(placing.index, 0);
    {
        // The race is its category's highest playable one.
        const nlohmann::json races = {{"it", {{{"id", placing.category}, {"ari", placing.index}, {"lpi", placing.index - 1}}}}};
        std::ofstream out(dataDir / "prefs.json");
        out << nlohmann::json({{"ints", nlohmann::json::object()}, {"strings", {{"AllRaces", races.dump()}}}}).dump();
    }
    RunResult r = Run(Headless({"--race", GetParam(), "--autopilot", "--until-race-end", "--seconds", "400", "--log-level", "warning"}));
    ASSERT_EQ(r.exitCode, Korvanta::App::ExitOk) << r.err;
    const nlohmann::json status = StatusOf(r);
    const nlohmann::json& race = status["race"];
    EXPECT_EQ(race["id"], GetParam());
    EXPECT_EQ(race["state"], "won") << race;
    EXPECT_EQ(race["objectivePassed"], true);
    EXPECT_EQ(race["finishType"], "Win");
    EXPECT_EQ(status["errors"], 0);
    EXPECT_EQ(SavedActiveIndex(dataDir, placing.category), placing.index + 1);
    ::testing::Test::RecordProperty("race_time_s", std::to_string(race["raceTime"].get<double>()));
    ::testing::Test::RecordProperty("respawns_left", std::to_string(race["respawnsLeft"].get<int>()));
}

INSTANTIATE_TEST_SUITE_P(Races, EveryRace, ::testing::ValuesIn(TrackTests::AllRaceIds()), [](const auto& info) { return info.param; });

}  // namespace
}  // namespace RunnerTests
