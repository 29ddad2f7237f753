#pragma once

#include "korvanta/Analytics/LevelAnalytics.h"

namespace Korvanta {

// The steps the racing scene's result and pause views take as the player leaves the race: each exit
// first empties the screen graph (no view stays open across the scene change), then raises its
// request or loads the main menu; most report the choice and ask for an interstitial.
class RaceViewExits {
public:
    RaceViewExits() = delete;

    // "OnEmptyState" to the screen graph.
    static void SendEmptyState();
    // Through the scene flow of the persistent root; nothing without one.
    static void LoadMainScene();
    static void LogLevel(int raceIndex, LevelAnalytics levelAnalytics);
    // The level's replay report and the chosen car's race state "replay".
    static void LogReplay(int raceIndex, LevelAnalytics levelAnalytics);
    // A watched skip-level video: skip_level reported, the screen emptied, SkipRace raised.
    static void SkipLevel(int raceIndex);
};

}  // namespace Korvanta
