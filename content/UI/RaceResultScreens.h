#pragma once

namespace Engine {
class Transform;
class View;
}  // namespace Engine

namespace Korvanta {
class LastRaceWinViewController;
class PreWinViewController;
class RaceLoseViewController;
class RaceWinViewController;
}  // namespace Korvanta

namespace Content {

// The views that end a race: the pre-win celebration over the finish's slow motion, the win view,
// the win view after the game's last race, and the lose view with its extra chance.
class RaceResultScreens {
public:
    static constexpr const char* PreWinViewName = "PreWin";
    static constexpr const char* RaceWinViewName = "RaceWin";
    static constexpr const char* LastRaceWinViewName = "LastRaceWin";
    static constexpr const char* RaceLoseViewName = "RaceLose";

    // Each builds its view under `parent`; `view` is its navigation view.
    static Korvanta::PreWinViewController* BuildPreWin(Engine::Transform* parent, Engine::View*& view);
    static Korvanta::RaceWinViewController* BuildRaceWin(Engine::Transform* parent, Engine::View*& view);
    static Korvanta::LastRaceWinViewController* BuildLastRaceWin(Engine::Transform* parent, Engine::View*& view);
    static Korvanta::RaceLoseViewController* BuildRaceLose(Engine::Transform* parent, Engine::View*& view);
};

}  // namespace Content
