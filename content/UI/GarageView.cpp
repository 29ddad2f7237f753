/*
 * Assembles the garage screen and wires it to its controller. The view is made first, because its
 * transform is the parent of the controls and its controller is the target of the click listeners.
 * What the controller needs later, such as the list, the two action buttons and the count text, is
 * stored in its fields on the way. No cards are made here: the controller gets their template and
 * the content to put them under.
 */
#include "content/UI/GarageView.h"

#include "content/UI/MainMenuTemplates.h"
#include "content/UI/MenuStyle.h"
#include "content/UI/MenuView.h"
#include "engine/UI/Button.h"
#include "engine/UI/DefaultControls.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/ScrollRect.h"
#include "engine/UI/Text.h"
#include "engine/Animation/TweenAnimation.h"
#include "korvanta/UI/Buttons/BackButton.h"
#include "korvanta/UI/GarageViewController.h"
#include "korvanta/UI/LayoutHelperManager.h"

namespace Content {

namespace {

using Engine::DefaultControls;

constexpr float ListWidth = 1560;  // reference pixels
constexpr float ListHeight = 270;  // reference pixels

// The card list along the bottom; its entry slides up and then lets the list spring back at its ends.
void CardList(Korvanta::GarageViewController& garage, Engine::Transform* root) {
    Korvanta::LayoutHelperManager* layout = nullptr;
    // The position adds half the height to a margin of 40, 40 + 135 = 175, so the list, placed by
    // its centre, keeps 40 pixels free below it.
    Engine::ScrollRect* scroll = MenuStyle::ScrolledRow("CardList", root, {0.5f, 0}, {0, 40 + ListHeight * 0.5f}, {ListWidth, ListHeight},
                                                        MainMenuTemplates::CardHeight, 24, layout);
    garage.scrollRect = scroll;
    garage.scrollViewViewport = scroll->viewport;
    garage.scrollViewContent = scroll->content;
    garage.layoutHelperManager = layout;
    garage.cardTemplate = MainMenuTemplates::VehicleCard;
    // The list starts 270 + 80 = 350 pixels below its resting place, which puts its top edge, at
    // 310 when at rest, under the bottom of the screen.
    Engine::TweenAnimation* entry = MenuStyle::SlideIn(*scroll->GetComponent<Engine::RectTransform>(), {0, -(ListHeight + 80)}, 0.4f);
    entry->onComplete += Engine::Delegate<void()>(&garage, &Korvanta::GarageViewController::OnScrollViewAnimationComplete);
    garage.scrollViewAnimation = entry;
}

}  // namespace

Korvanta::GarageViewController* GarageView::Build(Engine::Transform* canvas, Engine::View*& view) {
    auto* garage = MenuView::Add<Korvanta::GarageViewController>(canvas, Name, view);
    Engine::Transform* root = garage->GetTransform();

    MenuStyle::Title("Title", root, "GARAGE");
    Engine::Button* back = MenuStyle::IconButton("BackButton", root, "ArrowLeft", MenuStyle::PanelColour, {0, 1}, {110, -110}, 150);
    auto* backButton = back->GetSceneObject()->AddComponent<Korvanta::BackButton>();
    backButton->button = back;
    back->onClick.AddListener(Engine::Delegate<void()>(garage, &Korvanta::GarageViewController::OnBackButtonClick));
    garage->backButton = backButton;

    Engine::Button* previous = MenuStyle::IconButton("PreviousButton", root, "ArrowLeft", MenuStyle::PanelColour, {0, 0.5f}, {110, 60}, 150);
    previous->onClick.AddListener(Engine::Delegate<void()>(garage, &Korvanta::GarageViewController::OnPreviousVehicleButtonClick));
    MenuStyle::Clicks(*previous);
    Engine::Button* next = MenuStyle::IconButton("NextButton", root, "ArrowRight", MenuStyle::PanelColour, {1, 0.5f}, {-110, 60}, 150);
    next->onClick.AddListener(Engine::Delegate<void()>(garage, &Korvanta::GarageViewController::OnNextVehicleButtonClick));
    MenuStyle::Clicks(*next);

    // PLAY and UNLOCK share this spot and size, so they cover each other exactly and only one
    // should show at a time. The height clears the list, whose top is at 310: the centre is at 40
    // + 270 + 130 = 440 and the lower edge of a button 160 high at 360.
    const Engine::Vector2 actionSpot{-300, 40 + ListHeight + 130};
    Engine::Button* play = MenuStyle::Button("PlayButton", root, "PLAY", MenuStyle::Go, {1, 0}, actionSpot, {460, 160});
    play->onClick.AddListener(Engine::Delegate<void()>(garage, &Korvanta::GarageViewController::OnPlayButtonClick));
    MenuStyle::Clicks(*play);
    garage->playButton = play->GetSceneObject();

    Engine::Button* unlock = MenuStyle::Button("RewardedButton", root, "UNLOCK", MenuStyle::Reward, {1, 0}, actionSpot, {460, 160});
    // The caption moves right to leave room for the icon: with its pivot on the left it runs from
    // 150 to 440 of the button's 460 pixels.
    if (Engine::Transform* label = unlock->GetTransform()->Find("Label")) {
        auto* rect = label->GetSceneObject()->GetComponent<Engine::RectTransform>();
        DefaultControls::Place(*rect, {0, 0.5f}, {0, 0.5f}, {150, 22}, {290, 80}, {0, 0.5f});
        label->GetSceneObject()->GetComponent<Engine::Text>()->SetAlignment(Engine::TextAnchor::MiddleLeft);
    }
    Engine::Image* video = DefaultControls::CreateImage("Icon", unlock->GetTransform(), "Play");
    // The icon lets pointers through to the button under it.
    video->raycastTarget = false;
    DefaultControls::Place(*video->GetRectTransform(), {0, 0.5f}, {0, 0.5f}, {80, 0}, {100, 100});
    // Centred at 295 and 290 wide, the count also starts at 150, in line with the caption above
    // it.
    garage->adCountText = MenuStyle::Label("AdCount", unlock->GetTransform(), "", 56, {0, 0.5f}, {295, -40}, {290, 70});
    unlock->onClick.AddListener(Engine::Delegate<void()>(garage, &Korvanta::GarageViewController::OnFreeButtonClick));
    MenuStyle::Clicks(*unlock);
    garage->rewardedButton = unlock->GetSceneObject();

    CardList(*garage, root);
    return garage;
}

}  // namespace Content
