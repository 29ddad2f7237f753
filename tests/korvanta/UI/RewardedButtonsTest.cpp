// Buttons that offer a reward for a rewarded video: their availability, the respawn button's count
// and refill, and the extra chance, against the ad controller on the local ad stand-in.

#include <gtest/gtest.h>

#include <string>

#include "engine/Objects/SceneObject.h"
#include "engine/Runtime/Time.h"
#include "engine/Services/ServiceConfig.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/DefaultControls.h"
#include "engine/UI/Slider.h"
#include "engine/UI/Text.h"
#include "korvanta/Core/TimeManager.h"
#include "korvanta/ScriptableObjects/GlobalVariablesHolderSO.h"
#include "korvanta/UI/Buttons/ExtraChanceButton.h"
#include "korvanta/UI/Buttons/RespawnButton.h"
#include "korvanta/UI/Buttons/RewardedButton.h"
#include "tests/korvanta/UI/MenuFixture.h"

namespace {

using Korvanta::EventManager;
using Korvanta::GlobalVariablesHolderSO;
using Korvanta::RewardedType;

class RewardedButtons : public MenuTests::MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        BootToMainMenu();
        canvas = Engine::DefaultControls::CreateCanvas("TestCanvas", 50);
    }

    template <class T>
    T* Make(const char* name) {
        Engine::Button* button = Engine::DefaultControls::CreateButton(name, canvas->GetTransform(), name);
        auto* controller = button->GetSceneObject()->AddComponent<T>();
        controller->notAvailablePanel = Engine::SceneObject::Create("NotAvailable", button->GetTransform());
        return controller;
    }

    Korvanta::RespawnButton* MakeRespawn() {
        auto* respawn = Make<Korvanta::RespawnButton>("Respawn");
        respawn->countArea = Engine::SceneObject::Create("Count", respawn->GetTransform());
        respawn->refillArea = Engine::SceneObject::Create("Refill", respawn->GetTransform());
        respawn->countText = Engine::DefaultControls::CreateText("CountText", respawn->countArea->GetTransform(), "");
        respawn->Init();
        return respawn;
    }

    Korvanta::ExtraChanceButton* MakeExtraChance() {
        auto* extra = Make<Korvanta::ExtraChanceButton>("ExtraChance");
        extra->countdownSlider = Engine::DefaultControls::CreateSlider("Countdown", canvas->GetTransform());
        extra->Init();
        return extra;
    }

    // Until the ad controller reports a rewarded video ready (the stand-in loads one after start-up).
    bool VideoReady() { return StepUntil([] { return EventManager::IsRewardedAvailable(); }, 300); }
    // Until a video is ready and the button can be pressed: the ready announcement reaches it
    // through the dispatcher, a frame or so after the service has the video (and a button left
    // interactable after the last video offers one before the next has loaded).
    bool Offered(Korvanta::RewardedButton* button) {
        return StepUntil([button] { return EventManager::IsRewardedAvailable() && button->Button()->Interactable(); }, 300);
    }
    // Until the shown video has been dismissed and its result raised.
    bool Watched() {
        const size_t before = hub.Raises().size();
        return StepUntil([this, before] {
            for (size_t i = before; i < hub.Raises().size(); ++i)
                if (hub.Raises()[i].starts_with("RewardedResult")) return true;
            return false;
        });
    }
    static int Respawns() { return GlobalVariablesHolderSO::Instance()->CurrentRespawnCount(); }

    Engine::Canvas* canvas = nullptr;
};

// The availability alone, with the answer in the test's hands: its query answers last.
class Availability : public RewardedButtons {
protected:
    void SetUp() override {
        Engine::ServiceConfig::Set("ads", "rewardedVideoLoad", "never");  // the ad controller announces nothing
        RewardedButtons::SetUp();
        EventManager::OnIsRewardedAvailable += query;
    }
    void TearDown() override { EventManager::OnIsRewardedAvailable -= query; }

    bool ready = false;
    Engine::Delegate<bool()> query{[this] { return ready; }};
};

