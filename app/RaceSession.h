#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "engine/Objects/Ref.h"
#include "korvanta/InRace/RaceFinishType.h"

namespace Engine {
class TimelineDirector;
}

namespace Korvanta {
class AdditiveTrackManager;
class RacingManager;
class RaceSO;
}

namespace Korvanta::App {

// What the runner does for --race, --skip-intro and --until-race-end: once the main menu is up it
// starts the race as the race cards do, follows the state of whatever race is played (for --status
// and the play files' conditions), skips the intro when asked and says when the run may end.
class RaceSession {
public:
    // The session of the run under way, or null.
    static const RaceSession* Running();

    static constexpr double EndViewHoldSeconds = 4.0;  // real seconds the run goes on after the end view

    RaceSession();
    ~RaceSession();
    RaceSession(const RaceSession&) = delete;
    RaceSession& operator=(const RaceSession&) = delete;

    // Checks the race id against the races database (after Content::RegisterAll); false with one
    // line in `error` for a race that does not exist.
    bool Prepare(const RunOptions& options, std::string& error);

    // Once per frame, after it: starts the race from the main menu, then follows it.
    void AfterFrame();

    // --until-race-end: the end view was sent EndViewHoldSeconds of real time ago.
    bool EndReached() const;

    // "loading" (also in the main menu before the race is picked), "intro", "racing", "won" or "lost".
    std::string State() const;
    // The "race" member of the status, or nothing without --race and before any race.
    std::optional<nlohmann::ordered_json> Status() const;

private:
    void StartRace();
    void SkipIntro();
    bool IntroPlaying() const;
    double RaceTime() const;

    void OnRacingManagerEnabled(RacingManager* racingManager);
    void OnAdditiveTrackSceneLoaded(AdditiveTrackManager* additiveTrackManager);
    void OnRaceFinish(bool isCompleted, RaceFinishType raceFinishType);
    void OnRespawn(bool isExtraChance);

    std::string _raceId;
    bool _skipIntro = false;
    bool _vehicleGiven = false;  // --vehicle chose it; else the saved one drives
    bool _started = false;       // the race card's work has been done
    bool _introSkipped = false;  // in this load of the racing scene

    // The current load of the racing scene.
    Engine::Ref<RacingManager> _racingManager;
    Engine::Ref<AdditiveTrackManager> _additiveTrackManager;
    Engine::Ref<Engine::TimelineDirector> _introDirector;
    bool _additiveArrived = false;
    bool _racing = false;        // the intro is over and the race not decided
    bool _decided = false;       // a finish has decided the race (until an extra chance)
    std::optional<RaceFinishType> _finishType;  // the last decided finish
    bool _won = false;
    double _raceTime = 0;        // scaled seconds of racing before the current stretch
    double _stretchStart = 0;    // game time the current stretch of racing began
    std::optional<double> _endViewAt;  // real time the end view was sent
};

}  // namespace Korvanta::App
