// The settings' sliders: the quality level saved at every move and put in force when it changed;
// the sound switch drawn as a slider.

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/Audio/AudioListener.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Storage/KeyValueStore.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/DefaultControls.h"
#include "engine/UI/Slider.h"
#include "engine/UI/Text.h"
#include "korvanta/ScriptableObjects/GlobalVariablesHolderSO.h"
#include "korvanta/UI/GraphicSlider.h"
#include "korvanta/UI/SoundOnOffSlider.h"
#include "tests/korvanta/UI/MenuFixture.h"

namespace {

// Works on sliders made in code on a canvas of its own; the hub that records the raised events
// comes from the base fixture.
class Sliders : public MenuTests::MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        canvas = Engine::DefaultControls::CreateCanvas("TestCanvas", 50);
    }

    template <class T>
    T* Make(const char* name, float maxValue) {
        // The range and the whole-number rule are set before the controller is added to the
        // slider's own object, so the controller meets a finished slider.
        Engine::Slider* slider = Engine::DefaultControls::CreateSlider(name, canvas->GetTransform());
        slider->SetMaxValue(maxValue);
        slider->SetWholeNumbers(true);
        return slider->GetSceneObject()->AddComponent<T>();
    }

    // The saved global variables as they stand in the store.
    static nlohmann::json Saved() { return nlohmann::json::parse(Engine::KeyValueStore::Instance().GetString("GlobalVariables", "{}")); }

    Engine::Canvas* canvas = nullptr;
};

TEST_F(Sliders, EveryQualityMoveIsSavedAndOnlyAChangedLevelIsPutInForce) {
    // Set before Init and Show, because Show has to bring the slider to this level.
    Korvanta::GlobalVariablesHolderSO::Instance()->SetQualityLevel(2);
    auto* quality = Make<Korvanta::GraphicSlider>("Quality", 2);
    quality->Init();
    quality->Show();
    EXPECT_EQ(quality->Slider()->Value(), 2.0f);
    EXPECT_EQ(hub.Raises(), std::vector<std::string>{}) << "showing the level announces nothing";

    quality->Slider()->SetValue(1);
    EXPECT_EQ(Saved()["ql"], 1);
    quality->Slider()->SetValue(2);
    EXPECT_EQ(Saved()["ql"], 2);
    // The slider went 2, 1, 2, and both moves were saved, but the level in force is still 2, so
    // applying it raises nothing.
    quality->SetQuality();
    EXPECT_EQ(hub.Count("SettingsChanged(2)") + hub.Count("SettingsChanged(1)"), 0) << "back where it was: nothing to apply";

    // Within one show: to 1 and applied, back to 2 and applied again.
    quality->Slider()->SetValue(1);
    // Applying 1 makes it the new level to compare with. The return to 2 therefore counts as a
    // change, although 2 was the level at Show.
    quality->SetQuality();
    quality->Slider()->SetValue(2);
    quality->SetQuality();
    EXPECT_EQ(hub.Raises(), (std::vector<std::string>{"SettingsChanged(1)", "SettingsChanged(2)"}));
    // Applied again without a move: 2 against 2, so the count below stays at one.
    quality->SetQuality();
    EXPECT_EQ(hub.Count("SettingsChanged(2)"), 1);

    quality->Hide();
    // The slider itself still moves to 0, but after Hide the controller no longer passes the value
    // on, and the level stays 2.
    quality->Slider()->SetValue(0);
    EXPECT_EQ(Korvanta::GlobalVariablesHolderSO::Instance()->QualityLevel(), 2) << "a hidden slider changes nothing";
}

TEST_F(Sliders, TheSoundSliderShowsTheSavedStateAndItsToggleSwitchesItSilently) {
    Korvanta::GlobalVariablesHolderSO::Instance()->SetIsSoundsOn(false);
    auto* sound = Make<Korvanta::SoundOnOffSlider>("Sound", 1);
    sound->onOffText = Engine::DefaultControls::CreateText("OnOff", canvas->GetTransform(), "");
    int changes = 0;
    // Hooked before Init and Show, so the zero checked below covers drawing the saved state as
    // well as the click.
    sound->Slider()->onValueChanged.AddListener(Engine::Delegate<void(float)>([&changes](float) { ++changes; }));
    sound->Init();
    sound->Show();
    EXPECT_EQ(sound->Slider()->Value(), 0.0f);
    EXPECT_EQ(sound->onOffText->GetText(), "Off");
    EXPECT_EQ(Engine::AudioListener::Volume(), 0.0f);

    // One click turns the saved state from off to on, and the slider, the text, the listener's
    // volume and the store must all follow without a further call.
    sound->OnButtonClick();
    EXPECT_EQ(sound->Slider()->Value(), 1.0f);
    EXPECT_EQ(changes, 0) << "set without announcing it";
    EXPECT_EQ(sound->onOffText->GetText(), "On");
    EXPECT_EQ(Engine::AudioListener::Volume(), 1.0f);
    EXPECT_EQ(Saved()["snd"], true);

    // Dragging the slider is no switch.
    sound->Slider()->SetValue(0);
    // The slider now stands at 0 while the sound is still on from the click: the slider displays
    // the setting, and moving it does not write back.
    EXPECT_TRUE(Korvanta::GlobalVariablesHolderSO::Instance()->IsSoundsOn());
}

}  // namespace