TEST_F(Availability, NotReadyAtShowItRechecksEveryTwoSecondsFiveTimesOrEnablesOnReady) {
    auto* button = Make<Korvanta::RewardedButton>("Skip");
    button->Show();
    EXPECT_FALSE(button->Button()->Interactable());
    EXPECT_TRUE(button->notAvailablePanel->ActiveSelf());
    Seconds(3);
    ready = true;  // a video is there, unannounced
    EXPECT_FALSE(button->Button()->Interactable());
    Seconds(1.05);
    EXPECT_TRUE(button->Button()->Interactable()) << "found at the second re-check, 4 s after the show";
    EXPECT_FALSE(button->notAvailablePanel->ActiveSelf());
    EXPECT_EQ(button->CheckCount(), 2);

    // Five re-checks at most; after them only the ready announcement counts.
    ready = false;
    button->Show();
    Seconds(12);
    EXPECT_EQ(button->CheckCount(), Korvanta::RewardedButton::MaxCheckCount);
    ready = true;
    Seconds(3);
    EXPECT_FALSE(button->Button()->Interactable());
    EventManager::RewardedReady();
    EXPECT_TRUE(button->Button()->Interactable());

    // Paused, the re-checks stand still; the announcement still works.
    ready = false;
    button->Show();
    Engine::Time::SetTimeScale(0);
    Seconds(6);
    EXPECT_EQ(button->CheckCount(), 0);
    ready = true;
    EventManager::RewardedReady();
    EXPECT_TRUE(button->Button()->Interactable());
    Engine::Time::SetTimeScale(1);

    button->Hide();
    ready = false;
    EventManager::RewardedReady();
    EXPECT_TRUE(button->Button()->Interactable()) << "a hidden button listens to nothing";
}

TEST_F(RewardedButtons, TheRespawnButtonCountsDownThenOffersARefillThatPutsTheCarBack) {
    auto* respawn = MakeRespawn();
    ASSERT_TRUE(VideoReady());
    respawn->Show();
    EXPECT_EQ(respawn->countText->GetText(), "3/3");
    GlobalVariablesHolderSO::Instance()->SetCurrentRespawnCount(1);
    EventManager::RefreshRespawnCount();
    EXPECT_EQ(respawn->countText->GetText(), "1/3");
    respawn->Button()->Press();
    EXPECT_EQ(hub.Count("Respawn(false)"), 1);
    EXPECT_EQ(ClicksPlaying(), 1);

    // The race flow uses it up and says so: the refill offer, reported as seen.
    GlobalVariablesHolderSO::Instance()->SetCurrentRespawnCount(0);
    EventManager::RefreshRespawnCount();
    EXPECT_FALSE(respawn->countArea->ActiveSelf());
    EXPECT_TRUE(respawn->refillArea->ActiveSelf());
    EXPECT_TRUE(respawn->Button()->Interactable()) << "a video is ready";
    const auto events = DesignEvents();
    EXPECT_NE(std::find(events.begin(), events.end(), "ads:level:rewarded:reset:seen"), events.end());

    // A video closed early refills nothing.
    Engine::ServiceConfig::Set("ads", "rewardedCompletes", false);
    respawn->Button()->Press();
    EXPECT_EQ(hub.Count("ShowRewarded(3)"), 1);
    ASSERT_TRUE(Watched());
    EXPECT_EQ(hub.Count("RewardedResult(3,false)"), 1);
    EXPECT_EQ(Respawns(), 0);
    EXPECT_EQ(hub.Count("ResetVehiclePositionToCheckpoint"), 0);

    Engine::ServiceConfig::Set("ads", "rewardedCompletes", true);
    ASSERT_TRUE(Offered(respawn));
    respawn->Button()->Press();
    ASSERT_TRUE(Watched());
    EXPECT_EQ(Respawns(), 3);
    EXPECT_EQ(respawn->countText->GetText(), "3/3");
    EXPECT_TRUE(respawn->countArea->ActiveSelf());
    EXPECT_EQ(hub.Count("ResetVehiclePositionToCheckpoint"), 1);
    EXPECT_EQ(hub.Count("Respawn(false)"), 1) << "the refill uses no respawn";
}

