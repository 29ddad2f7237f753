#include <gtest/gtest.h>

#include <vector>

#include "engine/Input/TouchInput.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Testing/Harness.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/DefaultControls.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "korvanta/Helper/CoroutineHelper.h"
#include "korvanta/Helper/PointerOverUIHelper.h"

namespace {

using Engine::Testing::Harness;
using Korvanta::Helper::PointerOverUIHelper;

TEST(PointerOverUIHelper, AnswersForTheFirstTouchAtTheEndOfTheFrameOnly) {
    Harness h;
    Harness::CreateObject("Root")->AddComponent<Korvanta::Helper::CoroutineHelper>()->Init();
    // A panel over the right half of the screen (1280x720 headless).
    Engine::Canvas* canvas = Engine::DefaultControls::CreateCanvas("HUD");
    Engine::Image* panel = Engine::DefaultControls::CreatePanel("Panel", canvas->GetTransform(), Engine::Color::white());
    Engine::DefaultControls::Place(*panel->GetRectTransform(), {0.5f, 0}, {1, 1}, {0, 0}, {0, 0});
    const Engine::Vector2 overPanel{1000, 300}, beside{100, 300};
    std::vector<bool> answers;
    auto record = [&answers](bool over) { answers.push_back(over); };

    // No touch when the frame ends: never called, not even later when a touch appears.
    PointerOverUIHelper::IsOverUIWithCallback(record);
    h.Step();
    Engine::TouchInput::SetActiveTouches({{3, overPanel, Engine::TouchPhase::Began}});
    h.Step(2);
    EXPECT_TRUE(answers.empty());

    // Touch 0 decides, whatever the others are over.
    PointerOverUIHelper::IsOverUIWithCallback(record);
    EXPECT_TRUE(answers.empty());  // not before the end of the frame
    h.Step();
    Engine::TouchInput::SetActiveTouches({{1, beside, Engine::TouchPhase::Began}, {3, overPanel, Engine::TouchPhase::Moved}});
    PointerOverUIHelper::IsOverUIWithCallback(record);
    h.Step();
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
}

}  // namespace
