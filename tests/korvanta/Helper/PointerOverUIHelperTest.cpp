#include <gtest/gtest.h>

#include <vector>

#include "engine/Input/TouchInput.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Testing/Harness.h"
#include "engine/UI/EventSystem.h"
#include "korvanta/Helper/CoroutineHelper.h"
#include "korvanta/Helper/PointerOverUIHelper.h"

namespace {

using Engine::Testing::Harness;
using Korvanta::Helper::PointerOverUIHelper;

TEST(PointerOverUIHelper, AnswersForTheFirstTouchAtTheEndOfTheFrameOnly) {
    Harness h;
    Harness::CreateObject("Root")->AddComponent<Korvanta::Helper::CoroutineHelper>()->Init();
    Engine::EventSystem::SetPointerOverTest([](int pointerId) { return pointerId == 3; });
    std::vector<bool> answers;
    auto record = [&answers](bool over) { answers.push_back(over); };

    // No touch when the frame ends: never called, not even later when a touch appears.
    PointerOverUIHelper::IsOverUIWithCallback(record);
    h.Step();
    Engine::TouchInput::SetActiveTouches({{3, {10, 10}, Engine::TouchPhase::Began}});
    h.Step(2);
    EXPECT_TRUE(answers.empty());

    // Touch 0 decides, whatever the others are over.
    PointerOverUIHelper::IsOverUIWithCallback(record);
    EXPECT_TRUE(answers.empty());  // not before the end of the frame
    h.Step();
    Engine::TouchInput::SetActiveTouches({{1, {0, 0}, Engine::TouchPhase::Moved}, {3, {5, 5}, Engine::TouchPhase::Moved}});
    PointerOverUIHelper::IsOverUIWithCallback(record);
    h.Step();
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
}

}  // namespace
