/*
 * Builds the race HUD as a tree of controls under one view and fills the view controller's fields
 * with them. The entry point creates the view, then passes its transform and controller to one
 * helper per group, and each helper both creates its controls and stores what the controller will
 * need. Parts that start hidden are either inactive objects or disabled canvases, and the stored
 * references let the controllers switch them on.
 */
#include "content/UI/InRaceHud.h"

#include "content/UI/RaceScreenStyle.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/Image.h"
#include "engine/UI/ScreenGraph.h"
#include "engine/UI/Text.h"
#include "korvanta/Input/CustomOnScreenButton.h"
#include "korvanta/UI/AdBreakUIController.h"
#include "korvanta/UI/Buttons/NitroButton.h"
#include "korvanta/UI/Buttons/RespawnButton.h"
#include "korvanta/UI/Buttons/RewardedButton.h"
#include "korvanta/UI/Buttons/SlowMotionButton.h"
#include "korvanta/UI/InRaceViewController.h"
#include "korvanta/UI/OutOfBoundsUIController.h"
#include "korvanta/UI/WarningUIController.h"

namespace Content {

namespace {

using Engine::DefaultControls;
using Style = RaceScreenStyle;

constexpr float CountdownFontSize = 200;  // reference pixels per em: the seconds read at a glance

// A panel in the HUD with a canvas of its own, off until its controller switches it on.
Engine::Canvas* CreateOverlay(Engine::Transform* hud, const char* name, const Engine::Vector2& position, const Engine::Vector2& size,
                              const Engine::Color& colour, Engine::Transform*& panel) {
    // The outer rect fills the HUD and carries the canvas, while the visible panel is a child of
    // it. Disabling the canvas hides the panel but leaves the objects themselves active. The
    // caller gets the canvas for its controller and the panel as the parent for its labels.
    Engine::RectTransform* rect = DefaultControls::CreateRect(name, hud);
    DefaultControls::Stretch(*rect);
    auto* canvas = rect->GetSceneObject()->AddComponent<Engine::Canvas>();
    canvas->SetEnabled(false);
    panel = Style::CreatePanel("Panel", rect->GetTransform(), position, size, colour)->GetTransform();
    return canvas;
}

void AddWarning(Engine::Transform* hud, Korvanta::InRaceViewController& view) {
    Engine::Transform* panel = nullptr;
    // The controller sits on an object of its own beside the overlay, not inside it, so disabling
    // the overlay's canvas does not touch it. The two overlays below follow the same pattern.
    auto* warning = Engine::SceneObject::Create("Warning", hud)->AddComponent<Korvanta::WarningUIController>();
    warning->canvas = CreateOverlay(hud, "WarningPanel", {0, 300}, {1000, 380}, Style::Danger, panel);
    Style::CreateLabel("Title", panel, "CAR WRECKED - REPAIR IT!", 64, Style::Ink, {0.5f, 1}, {0, -60}, {960, 90});
    warning->timerText = Style::CreateLabel("Timer", panel, "", CountdownFontSize, Style::Ink, {0.5f, 0}, {0, 130}, {600, 230});
    view.warningUIController = warning;
}

void AddOutOfBounds(Engine::Transform* hud, Korvanta::InRaceViewController& view) {
    Engine::Transform* panel = nullptr;
    auto* outOfBounds = Engine::SceneObject::Create("OutOfBounds", hud)->AddComponent<Korvanta::OutOfBoundsUIController>();
    outOfBounds->canvas = CreateOverlay(hud, "OutOfBoundsPanel", {0, 60}, {1000, 560}, Style::PanelColour, panel);
    Style::CreateLabel("Title", panel, "OUT OF BOUNDS", 84, Style::Accent, {0.5f, 1}, {0, -70}, {960, 110});
    outOfBounds->timerText = Style::CreateLabel("Timer", panel, "", CountdownFontSize, Style::Ink, {0.5f, 0.5f}, {0, 10}, {600, 230});
    Engine::Button* restart = Style::CreateButton("RestartButton", panel, "BACK TO TRACK", Style::Go, {0.5f, 0}, {0, 100}, {620, 140});
    // The click goes to the overlay's own controller, not to the race view's, which has a separate
    // restart handler for the stuck button.
    restart->onClick.AddListener(Engine::Delegate<void()>(outOfBounds, &Korvanta::OutOfBoundsUIController::OnRestartButtonClick));
    view.outOfBoundsUIController = outOfBounds;
}

void AddAdBreak(Engine::Transform* hud, Korvanta::InRaceViewController& view) {
    Engine::Transform* panel = nullptr;
    auto* adBreak = Engine::SceneObject::Create("AdBreak", hud)->AddComponent<Korvanta::AdBreakUIController>();
    adBreak->canvas = CreateOverlay(hud, "AdBreakPanel", {0, 60}, {900, 480}, Style::PanelColour, panel);
    Style::CreateLabel("Title", panel, "AD BREAK IN", 80, Style::Accent, {0.5f, 1}, {0, -80}, {860, 110});
    adBreak->timerText = Style::CreateLabel("Timer", panel, "", CountdownFontSize, Style::Ink, {0.5f, 0.5f}, {0, -50}, {600, 230});
    view.adBreakUIController = adBreak;
}

// A dim cover over a rewarded button while no video is ready, off until the button asks for it.
Engine::SceneObject* AddNotAvailablePanel(Engine::Button& button) {
    // The size is read from the button, so the cover fits whatever size the caller chose, 300 by
    // 130 on the repair button. The button must therefore be sized before this call.
    const Engine::Vector2 size = button.GetComponent<Engine::RectTransform>()->SizeDelta();
    Engine::Image* cover = Style::CreatePanel("NotAvailable", button.GetTransform(), {0, 0}, size, Style::Backdrop);
    cover->GetSceneObject()->SetActive(false);
    return cover->GetSceneObject();
}

void AddCornerButtons(Engine::Transform* hud, Korvanta::InRaceViewController& view) {
    Engine::Button* pause = Style::CreateRoundButton("PauseButton", hud, "Pause", "", Style::PanelColour, {0, 1}, {120, -120}, 160);
    // Pause goes out as a named event and needs no reference to the view controller. The unary
    // plus turns the lambda, which captures nothing, into a plain function pointer for the
    // delegate.
    pause->onClick.AddListener(Engine::Delegate<void()>(+[] { Engine::ScreenGraph::SendGameEvent(InRaceHud::PauseEvent); }));

    // Nitro is held like the other driving controls; the same tap spends the button's nitro, which
    // fades the disc and its icon until the refill.
    Engine::Button* nitro = Style::CreateRoundButton("NitroButton", hud, "ArrowUp", "NOS", Style::Accent, {1, 0}, {-200, 330}, 260);
    nitro->GetSceneObject()->AddComponent<Korvanta::CustomOnScreenButton>()->m_ControlPath = "<Gamepad>/buttonSouth";
    auto* nitroButton = nitro->GetSceneObject()->AddComponent<Korvanta::NitroButton>();
    nitroButton->button = nitro;
    // The disc and the icon are separate images, so both are listed for the fade. The lookup
    // relies on the round button having a child named Icon, as does the one for slow motion.
    nitroButton->images = {nitro->GetComponent<Engine::Image>(), nitro->GetTransform()->Find("Icon")->GetSceneObject()->GetComponent<Engine::Image>()};
    view.nitroButton = nitroButton;

    // The position clears nitro: that disc is 260 wide around -200 and so begins at -330, while
    // this one is 200 wide around -440 and ends at -340.
    Engine::Button* slow = Style::CreateRoundButton("SlowMotionButton", hud, "Play", "SLOW", Style::Reward, {1, 0}, {-440, 200}, 200);
    auto* slowButton = slow->GetSceneObject()->AddComponent<Korvanta::SlowMotionButton>();
    slowButton->button = slow;
    // Only the icon's rect is handed over, so the disc and its caption stay still while it turns.
    slowButton->iconRectTransform = slow->GetTransform()->Find("Icon")->GetSceneObject()->GetComponent<Engine::RectTransform>();
    slowButton->rotateVector = {0, 0, -360};  // degrees: one clockwise turn a loop
    view.slowMotionButton = slowButton;

    Engine::Button* repair = Style::CreateButton("RepairButton", hud, "REPAIR", Style::Reward, {1, 1}, {-190, -330}, {300, 130});
    auto* repairButton = repair->GetSceneObject()->AddComponent<Korvanta::RewardedButton>();
    repairButton->button = repair;
    repairButton->notAvailablePanel = AddNotAvailablePanel(*repair);
    view.repairButton = repairButton;

    // The respawn button shows the respawns left in its count area, or, with none left, its refill
    // area (a rewarded video).
    Engine::Button* respawn = Style::CreateRoundButton("RespawnButton", hud, "Retry", "RESPAWN", Style::Go, {0, 0}, {200, 330}, 230);
    Engine::Transform* r = respawn->GetTransform();
    // Both areas take the same spot on the disc and start inactive, so the controller has to
    // choose which one shows.
    Engine::Image* count = Style::CreatePanel("CountArea", r, {80, 80}, {120, 70}, Style::DarkInk);
    Engine::Text* countText = Style::CreateLabel("Count", count->GetTransform(), "", 44, Style::Ink, {0.5f, 0.5f}, {0, 0}, {120, 70});
    countText->raycastTarget = false;
    Engine::Image* refill = Style::CreatePanel("RefillArea", r, {80, 80}, {120, 70}, Style::Reward);
    // The amount is fixed text here, unlike the count, so it has to be changed by hand if a refill
    // ever gives a different number.
    Style::CreateLabel("Label", refill->GetTransform(), "+3", 44, Style::Ink, {0.5f, 0.5f}, {0, 0}, {120, 70})->raycastTarget = false;
    count->GetSceneObject()->SetActive(false);
    refill->GetSceneObject()->SetActive(false);
    auto* respawnButton = respawn->GetSceneObject()->AddComponent<Korvanta::RespawnButton>();
    respawnButton->button = respawn;
    respawnButton->countArea = count->GetSceneObject();
    respawnButton->refillArea = refill->GetSceneObject();
    respawnButton->countText = countText;
    respawnButton->notAvailablePanel = AddNotAvailablePanel(*respawn);
    view.respawnButton = respawnButton;
}

void AddMiddleNotices(Engine::Transform* hud, Korvanta::InRaceViewController& view) {
    Engine::Button* stuck = Style::CreateButton("StuckRestartButton", hud, "STUCK? RESTART", Style::Accent, {0.5f, 0}, {0, 260}, {640, 150});
    stuck->onClick.AddListener(Engine::Delegate<void()>(&view, &Korvanta::InRaceViewController::OnRestartButtonClick));
    stuck->GetSceneObject()->SetActive(false);
    // The controller receives the whole object, since the button starts inactive and is to be
    // switched on together with its caption.
    view.restartButton = stuck->GetSceneObject();

    Engine::Image* banner = Style::CreatePanel("CheckpointBanner", hud, {0, 400}, {820, 150}, Style::Go);
    Style::CreateLabel("Label", banner->GetTransform(), "CHECKPOINT!", 88, Style::Ink, {0.5f, 0.5f}, {0, 0}, {800, 130});
    banner->GetSceneObject()->SetActive(false);
    view.checkpointUI = banner->GetSceneObject();

    // Anchored to the bottom left corner and 780 wide around 420, the line starts 30 pixels from
    // the edge. Left alignment keeps that start fixed as the text changes length.
    Engine::Text* info = Style::CreateLabel("RaceInfo", hud, "", 44, Style::Ink, {0, 0}, {420, 60}, {780, 70});
    info->SetAlignment(Engine::TextAnchor::MiddleLeft);
    info->GetSceneObject()->SetActive(false);
    view.raceInfoText = info;
}

}  // namespace

Korvanta::InRaceViewController* InRaceHud::Build(Engine::Transform* parent, Engine::View*& view) {
    auto* controller = Style::CreateView<Korvanta::InRaceViewController>(parent, ViewName, view);
    // The canvas is fetched from the view's own object, so this relies on the view having been
    // created with one.
    controller->canvas = controller->GetComponent<Engine::Canvas>();
    Engine::Transform* hud = controller->GetTransform();
    AddCornerButtons(hud, *controller);
    AddMiddleNotices(hud, *controller);
    AddWarning(hud, *controller);
    AddOutOfBounds(hud, *controller);
    AddAdBreak(hud, *controller);
    return controller;
}

}  // namespace Content
