#pragma once

namespace Korvanta {
class MainMenuUIController;
}

namespace Content {

// The main menu's interface: its canvas with the main menu, garage, mode selection, level map and
// settings views, the screen graph that moves between them (and an empty screen for leaving the
// scene), and the graph reader the back buttons ask.
class MainMenuScreens {
public:
    static constexpr const char* CanvasName = "MainMenuCanvas";
    // Node names the back button reads back as the previous node.
    static constexpr const char* MainMenuNode = "MainMenu";
    static constexpr const char* GarageNode = "Garage";
    static constexpr const char* SelectModeNode = "SelectMode";
    static constexpr const char* SelectLevelNode = "SelectLevel";
    static constexpr const char* SettingsNode = "Settings";
    static constexpr const char* EmptyNode = "Empty";

    // Builds it in the scene being built and gives the router its five views.
    static void Build(Korvanta::MainMenuUIController& router);
};

}  // namespace Content
