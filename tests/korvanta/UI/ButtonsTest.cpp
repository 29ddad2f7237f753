// The game's buttons on toolkit buttons: when they listen, their click sound, and what the back,
// sound, nitro, slow-motion and vehicle-card buttons do.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Audio/AudioListener.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Runtime/Time.h"
#include "engine/Storage/KeyValueStore.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/DefaultControls.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/ScreenGraph.h"
#include "engine/UI/Text.h"
#include "engine/Animation/Tween.h"
#include "korvanta/Core/TimeManager.h"
#include "korvanta/ScriptableObjects/AllVehiclesHolderSO.h"
#include "korvanta/ScriptableObjects/GlobalVariablesHolderSO.h"
#include "korvanta/UI/Buttons/BackButton.h"
#include "korvanta/UI/Buttons/BasicButton.h"
#include "korvanta/UI/Buttons/NitroButton.h"
#include "korvanta/UI/Buttons/SlowMotionButton.h"
#include "korvanta/UI/Buttons/SoundOnOffButton.h"
#include "korvanta/UI/Buttons/VehicleCardButton.h"
#include "korvanta/UI/SpriteUIAddressableAtlas.h"
#include "korvanta/UI/UIGraphManager.h"
#include "tests/korvanta/UI/MenuFixture.h"

namespace {

using Korvanta::EventManager;
using Names = std::vector<std::string>;

// Common ground for the button tests: one canvas of its own, and Make to put a controlled button
// on it. The canvas belongs to the scene, so a test that loads another scene has to create it anew
// before it calls Make.
class Buttons : public MenuTests::MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        canvas = Engine::DefaultControls::CreateCanvas("TestCanvas", 50);
    }

    // Builds a toolkit button, adds the controller T to the same object and runs Init, but not
    // Show, so that each test decides when listening starts. It suits only controllers whose Init
    // needs no fields set first; the sound button and the vehicle card are put together by hand
    // for that reason.
    template <class T>
    T* Make(const char* name) {
        Engine::Button* button = Engine::DefaultControls::CreateButton(name, canvas->GetTransform(), name);
        auto* controller = button->GetSceneObject()->AddComponent<T>();
        controller->Init();
        return controller;
    }

    Engine::Canvas* canvas = nullptr;
};

TEST_F(Buttons, AButtonListensOnlyBetweenShowAndHideAndEachClickSoundsOnce) {
    BootToMainMenu();
    canvas = Engine::DefaultControls::CreateCanvas("TestCanvas", 50);  // the boot's load took the first one away
    auto* button = Make<Korvanta::ButtonController>("Plain");
    Engine::Button* toolkit = button->Button();
    toolkit->Press();
    EXPECT_EQ(ClicksPlaying(), 0) << "not shown yet";
    button->Show();
    button->Show();
    toolkit->Press();
    EXPECT_EQ(ClicksPlaying(), 1) << "shown twice, it still listens once";
    // These steps let the first click sound run out. Without them the count of 0 expected after
    // Hide would still include the click from before.
    harness.Step(6);
    button->Hide();
    toolkit->Press();
    EXPECT_EQ(ClicksPlaying(), 0);

    // A basic button needs no owner: it listens while its object is active.
    auto* basic = Make<Korvanta::BasicButton>("Basic");
    basic->Button()->Press();
    EXPECT_EQ(ClicksPlaying(), 1);
    harness.Step(6);
    // Switching the object off and on goes through the basic button's stop and start of listening.
    // A count of 1 shows that the second start did not add a listener on top of the first.
    basic->GetSceneObject()->SetActive(false);
    basic->GetSceneObject()->SetActive(true);
    EXPECT_EQ(basic->Button()->onClick.ListenerCount(), 1);
}

