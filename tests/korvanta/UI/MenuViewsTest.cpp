// The main menu and the settings as a player works them.

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/Audio/AudioListener.h"
#include "engine/Rendering/QualitySettings.h"
#include "engine/Runtime/Application.h"
#include "engine/Runtime/Time.h"
#include "engine/Storage/KeyValueStore.h"
#include "korvanta/Core/ReferenceManager.h"
#include "korvanta/ScriptableObjects/ActiveRaceHolderSO.h"
#include "korvanta/ScriptableObjects/AllRacesHolderSO.h"
#include "korvanta/ScriptableObjects/GlobalVariablesHolderSO.h"
#include "tests/korvanta/UI/MenuFixture.h"

namespace {

using Korvanta::GlobalVariablesHolderSO;
using MenuTests::UIDriver;

constexpr const char* Settings = "MainMenuCanvas/Settings/Panel";

class MenuViews : public MenuTests::MenuFixture {
protected:
    // A fatal assertion inside BootToMainMenu ends only that helper, but gtest skips the test body
    // after a fatal failure in SetUp, so the tests can take the main menu as given.
    void SetUp() override {
        MenuFixture::SetUp();
        BootToMainMenu();
    }
    // Parsed afresh from the store on every call, so a check sees what is saved at that moment.
    // Text that is not valid JSON, an empty string included, makes parse throw and so fails the
    // test.
    static nlohmann::json SavedGlobals() { return nlohmann::json::parse(Engine::KeyValueStore::Instance().GetString("GlobalVariables")); }
};

TEST_F(MenuViews, EveryVisitToTheMainMenuStartsTheRaceChoiceAfreshAndKeepsTheVehicle) {
    Korvanta::ActiveRaceHolderSO* active = Korvanta::ReferenceManager::Instance()->ActiveRaceHolder();
    ASSERT_TRUE(Press("MainMenuCanvas/MainMenu/Buttons/GarageButton"));
    // Must not be null, or the comparison at the end would pass with no vehicle at all.
    Korvanta::VehicleDatabaseSO* vehicle = active->Vehicle();
    ASSERT_NE(vehicle, nullptr);
    // A race and the garage flag are set by hand, so the checks after the way back fail if the
    // menu leaves either as it was. The index needs at least three races.
    active->SetData(Korvanta::AllRacesHolderSO::Instance()->AllRaces()[2].Get());
    GlobalVariablesHolderSO::Instance()->SetIsVehicleSelectedFromGarageInMainMenu(true);
    ASSERT_TRUE(Press("MainMenuCanvas/Garage/BackButton"));
    ASSERT_EQ(UIDriver::CurrentNode(), "MainMenu");
    EXPECT_EQ(active->Race(), nullptr);
    EXPECT_FALSE(GlobalVariablesHolderSO::Instance()->IsVehicleSelectedFromGarageInMainMenu());
    EXPECT_EQ(active->Vehicle(), vehicle);
}

TEST_F(MenuViews, TheSettingsStopTimeAndTheirCloseButtonPutsAChangedQualityInForce) {
    ASSERT_TRUE(Press("MainMenuCanvas/MainMenu/SettingsButton"));
    ASSERT_EQ(UIDriver::CurrentNode(), "Settings");
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f) << "the showroom stands still behind them";
    EXPECT_EQ(UIDriver::Text(std::string(Settings) + "/Version"), "v" + Engine::Application::Version());
    EXPECT_EQ(UIDriver::Text(std::string(Settings) + "/OnOff"), "On");

    // Moving the slider saves the value at once, while the event that applies it waits for the
    // close button.
    ASSERT_TRUE(UIDriver::SetSlider(std::string(Settings) + "/QualitySlider", 2));
    EXPECT_EQ(SavedGlobals()["ql"], 2);
    EXPECT_EQ(hub.Count("SettingsChanged(2)"), 0) << "put in force on closing, not while sliding";
    // The label read "On" above, so one press switches the sound off. Unlike the quality, it takes
    // effect and is saved without closing.
    ASSERT_TRUE(Press(std::string(Settings) + "/SoundToggle"));
    EXPECT_EQ(UIDriver::Text(std::string(Settings) + "/OnOff"), "Off");
    EXPECT_EQ(Engine::AudioListener::Volume(), 0.0f);
    EXPECT_EQ(SavedGlobals()["snd"], false);

    ASSERT_TRUE(Press(std::string(Settings) + "/CloseButton"));
    EXPECT_EQ(hub.Count("SettingsChanged(2)"), 1);
    EXPECT_EQ(UIDriver::CurrentNode(), "MainMenu");
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);

    // Opened and closed with nothing changed, nothing is put in force.
    ASSERT_TRUE(Press("MainMenuCanvas/MainMenu/SettingsButton"));
    ASSERT_TRUE(Press(std::string(Settings) + "/CloseButton"));
    // The recorder is not cleared between the two visits, so a count still at 1 means the second
    // closing raised nothing.
    EXPECT_EQ(hub.Count("SettingsChanged(2)"), 1);
}

}  // namespace
