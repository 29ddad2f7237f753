#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Objects/SceneObject.h"
#include "engine/Runtime/Time.h"
#include "engine/Testing/Harness.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/DefaultControls.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/ScreenGraph.h"
#include "engine/UI/Text.h"
#include "korvanta/Core/TimeManager.h"
#include "korvanta/ScriptableObjects/AllRacesHolderSO.h"
#include "korvanta/ScriptableObjects/GlobalVariablesHolderSO.h"
#include "korvanta/ScriptableObjects/RaceCategoryListHolderSO.h"
#include "tests/Support/HubRecorder.h"
#include "tests/Support/RaceContext.h"
#include "tests/korvanta/ThirdParty/ThirdPartyFixture.h"

namespace RaceViewTests {

// Calls `step` with the scaled frame time every frame, as the race flow steps the racing router.
struct FrameStepper : Engine::Component {
    std::function<void(float)> step;
    void Update() override {
        if (step) step(Engine::Time::DeltaTime());
    }
};

// The racing scene's views on their own: the persistent root's references with an active race and
// the hatch, the analytics fan-out writing to the service stand-ins (and, where a test asks for them,
// the ad controller and the other services), the time manager, and a screen graph with the empty
// node the views' exits send the screen to.
class RaceViewsTest : public ThirdPartyTests::ThirdPartyTest {
protected:
    virtual bool WithAdServices() const { return false; }
    // Settings of the service stand-ins, made before the services start.
    virtual void ConfigureServices() {}

    void SetUp() override {
        ThirdPartyTest::SetUp();
        ConfigureServices();
        if (WithAdServices()) StartServices();
        else StartAnalytics();
        context = std::make_unique<RaceTesting::RaceContext>();
        auto* time = Engine::Testing::Harness::CreateObject("TimeManager")->AddComponent<Korvanta::TimeManager>();
        time->Init();
        canvas = Engine::DefaultControls::CreateCanvas("RaceCanvas");
        graph = canvas->GetSceneObject()->AddComponent<Engine::ScreenGraph>();
        graph->nodes = {{"Race", {}, {}, false}, {"Empty", {}, {}, false}};
        graph->startNode = "Race";
        graph->transitions = {{"", "OnEmptyState", "Empty"}, {"", "OnRace", "Race"}};
        SetRace("Beginner_2");
        Frame();  // the graph enters its start node
        ClearRecord();
        hub.Clear();
    }

    // Makes the race of that id the active one (nothing for an unknown id) and its category the
    // selected one, as a race card does.
    void SetRace(const std::string& raceId) {
        Korvanta::AllRacesHolderSO* races = Korvanta::AllRacesHolderSO::Instance();
        for (const auto& ref : races->AllRaces())
            if (Korvanta::RaceSO* race = ref.Get(); race && race->RaceId() == raceId) {
                context->ActiveRace()->SetData(race);
                Korvanta::GlobalVariablesHolderSO::Instance()->SetSelectedRaceCategory(race->RaceCategoryListHolder()->RaceCategory());
                return;
            }
        ADD_FAILURE() << "no race " << raceId;
    }
    // Steps `step` every frame from now on.
    static void StepEveryFrame(std::function<void(float)> step) {
        Engine::Testing::Harness::CreateObject("Stepper")->AddComponent<FrameStepper>()->step = std::move(step);
    }

    int RaceIndex() const { return context->ActiveRace()->GetRaceIndex(); }

    // A child of the canvas with a canvas and a label of its own, for a panel's countdown.
    Engine::Canvas* Panel(const std::string& name, Engine::Text*& label) {
        Engine::RectTransform* rect = Engine::DefaultControls::CreateRect(name, canvas->GetTransform());
        auto* panel = rect->GetSceneObject()->AddComponent<Engine::Canvas>();
        label = Engine::DefaultControls::CreateText("Timer", rect->GetTransform(), "");
        return panel;
    }

    // Runs `seconds` of frames at 1/60 s, writing down each new text the label shows.
    std::vector<std::string> Labels(double seconds, const Engine::Text* label) {
        std::vector<std::string> shown;
        const int frames = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 0; i < frames; ++i) {
            Frame();
            if (!label->GetText().empty() && (shown.empty() || shown.back() != label->GetText())) shown.push_back(label->GetText());
        }
        return shown;
    }

    std::unique_ptr<RaceTesting::RaceContext> context;
    Engine::Canvas* canvas = nullptr;
    Engine::ScreenGraph* graph = nullptr;
    HubTesting::HubRecorder hub;
};

}  // namespace RaceViewTests