// A game where no rewarded video ever loads.
class WithoutVideos : public RewardedButtons {
protected:
    void SetUp() override {
        Engine::ServiceConfig::Set("ads", "rewardedVideoLoad", "never");
        RewardedButtons::SetUp();
    }
};

TEST_F(WithoutVideos, ARespawnButtonSwitchedOffForWantOfAVideoWorksAgainOnceRefilledOtherwise) {
    auto* respawn = MakeRespawn();
    GlobalVariablesHolderSO::Instance()->SetCurrentRespawnCount(0);
    respawn->Show();
    EXPECT_FALSE(respawn->Button()->Interactable());
    // The extra chance's refill by the race flow.
    GlobalVariablesHolderSO::Instance()->SetCurrentRespawnCount(3);
    EventManager::RefreshRespawnCount();
    EXPECT_EQ(respawn->countText->GetText(), "3/3");
    EXPECT_TRUE(respawn->Button()->Interactable());
    EXPECT_FALSE(respawn->notAvailablePanel->ActiveSelf());
}

TEST_F(RewardedButtons, TheExtraChanceRunsFiveSecondsAndEachWatchedVideoRevivesOnce) {
    auto* extra = MakeExtraChance();
    auto* time = Korvanta::TimeManager::Instance();
    ASSERT_TRUE(VideoReady());
    extra->Show();
    EXPECT_EQ(extra->countdownSlider->MaxValue(), 5.0f);
    float shown = 5.0f;
    for (int frame = 0; frame < 300 && extra->GetSceneObject()->ActiveSelf(); ++frame) {
        extra->UpdateInit(1.0f / 60);
        if (extra->IsTimerActive()) {
            EXPECT_LE(extra->countdownSlider->Value(), shown);
        }
        shown = extra->countdownSlider->Value();
    }
    EXPECT_FALSE(extra->GetSceneObject()->ActiveSelf()) << "the offer is gone";
    EXPECT_LT(extra->Timer(), 0.0f);
    EXPECT_GT(extra->Timer(), -1.0f / 60) << "at the first frame below 0";

    // The next lose: shown again, watched; the race comes back once.
    extra->Hide();
    extra->Show();
    EXPECT_TRUE(extra->GetSceneObject()->ActiveSelf());
    ASSERT_TRUE(Offered(extra));
    time->SlowTimeForRaceEnd();
    extra->Button()->Press();
    ASSERT_TRUE(Watched());
    EXPECT_EQ(hub.Count("Respawn(true)"), 1);
    EXPECT_FALSE(time->IsSlowTime());
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    extra->Hide();

    // A later race's lose view (its own button) while the first one's still stands: one revival,
    // not one per button that ever asked.
    auto* next = MakeExtraChance();
    next->Show();
    ASSERT_TRUE(Offered(next));
    next->Button()->Press();
    ASSERT_TRUE(Watched());
    EXPECT_EQ(hub.Count("Respawn(true)"), 2);
}

TEST_F(RewardedButtons, EachRewardedButtonIgnoresTheOthersResults) {
    auto* extra = MakeExtraChance();
    auto* respawn = MakeRespawn();
    ASSERT_TRUE(VideoReady());
    GlobalVariablesHolderSO::Instance()->SetCurrentRespawnCount(0);
    extra->Show();
    respawn->Show();
    Engine::ServiceConfig::Set("ads", "show", "failToShow");  // both ask, nothing is shown
    extra->Button()->Press();
    respawn->Button()->Press();
    hub.Clear();
    EventManager::RewardedResult(RewardedType::RespawnRefill, true);
    EXPECT_EQ(hub.Count("Respawn(true)"), 0) << "the extra chance ignores a refill";
    EXPECT_EQ(Respawns(), 3);
    EXPECT_EQ(hub.Count("ResetVehiclePositionToCheckpoint"), 1);
    GlobalVariablesHolderSO::Instance()->SetCurrentRespawnCount(0);
    EventManager::RewardedResult(RewardedType::ExtraChance, true);
    EXPECT_EQ(Respawns(), 0) << "the respawn button ignores an extra chance";
    EXPECT_EQ(hub.Count("ResetVehiclePositionToCheckpoint"), 1);
    EXPECT_EQ(hub.Count("Respawn(true)"), 1);
}

}  // namespace