// A graph like the main menu's, with one more screen to come back from.
class BackButtonTest : public Buttons {
protected:
    void SetUp() override {
        Buttons::SetUp();
        graph = canvas->GetSceneObject()->AddComponent<Engine::ScreenGraph>();
        // "Here" stands for the screen that holds the back button. "Other" is a screen for which
        // the button has no rule of its own, so it exercises the fallback.
        for (const char* node : {"MainMenu", "Garage", "SelectMode", "SelectLevel", "Other", "Here"}) graph->nodes.push_back({node, {}, {}, true});
        graph->startNode = "Here";
        // The source field is left empty so that an event works from whichever node is current.
        // BackFrom depends on this: its first case ends on SelectMode, and the next one sends
        // OnGoToGarage from there.
        graph->transitions = {{"", "OnGoToMainMenu", "MainMenu"}, {"", "OnGoToGarage", "Garage"}, {"", "OnGoToModes", "SelectMode"},
                              {"", "OnGoToLevels", "SelectLevel"}, {"", "ToOther", "Other"}, {"", "ToHere", "Here"}};
        canvas->GetSceneObject()->AddComponent<Korvanta::UIGraphManager>()->graphController = graph;
        harness.Step();  // the graph enters its start node
        back = Make<Korvanta::BackButton>("Back");
    }

    // The screen the back button leads to after coming here from `from`.
    std::string BackFrom(const std::string& from) {
        // Turns the screen name into the event that opens it. A name other than the four listed
        // ends up as ToOther, so a misspelt name would quietly test the fallback instead.
        Engine::ScreenGraph::SendGameEvent(from == "MainMenu" ? "OnGoToMainMenu" : from == "Garage" ? "OnGoToGarage"
                                           : from == "SelectMode"                                   ? "OnGoToModes"
                                           : from == "SelectLevel"                                  ? "OnGoToLevels"
                                                                                                    : "ToOther");
        // Moving on to "Here" makes `from` the previous node, which is what the button goes by.
        // Both events have to be sent before Show, because Show is where the target is chosen.
        Engine::ScreenGraph::SendGameEvent("ToHere");
        back->Show();
        // The click follows the target and also clears it to Undefined. That clearing is what lets
        // the same button choose a new target in the next case.
        back->Button()->Press();
        back->Hide();
        return graph->CurrentActiveNodeName();
    }

    Engine::ScreenGraph* graph = nullptr;
    Korvanta::BackButton* back = nullptr;
};

TEST_F(BackButtonTest, LeadsBackByTheScreenItCameFrom) {
    struct Case {
        const char* from;
        const char* to;
    };
    // From SelectLevel and SelectMode the button leads one level above the screen it came from,
    // while Garage and MainMenu lead to themselves. A screen without a rule falls back to
    // MainMenu.
    const Case cases[] = {{"SelectLevel", "SelectMode"}, {"Garage", "Garage"},     {"MainMenu", "MainMenu"},
                          {"SelectMode", "MainMenu"},    {"Other", "MainMenu"}};
    for (const Case& c : cases) EXPECT_EQ(BackFrom(c.from), c.to) << "from " << c.from;
}

// The first visit comes from the garage, so Show sets the target to Garage, and Hide without a
// click leaves it there. The second visit comes from SelectLevel, which alone would give
// SelectMode, yet the button still leads to Garage. Only the click resets the target.
TEST_F(BackButtonTest, KeepsTheTargetOfItsFirstShowUntilItIsClicked) {
    Engine::ScreenGraph::SendGameEvent("OnGoToGarage");
    Engine::ScreenGraph::SendGameEvent("ToHere");
    back->Show();
    back->Hide();
    Engine::ScreenGraph::SendGameEvent("OnGoToLevels");
    Engine::ScreenGraph::SendGameEvent("ToHere");
    back->Show();
    EXPECT_EQ(back->Target(), Korvanta::PreviousNode::Garage) << "the second show keeps the first one's target";
    back->Button()->Press();
    EXPECT_EQ(graph->CurrentActiveNodeName(), "Garage");
    EXPECT_EQ(back->Target(), Korvanta::PreviousNode::Undefined);

    // A destroyed graph reader counts as none: the next scene's answers.
    Engine::Destroy(canvas->GetSceneObject());
    // Destruction is completed by the frame, so the step has to come before Instance() is asked.
    // The canvas object carried the graph and was the parent of the back button, so `graph` and
    // `back` must not be used from here on.
    harness.Step();
    EXPECT_EQ(Korvanta::UIGraphManager::Instance(), nullptr);
    // The new reader gets neither Init nor a graph. Instance() must find it by itself, and asking
    // it for the previous node must give Undefined rather than fail.
    auto* next = Engine::SceneObject::Create("NextReader")->AddComponent<Korvanta::UIGraphManager>();
    EXPECT_EQ(Korvanta::UIGraphManager::Instance(), next);
    EXPECT_EQ(next->GetPreviousActiveNode(), Korvanta::PreviousNode::Undefined) << "no graph, no previous screen";
}

