#pragma once

#include <string_view>

namespace Korvanta::Helper {

// Names of the game events sent to the UI framework's screen graph; each text is its own name.
// Which transition a name triggers is the graph's content, not the code's.
class GameEventNameStrings {
public:
    GameEventNameStrings() = delete;

    static constexpr std::string_view OnEmptyState = "OnEmptyState";
    static constexpr std::string_view OnGoToLevels = "OnGoToLevels";
    static constexpr std::string_view OnGoToMainMenu = "OnGoToMainMenu";
    static constexpr std::string_view OnGoToGarage = "OnGoToGarage";
    static constexpr std::string_view OnGoToModes = "OnGoToModes";
    static constexpr std::string_view OnRacePreWin = "OnRacePreWin";
    static constexpr std::string_view OnRaceWin = "OnRaceWin";
    static constexpr std::string_view OnLastRaceWin = "OnLastRaceWin";
    static constexpr std::string_view OnRaceLose = "OnRaceLose";
    static constexpr std::string_view OnExtraChance = "OnExtraChance";
};

}  // namespace Korvanta::Helper
