#pragma once

namespace Korvanta {
class RacingUIController;
}

namespace Content {

// The racing scene's interface: its canvas with the HUD, the intro cinematic's overlay, the pause
// view and the race's result views, the racing view router, and the screen graph the race flow
// drives with its game events.
class RacingScreens {
public:
    static constexpr const char* CanvasName = "RacingCanvas";
    static constexpr const char* StartNode = "Start";  // the HUD under the intro's overlay
    static constexpr const char* InRaceNode = "InRace";
    static constexpr const char* PauseNode = "Pause";
    static constexpr const char* ResumedNode = "Resumed";  // the HUD again, once the pause view is closed
    static constexpr const char* PreWinNode = "PreWin";
    static constexpr const char* RaceWinNode = "RaceWin";
    static constexpr const char* LastRaceWinNode = "LastRaceWin";
    static constexpr const char* RaceLoseNode = "RaceLose";
    static constexpr const char* EmptyNode = "Empty";

    // Builds it in the scene being built; answers its view router, for the scene's references.
    static Korvanta::RacingUIController* Build();
};

}  // namespace Content