TEST_F(Buttons, TheSoundButtonSwitchesSoundAndSavesItShowingTheState) {
    // Put together by hand instead of with Make, because Init already writes the current state to
    // the label. The two icons and the text have to be in place before that call.
    Engine::Button* toolkit = Engine::DefaultControls::CreateButton("Sound", canvas->GetTransform(), "");
    auto* sound = toolkit->GetSceneObject()->AddComponent<Korvanta::SoundOnOffButton>();
    sound->on = Engine::SceneObject::Create("On", toolkit->GetTransform());
    sound->off = Engine::SceneObject::Create("Off", toolkit->GetTransform());
    sound->text = toolkit->GetTransform()->Find("Label")->GetSceneObject()->GetComponent<Engine::Text>();
    sound->Init();
    EXPECT_EQ(sound->text->GetText(), "Sounds : On");
    EXPECT_EQ(Engine::AudioListener::Volume(), 1.0f);
    sound->Show();
    toolkit->Press();
    EXPECT_EQ(Engine::AudioListener::Volume(), 0.0f);
    EXPECT_FALSE(sound->on->ActiveSelf());
    EXPECT_TRUE(sound->off->ActiveSelf());
    EXPECT_EQ(sound->text->GetText(), "Sounds : Off");
    // Looks into the stored text itself rather than at the holder object, so it proves that the
    // press wrote the setting and did not merely change it in memory.
    EXPECT_NE(Engine::KeyValueStore::Instance().GetString("GlobalVariables").find("\"snd\":false"), std::string::npos) << "saved at once";

    // Without a label it only switches.
    sound->text = nullptr;
    toolkit->Press();
    EXPECT_EQ(Engine::AudioListener::Volume(), 1.0f);
}

TEST_F(Buttons, TheNitroRefillArrivesAMinuteOfRealTimeAfterEachClickEvenInSlowMotion) {
    auto* nitro = Make<Korvanta::NitroButton>("Nitro");
    Engine::Image* icon = Engine::DefaultControls::CreateImage("Icon", nitro->GetTransform(), "Circle");
    nitro->images = {icon};
    nitro->Show();
    // Frames of a tenth of a second keep the simulated minutes down to some 600 frames each, while
    // still being fine enough for the margins of 0.1 s around the refill.
    harness.SetFrameDelta(0.1);
    nitro->Button()->Press();
    harness.StepSeconds(1.1);
    EXPECT_FLOAT_EQ(icon->GetColor().a, 0.0f) << "spent";
    // Counted from the click, 1.1 + 58.8 = 59.9 s have passed here, just short of the minute. The
    // next 0.2 s lead to 60.1 s, and the refill must have arrived by then.
    harness.StepSeconds(58.8);
    EXPECT_EQ(hub.Count("NitroItemCollected(99)"), 0);
    harness.StepSeconds(0.2);
    EXPECT_EQ(hub.Count("NitroItemCollected(99)"), 1);
    harness.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(icon->GetColor().a, 1.0f) << "full again";

    // The tally goes on from the 1 reached above. The clicks fall at 0 s and 10 s: at 59.8 s
    // nothing new has come, at 60.1 s the first refill makes it 2, and at 70.1 s the second makes
    // it 3. Each click therefore keeps its own minute, and a later one does not restart an earlier
    // one.
    Engine::Time::SetTimeScale(0.01f);
    nitro->Button()->Press();
    harness.StepSeconds(10);
    nitro->Button()->Press();  // a second click starts a second refill
    harness.StepSeconds(49.8);
    EXPECT_EQ(hub.Count("NitroItemCollected(99)"), 1);
    harness.StepSeconds(0.3);
    EXPECT_EQ(hub.Count("NitroItemCollected(99)"), 2) << "60 s of real time, though only 0.6 s of game time passed";
    harness.StepSeconds(10);
    EXPECT_EQ(hub.Count("NitroItemCollected(99)"), 3);
}

