#pragma once

namespace Content {

// The pieces the main menu's lists are made of, as object templates: the garage's vehicle card, the
// level map's column, its race card and the marker after the last race.
class MainMenuTemplates {
public:
    static constexpr const char* VehicleCard = "VehicleCard";
    static constexpr const char* LevelColumn = "LevelColumn";
    static constexpr const char* RaceCard = "RaceCard";
    static constexpr const char* LevelMapEnd = "LevelMapEnd";

    static constexpr float CardWidth = 320;        // reference pixels, the vehicle card
    static constexpr float CardHeight = 220;       // reference pixels
    static constexpr float RaceCardSize = 290;     // reference pixels, square
    static constexpr float ColumnWidth = 320;      // reference pixels
    static constexpr float ColumnHeight = 640;     // reference pixels

    static void Register();
};

}  // namespace Content
