// The mobile panel as content builds it for a race and for the yard: its strip slides into view on
// its handle, and every button it carries can be reached by a finger, none hidden under another
// or under the HUD's corner.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "content/Content.h"
#include "content/UI/MobilePanel.h"
#include "content/UI/YardHud.h"
#include "engine/Core/Rect.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Storage/KeyValueStore.h"
#include "engine/Testing/Harness.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/DefaultControls.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/RectTransform.h"
#include "orvik/Balance/GameSettings.h"
#include "orvik/UI/MobileButtonsPanel.h"
#include "orvik/UI/MobileUI.h"
#include "tests/Support/TestDataDirectory.h"

namespace {

using Engine::Button;
using Orvik::UI::MobileUI;

// Builds the panel on a bare canvas, without booting the game, and asks the event system what a
// finger would hit. The platform flag and the content's registration have to be in place before
// anything is built.
class MobilePanelContent : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::KeyValueStore::Open(TestSupport::TestDataDirectory("MobilePanelContent"));
        Orvik::GameSettings::IsMobilePlatform = true;
        Content::RegisterAll();
    }
    void TearDown() override {
        // The flag is global, so it is put back for whatever test runs next in the same process.
        Orvik::GameSettings::IsMobilePlatform = false;
        Engine::KeyValueStore::CloseInstance();
    }
    // Pairs each button's name with the address of its field in `ui`, so the list is good only as
    // long as `ui` lives. The names matter beyond messages: the test picks the race-only buttons
    // by their prefix. A button added to the panel is checked only once it is listed here.
    static std::vector<std::pair<const char*, Engine::Ref<Button>*>> Fields(MobileUI& ui) {
        return {{"NextGearBtn", &ui.NextGearBtn}, {"PrevGearBtn", &ui.PrevGearBtn}, {"SwitchLightsBtn", &ui.SwitchLightsBtn},
                {"SwitchLeftTurnSignalBtn", &ui.SwitchLeftTurnSignalBtn}, {"SwitchRightTurnSignalBtn", &ui.SwitchRightTurnSignalBtn},
                {"SwitchAlarmBtn", &ui.SwitchAlarmBtn}, {"ConnectTrailerBtn", &ui.ConnectTrailerBtn}, {"ResetCarBtn", &ui.ResetCarBtn},
                {"ChangeViewBtn", &ui.ChangeViewBtn}, {"RestoreCarBtn", &ui.RestoreCarBtn}, {"SlowMotionButton", &ui.SlowMotionButton},
                {"ExitFromCar", &ui.ExitFromCar}, {"RestartSceneBtn", &ui.RestartSceneBtn},
                {"RestartFromCheckpointButton", &ui.RestartFromCheckpointButton}};
    }

    Engine::Testing::Harness harness;
};

TEST_F(MobilePanelContent, OpenedEveryButtonIsInViewAndTakesTheFingerItselfInARaceAndInTheYard) {
    for (bool inRace : {true, false}) {
        Orvik::UI::MobileButtonsPanel::SetButtonsPanelIsOpen(false);  // the panel remembers the last run's state
        Engine::Canvas* canvas = Engine::DefaultControls::CreateCanvas("Canvas");
        Content::YardHud::Build(canvas->GetTransform());  // the HUD's corner beside the strip
        MobileUI* ui = Content::MobilePanel::Build(canvas->GetTransform(), inRace);
        harness.Step();
        Button* open = nullptr;
        // The search covers every button in existence, not just this canvas's, so a canvas left
        // from the previous pass could supply the wrong handle.
        for (Button* b : Engine::FindObjectsOfType<Button>())
            if (b->GetSceneObject()->GetName() == "Controls") open = b;
        ASSERT_NE(open, nullptr);
        // The click goes in at a screen point, so the handle itself must be reachable there for
        // the strip to open.
        Engine::EventSystem::Click(open->GetComponent<Engine::RectTransform>()->WorldRect().Center(), 0);
        // The strip needs time to slide; rectangles read earlier would be those of a strip still
        // moving.
        harness.StepSeconds(0.6);

        const Engine::Rect screen = canvas->GetComponent<Engine::RectTransform>()->WorldRect();
        for (auto [name, field] : Fields(*ui)) {
            // True when the name begins with "Restart": RestartSceneBtn and
            // RestartFromCheckpointButton match, while RestoreCarBtn and ResetCarBtn do not.
            const bool raceOnly = std::string(name).rfind("Restart", 0) == 0;
            Button* b = field->Get();
            if (raceOnly && !inRace) {
                EXPECT_EQ(b, nullptr) << name << ": no race to restart";
                continue;
            }
            ASSERT_NE(b, nullptr) << name;
            if (!b->GetSceneObject()->ActiveInHierarchy()) continue;  // the exit button, with nobody in a car
            const Engine::Rect rect = b->GetComponent<Engine::RectTransform>()->WorldRect();
            // All four edges must lie within the canvas; touching its border is allowed.
            EXPECT_TRUE(rect.XMin() >= screen.XMin() && rect.XMax() <= screen.XMax() && rect.YMin() >= screen.YMin() && rect.YMax() <= screen.YMax())
                << name << " in view";
            // Being in view is not enough: the object hit at the button's centre must be the
            // button's own, so anything lying over it, even a child that took the touch, fails the
            // check.
            EXPECT_EQ(Engine::EventSystem::RaycastObject(rect.Center()), b->GetSceneObject()) << name << " takes the finger";
        }
        Engine::Destroy(canvas->GetSceneObject());
        // A frame for the removal to finish before the second pass builds its canvas and searches
        // again.
        harness.Step();
    }
}

}  // namespace
