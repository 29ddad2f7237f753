/*
 * Constructs the views shown at the end of a race and connects their buttons to their controllers.
 * Each builder creates the view, fills the controller's references and returns the controller,
 * while the navigation view goes out through the reference parameter. Both win views come from
 * BuildWinView, and the last-race one then adds a button to the finished panel; the lose view gets
 * its offer from AddExtraChance. Stars, cross and confetti are left switched off and handed over
 * in the controller's lists, so they stay unseen until something turns them on.
 */
#include "content/UI/RaceResultScreens.h"

#include "content/UI/MenuStyle.h"
#include "content/UI/RaceScreenStyle.h"
#include "engine/Animation/TweenAnimation.h"
#include "engine/UI/Button.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Slider.h"
#include "engine/UI/Text.h"
#include "engine/UI/UIParticleSystem.h"
#include "korvanta/UI/BlurredBackground.h"
#include "korvanta/UI/Buttons/ExtraChanceButton.h"
#include "korvanta/UI/Buttons/RewardedButton.h"
#include "korvanta/UI/LastRaceWinViewController.h"
#include "korvanta/UI/PreWinViewController.h"
#include "korvanta/UI/RaceLoseViewController.h"
#include "korvanta/UI/RaceWinViewController.h"

namespace Content {

namespace {

using Engine::DefaultControls;
using Style = RaceScreenStyle;

constexpr Engine::Color Gold{1.0f, 0.80f, 0.18f, 1.0f};

// Three stars over the panel's title that pulse while they show: switched on and off with the view.
Engine::SceneObject* CreateStars(Engine::Transform* panel) {
    Engine::RectTransform* row = DefaultControls::CreateRect("Stars", panel);
    DefaultControls::Place(*row, {0.5f, 1}, {0.5f, 1}, {0, -90}, {600, 180});
    // The middle star is the largest and stands 20 units higher than its neighbours, which gives
    // the row a slight arch.
    const float x[] = {-190, 0, 190};
    const float size[] = {140, 180, 140};
    for (int i = 0; i < 3; ++i) {
        Engine::Image* star = DefaultControls::CreateImage("Star", row->GetTransform(), "Star");
        star->SetColor(Gold);
        star->raycastTarget = false;
        DefaultControls::Place(*star->GetRectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {x[i], i == 1 ? 10.0f : -10.0f}, {size[i], size[i]});
        auto* pulse = star->GetSceneObject()->AddComponent<Engine::TweenAnimation>();
        pulse->animationType = Engine::TweenAnimation::AnimationType::Scale;
        // Even with all three at their largest the stars do not touch: the middle one then reaches
        // about 101 units from the centre, and the outer ones begin at about 112.
        pulse->endValue = {1.12f, 1.12f, 1};
        pulse->duration = 0.6f;
        // Delays of 0, 0.15 and 0.3 seconds make the pulse travel along the row instead of beating
        // in step.
        pulse->delay = 0.15f * static_cast<float>(i);
        // -1 repeats without end, and the yoyo runs every second pass backwards, so a full pulse
        // takes 1.2 seconds and does not jump back at the end.
        pulse->loops = -1;
        pulse->loopType = Engine::LoopType::Yoyo;
        pulse->easeType = Engine::Ease::InOutQuad;
        // Runs on unscaled time, so the stars keep their pace when the game's time is slowed or
        // stopped.
        pulse->isIndependentUpdate = true;
    }
    // The row is switched off as a whole, so the caller needs to keep just this one object to show
    // all the stars.
    row->GetSceneObject()->SetActive(false);
    return row->GetSceneObject();
}

// The win views' panel, title, stars and their home, replay and next buttons.
template <class View>
View* BuildWinView(Engine::Transform* parent, const char* name, const char* title, Engine::View*& view) {
    View* built = Style::CreateView<View>(parent, name, view);
    // The shared part works through the base type, so View has to derive from
    // RaceWinViewController. The exact type is kept in `built` and returned, for callers that go
    // on to use members of the derived controller.
    Korvanta::RaceWinViewController* controller = built;
    Engine::Transform* root = controller->GetTransform();
    controller->blurredBackground = MenuStyle::BlurredBackdrop(root);
    // BuildLastRaceWin finds this panel by its name as a child of the view's root, so a change of
    // name or of parent has to be made there too.
    Engine::Transform* p = Style::CreatePanel("Panel", root, {0, -30}, {1200, 820})->GetTransform();
    controller->animatedObjects.emplace_back(CreateStars(p));
    Style::CreateLabel("Title", p, title, Style::TitleFontSize, Gold, {0.5f, 1}, {0, -290}, {1150, 150});
    // The three buttons are 330 wide at x -380, 0 and 380, which leaves 50 units between
    // neighbours.
    Engine::Button* home = Style::CreateButton("HomeButton", p, "HOME", Style::Plain, {0.5f, 0}, {-380, 130}, {330, 150});
    home->onClick.AddListener(Engine::Delegate<void()>(controller, &Korvanta::RaceWinViewController::OnHomeButtonClick));
    Engine::Button* replay = Style::CreateButton("ReplayButton", p, "REPLAY", Style::Plain, {0.5f, 0}, {0, 130}, {330, 150});
    replay->onClick.AddListener(Engine::Delegate<void()>(controller, &Korvanta::RaceWinViewController::OnReplayButtonClick));
    Engine::Button* next = Style::CreateButton("NextButton", p, "NEXT", Style::Go, {0.5f, 0}, {380, 130}, {330, 150});
    next->onClick.AddListener(Engine::Delegate<void()>(controller, &Korvanta::RaceWinViewController::OnNextLevelButtonClick));
    return built;
}

// The extra chance offer, with the seconds left shown as a bar that empties under it; the offer's
// object goes when the bar has run out.
Korvanta::ExtraChanceButton* AddExtraChance(Engine::Transform* panel) {
    Engine::Button* offer = Style::CreateButton("ExtraChanceButton", panel, "EXTRA CHANCE", Style::Go, {0.5f, 0.5f}, {0, 40}, {820, 160}, 64);
    // A child of the offer, so the bar moves and vanishes with it.
    Engine::Slider* countdown = DefaultControls::CreateSlider("Countdown", offer->GetTransform());
    DefaultControls::Place(*countdown->GetComponent<Engine::RectTransform>(), {0.5f, 0}, {0.5f, 0}, {0, -30}, {780, 30});
    // A gauge, not a control: taps on it belong to the offer.
    countdown->SetInteractable(false);
    // Switching off interaction is not enough, since the bar's graphics would still be hit first.
    // With their raycast targets off, the tap falls through to the offer's own image.
    for (Engine::Graphic* g : countdown->GetComponentsInChildren<Engine::Graphic>()) g->raycastTarget = false;
    // Only the fill is wanted, so the knob is hidden; a slider without a handle is accepted.
    if (Engine::RectTransform* handle = countdown->handleRect.Get()) handle->GetSceneObject()->SetActive(false);
    // As large as the offer and created after the bar, so it covers both once shown. CreatePanel
    // keeps it out of raycasts, which means it changes the look of the offer and not whether a tap
    // reaches it.
    Engine::Image* cover = Style::CreatePanel("NotAvailable", offer->GetTransform(), {0, 0}, {820, 160}, Style::Backdrop);
    cover->GetSceneObject()->SetActive(false);
    auto* extraChance = offer->GetSceneObject()->AddComponent<Korvanta::ExtraChanceButton>();
    extraChance->button = offer;
    extraChance->countdownSlider = countdown;
    extraChance->notAvailablePanel = cover->GetSceneObject();
    return extraChance;
}

}  // namespace

// Unlike the other builders it adds no blur, no panel and no buttons: the race stays in sight
// behind the confetti, and the player has nothing here to press.
Korvanta::PreWinViewController* RaceResultScreens::BuildPreWin(Engine::Transform* parent, Engine::View*& view) {
    auto* controller = Style::CreateView<Korvanta::PreWinViewController>(parent, PreWinViewName, view);
    Engine::Transform* root = controller->GetTransform();
    Engine::RectTransform* area = DefaultControls::CreateRect("Confetti", root);
    DefaultControls::Stretch(*area);
    auto* confetti = area->GetSceneObject()->AddComponent<Engine::UIParticleSystem>();
    confetti->raycastTarget = false;
    // 140 pieces a second living 3.5 seconds come to about 490 at once when the flow is steady, so
    // raising either number raises the drawing cost with it.
    confetti->rateOverTime = 140;
    confetti->startLifetime = 3.5f;
    confetti->colors = {Gold, Style::Accent, Style::Go, Style::Reward, Style::Danger, Style::Ink};
    // Only the component is disabled, not its object, so enabling the component is what starts the
    // confetti.
    confetti->SetEnabled(false);
    controller->uiParticles.emplace_back(confetti);
    Engine::Text* title = Style::CreateLabel("Title", root, "FINISH!", 180, Gold, {0.5f, 0.5f}, {0, 80}, {1400, 240});
    title->raycastTarget = false;
    return controller;
}

Korvanta::RaceWinViewController* RaceResultScreens::BuildRaceWin(Engine::Transform* parent, Engine::View*& view) {
    return BuildWinView<Korvanta::RaceWinViewController>(parent, RaceWinViewName, "YOU WIN!", view);
}

Korvanta::LastRaceWinViewController* RaceResultScreens::BuildLastRaceWin(Engine::Transform* parent, Engine::View*& view) {
    auto* controller = BuildWinView<Korvanta::LastRaceWinViewController>(parent, LastRaceWinViewName, "ALL RACES WON!", view);
    // The lookup relies on BuildWinView having placed the panel directly under the root, so it can
    // only follow that call.
    Engine::Transform* p = controller->GetTransform()->Find("Panel");
    // At 320 from the bottom edge it stands above the shared row of buttons, which is at 130.
    Engine::Button* again = Style::CreateButton("StartOverButton", p, "START OVER", Style::Accent, {0.5f, 0}, {0, 320}, {760, 140});
    // The method belongs to the derived controller, which is why the exact type returned by
    // BuildWinView is needed.
    again->onClick.AddListener(Engine::Delegate<void()>(controller, &Korvanta::LastRaceWinViewController::OnStartOverButtonClick));
    return controller;
}

Korvanta::RaceLoseViewController* RaceResultScreens::BuildRaceLose(Engine::Transform* parent, Engine::View*& view) {
    auto* controller = Style::CreateView<Korvanta::RaceLoseViewController>(parent, RaceLoseViewName, view);
    Engine::Transform* root = controller->GetTransform();
    // Added before the panel so that the panel and its contents are drawn over it.
    controller->blurredBackground = MenuStyle::BlurredBackdrop(root);
    Engine::Transform* p = Style::CreatePanel("Panel", root, {0, -30}, {1200, 900})->GetTransform();
    Engine::Image* cross = DefaultControls::CreateImage("Cross", p, "Cross");
    cross->SetColor(Style::Danger);
    cross->raycastTarget = false;
    DefaultControls::Place(*cross->GetRectTransform(), {0.5f, 1}, {0.5f, 1}, {0, -100}, {150, 150});
    // Listed and switched off in the same way as the win views' stars, but with no tween of its
    // own.
    controller->animatedObjects.emplace_back(cross->GetSceneObject());
    cross->GetSceneObject()->SetActive(false);
    Style::CreateLabel("Title", p, "RACE LOST", Style::TitleFontSize, Style::Danger, {0.5f, 1}, {0, -260}, {1100, 150});

    // The offer is placed from the panel's centre, while the three buttons after it are placed
    // from the bottom edge. A change of the panel's height therefore alters the space between
    // them.
    controller->extraChanceButton = AddExtraChance(p);
    Engine::Button* skip = Style::CreateButton("SkipButton", p, "SKIP LEVEL", Style::Reward, {0.5f, 0}, {0, 300}, {760, 120}, 48);
    // Paired as on the pause screen: the component holds the button, the controller holds the
    // component, and the click goes to the controller.
    auto* skipButton = skip->GetSceneObject()->AddComponent<Korvanta::RewardedButton>();
    skipButton->button = skip;
    controller->skipLevelButton = skipButton;
    skip->onClick.AddListener(Engine::Delegate<void()>(controller, &Korvanta::RaceLoseViewController::OnSkipButtonClick));
    // Home is on the left here and retry on the right, the reverse of the pause screen.
    Engine::Button* home = Style::CreateButton("HomeButton", p, "HOME", Style::Plain, {0.5f, 0}, {-200, 120}, {360, 140});
    home->onClick.AddListener(Engine::Delegate<void()>(controller, &Korvanta::RaceLoseViewController::OnHomeButtonClick));
    Engine::Button* retry = Style::CreateButton("RetryButton", p, "RETRY", Style::Plain, {0.5f, 0}, {200, 120}, {360, 140});
    retry->onClick.AddListener(Engine::Delegate<void()>(controller, &Korvanta::RaceLoseViewController::OnRetryButtonClick));
    return controller;
}

}  // namespace Content
