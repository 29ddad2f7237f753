/*
 * Checks popups made from registered templates, and the fades that popups and views go through
 * when shown and hidden. Popup::Get looks a name up through the popup canvas, which maps it to a
 * template key; the popup it returns starts hidden and is driven with Show and Hide. Fades move on
 * only when the harness steps frames, so tests read the state right after a call and again after
 * stepping. One fixture turns fades on and stops game time, while the last test runs with fades
 * off and needs no frame at all.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Objects/SceneObject.h"
#include "engine/Objects/Templates.h"
#include "engine/Runtime/Time.h"
#include "engine/Scenes/SceneManager.h"
#include "engine/Testing/Harness.h"
#include "engine/Testing/LogCapture.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/Popup.h"
#include "engine/UI/PopupCanvas.h"
#include "engine/UI/ShowHideAnimation.h"
#include "engine/UI/View.h"
#include "tests/engine/UI/UITestSupport.h"

namespace {

using Engine::Popup;
using Engine::PopupCanvas;

// Template keys are separate from popup names: Get("Notice") reaches this key through the
// popupTemplates list filled in SetUp.
constexpr const char* NoticeTemplate = "PopupTest/Notice";
constexpr const char* BannerTemplate = "PopupTest/Banner";

// The harness is a member, so it exists before SetUp builds the canvas and lasts until the test is
// over.
class PopupTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* key : {NoticeTemplate, BannerTemplate})
            Engine::Templates::Register(key, [](Engine::SceneObject& root) {
                // The template builds only the rectangle and a backdrop. It adds no Popup
                // component, though Get hands one back for the finished object.
                Engine::DefaultControls::Stretch(*root.AddComponent<Engine::RectTransform>());
                Engine::DefaultControls::Stretch(*Engine::DefaultControls::CreateImage("Backdrop", root.GetTransform())->GetRectTransform());
            });
        Engine::Canvas* canvas = Engine::DefaultControls::CreateCanvas("Popups", 100);
        popups = canvas->GetSceneObject()->AddComponent<PopupCanvas>();
        popups->popupTemplates = {{"Notice", NoticeTemplate}, {"Banner", BannerTemplate}};
    }

    Engine::Testing::Harness h;
    PopupCanvas* popups = nullptr;
};

TEST_F(PopupTest, APopupIsMadeOnceAndTheSameOneComesBackAfterASingleModeLoad) {
    Popup* notice = Popup::Get("Notice");
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->PopupName(), "Notice");
    EXPECT_FALSE(notice->IsVisible());
    EXPECT_FALSE(notice->GetSceneObject()->ActiveSelf()) << "a new popup waits hidden";
    notice->Show();
    EXPECT_TRUE(notice->GetSceneObject()->ActiveSelf());
    // A Ref can be tested after the load to see whether the popup still exists, which a plain
    // pointer could not tell.
    const Engine::Ref<Popup> kept(notice);

    Engine::SceneManager::Register("PopupTest/Next", [](Engine::Scene) { Engine::SceneObject::Create("NextRoot"); });
    Engine::SceneManager::LoadSceneAsync("PopupTest/Next", Engine::LoadSceneMode::Single);
    h.Step(2);
    ASSERT_TRUE(Engine::SceneManager::GetSceneByName("PopupTest/Next").IsLoaded());
    ASSERT_TRUE(kept) << "the popup canvas keeps its popups across the load";
    EXPECT_EQ(PopupCanvas::Instance(), popups);
    // Comparing pointers shows that the popup was not made a second time from its template; equal
    // names would not prove that.
    EXPECT_EQ(Popup::Get("Notice"), kept.Get());
    EXPECT_TRUE(kept->IsVisible());
}

TEST_F(PopupTest, TheLastPopupShownIsOnTopAndOnlyShownOnesAreListed) {
    Popup* notice = Popup::Get("Notice");
    Popup* banner = Popup::Get("Banner");
    banner->Show();
    notice->Show();
    // With two popups under the canvas, index 1 is the last sibling, and the last sibling is drawn
    // on top.
    EXPECT_EQ(notice->GetTransform()->GetSiblingIndex(), 1);
    banner->Show();  // shown again, it comes up over the other
    EXPECT_EQ(banner->GetTransform()->GetSiblingIndex(), 1);
    notice->Hide();
    const auto shown = Popup::VisiblePopups();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], banner);
}

TEST_F(PopupTest, AnUnknownNameOrNoCanvasGivesNoPopupAndOneErrorLine) {
    // Capturing starts before the first lookup, so the error line it logs is counted.
    Engine::Testing::LogCapture capture;
    EXPECT_EQ(Popup::Get("Missing"), nullptr);
    EXPECT_EQ(capture.Count(Engine::LogLevel::Error, "no popup template named \"Missing\""), 1);
    Engine::Destroy(popups->GetSceneObject());
    // The step lets the destruction finish, so that the next lookup finds no canvas. It also asks
    // for a name that was valid before, which leaves the canvas as the only cause of failure.
    h.Step();
    EXPECT_EQ(Popup::Get("Notice"), nullptr);
    EXPECT_EQ(capture.Count(Engine::LogLevel::Error, "no popup canvas"), 1);
}

// Pause and the settings stop the game's time; a screen must still open and close.
class FadeAtTimeScaleZero : public PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        // Fades are off in a headless run, as the last test asserts, so they have to be switched
        // on here before a duration can matter.
        Engine::ShowHideAnimation::SetEnabled(true);
        // From here on a fade driven by game time would stay at its first alpha for ever.
        Engine::Time::SetTimeScale(0.0f);
    }
};

TEST_F(FadeAtTimeScaleZero, ViewsAndPopupsFadeInAndOutOnUnscaledTime) {
    Engine::Canvas* canvas = Engine::DefaultControls::CreateCanvas("Screens");
    auto* view = Engine::DefaultControls::CreateRect("Settings", canvas->GetTransform())->GetSceneObject()->AddComponent<Engine::View>();
    Popup* popup = Popup::Get("Notice");
    h.Step();

    view->Show();
    popup->Show();
    auto* viewGroup = view->GetComponent<Engine::CanvasGroup>();
    auto* popupGroup = popup->GetComponent<Engine::CanvasGroup>();
    // Show sets the starting alpha at once, and the first change comes with the next frame.
    EXPECT_EQ(viewGroup->alpha, 0.0f);
    h.Step();
    EXPECT_GT(viewGroup->alpha, 0.0f);
    EXPECT_LT(viewGroup->alpha, 1.0f) << "it fades, it does not jump";
    // The extra 0.05 seconds carries the stepping past the end of the fade. The popup is read at
    // the same moment, so its own fade must fit into this time too.
    h.StepSeconds(view->animation.showDuration + 0.05);
    EXPECT_EQ(viewGroup->alpha, 1.0f);
    EXPECT_EQ(popupGroup->alpha, 1.0f);

    view->Hide();
    popup->Hide();
    // Hide changes the logical state at once, while the object stays active until the fade has run
    // out. Code that asks IsVisible and code that asks ActiveSelf get different answers in
    // between.
    EXPECT_FALSE(view->IsVisible());
    EXPECT_TRUE(view->GetSceneObject()->ActiveSelf()) << "still fading out";
    EXPECT_FALSE(viewGroup->blocksRaycasts) << "a view on its way out takes no pointer";
    h.StepSeconds(view->animation.hideDuration + 0.05);
    EXPECT_FALSE(view->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(popup->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(Engine::Time::GameTimeAsDouble(), 0.0) << "no game time passed";
}

TEST_F(FadeAtTimeScaleZero, AViewShownAgainWhileFadingOutStaysAndComesBackFromWhereItWas) {
    Engine::Canvas* canvas = Engine::DefaultControls::CreateCanvas("Screens");
    auto* view = Engine::DefaultControls::CreateRect("Pause", canvas->GetTransform())->GetSceneObject()->AddComponent<Engine::View>();
    h.Step();
    view->Show();
    // Long enough for the show to finish, so that the hide starts from a fully shown view.
    h.StepSeconds(1.0);
    view->Hide();
    h.Step(3);
    const float midway = view->GetComponent<Engine::CanvasGroup>()->alpha;
    // Above zero after three frames means that the fade-out is still running, which is the case
    // the rest of the test needs.
    ASSERT_GT(midway, 0.0f);
    view->Show();
    // The old fade-out would have ended within this second, so if Show had left it running, the
    // object would be inactive by now.
    h.StepSeconds(1.0);
    EXPECT_TRUE(view->GetSceneObject()->ActiveSelf()) << "the stopped fade-out must not switch it off";
    EXPECT_EQ(view->GetComponent<Engine::CanvasGroup>()->alpha, 1.0f);
}

TEST(ShowHideAnimation, HeadlessTheFadesCompleteAtOnce) {
    Engine::Testing::Harness h;
    // Uses no fixture, so that the setting is the one a plain harness gives. The checks below
    // follow Show and Hide with no step in between.
    ASSERT_FALSE(Engine::ShowHideAnimation::Enabled());
    Engine::Canvas* canvas = Engine::DefaultControls::CreateCanvas("Screens");
    auto* view = Engine::DefaultControls::CreateRect("Menu", canvas->GetTransform())->GetSceneObject()->AddComponent<Engine::View>();
    view->Show();
    EXPECT_EQ(view->GetComponent<Engine::CanvasGroup>()->alpha, 1.0f);
    view->Hide();
    EXPECT_FALSE(view->GetSceneObject()->ActiveSelf());
}

}  // namespace