TEST_F(Buttons, TheSlowMotionIconSpinsInSlowTimeWithOneTweenAtATimeAndTurnsBackAfter) {
    auto* time = Engine::SceneObject::Create("Time")->AddComponent<Korvanta::TimeManager>();
    time->Init();
    auto* button = Make<Korvanta::SlowMotionButton>("SlowMotion");
    button->iconRectTransform = Engine::DefaultControls::CreateRect("Icon", button->GetTransform());
    button->rotateVector = {0, 0, -360};
    button->Show();

    // Time has to be slowed before the press, because the press goes by the time manager's state
    // at that moment: in slow time it starts the spin, and after ReleaseTime it ends the spin and
    // turns the icon back.
    time->SlowTime();
    button->Button()->Press();
    // The first tween is held here because the button's own handle moves on to a new tween at the
    // second press. Without it there would be no way to see that the old one was killed.
    const auto first = button->SlowTimeTween();
    ASSERT_TRUE(first && first->IsActive());
    EXPECT_EQ(first->Loops(), -1);
    EXPECT_TRUE(first->IsIndependentUpdate()) << "it spins at its own pace while the game crawls";
    button->Button()->Press();
    EXPECT_FALSE(first->IsActive()) << "killed before the next one starts";
    EXPECT_TRUE(button->SlowTimeTween()->IsActive());
    // rotateVector is a full turn, which ends in the orientation it started from. The rotation
    // therefore has to be looked at partway through to tell a spinning icon from a resting one.
    harness.StepSeconds(0.3);
    EXPECT_NE(button->iconRectTransform->GetTransform()->LocalRotation(), Engine::Quaternion::identity());

    time->ReleaseTime();
    button->Button()->Press();
    EXPECT_FALSE(button->SlowTimeTween()->IsActive());
    harness.StepSeconds(0.3);
    EXPECT_EQ(button->iconRectTransform->GetTransform()->LocalRotation(), Engine::Quaternion::identity());
}

TEST_F(Buttons, AVehicleCardShowsItsLockAndPictureAndTellsItsIndex) {
    struct Listener : Engine::Object {
        std::vector<std::uint32_t> picked;
        void On(std::uint32_t index) { picked.push_back(index); }
    } listener;
    // The vehicles are reached through one shared instance, so they are put back to their defaults
    // first. The check that the saloon is locked relies on it.
    Korvanta::AllVehiclesHolderSO::Instance()->SetToDefaultValues();
    Korvanta::VehicleDatabaseSO* saloon = Korvanta::AllVehiclesHolderSO::Instance()->VehicleDatabases()[1].Get();
    Engine::Button* toolkit = Engine::DefaultControls::CreateButton("Card", canvas->GetTransform(), "");
    auto* card = toolkit->GetSceneObject()->AddComponent<Korvanta::VehicleCardButton>();
    card->lockPanel = Engine::SceneObject::Create("Lock", toolkit->GetTransform());
    card->selectedImage = Engine::SceneObject::Create("Selected", toolkit->GetTransform());
    Engine::Image* picture = Engine::DefaultControls::CreateImage("Picture", toolkit->GetTransform());
    card->carThumbnail = picture->GetSceneObject()->AddComponent<Korvanta::UI::SpriteUIAddressableAtlas>();
    card->carThumbnail->image = picture;
    // Index 1 is the saloon's place in the list, and the card passes that same number to the
    // listener when it is pressed. The panels and the thumbnail are assigned beforehand, since
    // Init and Show work on them.
    card->Init(1, saloon, {&listener, &Listener::On});
    card->Show();
    EXPECT_TRUE(card->lockPanel->ActiveSelf()) << "the saloon starts locked";
    harness.Step();
    EXPECT_TRUE(picture->Enabled()) << "its picture has loaded";
    toolkit->Press();
    EXPECT_EQ(listener.picked, std::vector<std::uint32_t>{1});
    // The card is asked to read the lock again through SetLockPanel after the status has changed.
    // The test does not expect the panel to follow the vehicle on its own.
    saloon->SetUnlockStatus(true);
    card->SetLockPanel();
    EXPECT_FALSE(card->lockPanel->ActiveSelf());
    card->SetNotSelected();
    EXPECT_FALSE(card->selectedImage->ActiveSelf());

    // No Hide is called: switching the object off must be enough to drop the picture and end any
    // load, so that a parked card holds on to nothing.
    card->GetSceneObject()->SetActive(false);  // back to its pool
    EXPECT_FALSE(picture->Enabled()) << "the picture is let go";
    EXPECT_FALSE(card->carThumbnail->IsLoading());
}

}  // namespace
