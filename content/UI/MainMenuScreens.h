#pragma once

namespace Content {

// The main menu's interface: its canvas with the screen graph that moves between the main menu, the
// garage, the mode selection and the level map, and an empty screen for leaving the scene.
class MainMenuScreens {
public:
    static constexpr const char* CanvasName = "MainMenuCanvas";
    // Node names the back button reads back as the previous node.
    static constexpr const char* MainMenuNode = "MainMenu";
    static constexpr const char* GarageNode = "Garage";
    static constexpr const char* SelectModeNode = "SelectMode";
    static constexpr const char* SelectLevelNode = "SelectLevel";
    static constexpr const char* EmptyNode = "Empty";

    // Builds it in the scene being built.
    static void Build();
};

}  // namespace Content
