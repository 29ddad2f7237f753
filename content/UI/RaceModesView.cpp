/*
 * Lays out the mode selection: a title, a back button and a centred row of four cards. ModeCard
 * builds a card of either controller type and fills its fields, asking Category for the race list
 * the card stands for and for the one it requires. Those lists come from the shared races
 * database, which therefore has to be available before Build runs. Build stores the three race
 * cards in the view controller, then appends the free-roam card, which needs one more label.
 */
#include "content/UI/RaceModesView.h"

#include <string>

#include "content/UI/MenuStyle.h"
#include "content/UI/MenuView.h"
#include "engine/Animation/TweenAnimation.h"
#include "engine/Core/Log.h"
#include "engine/Objects/SceneObject.h"
#include "engine/UI/Button.h"
#include "engine/UI/DefaultControls.h"
#include "engine/UI/GeneratedSprites.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "korvanta/ScriptableObjects/AllRacesHolderSO.h"
#include "korvanta/UI/BlurredBackground.h"
#include "korvanta/ScriptableObjects/RaceCategoryListHolderSO.h"
#include "korvanta/UI/Buttons/BackButton.h"
#include "korvanta/UI/FreeRoamModeCardController.h"
#include "korvanta/UI/RaceModesViewController.h"
#include "korvanta/UI/SpriteUIAddressableAtlas.h"

namespace Content {

namespace {

using Engine::DefaultControls;
using Korvanta::RaceCategory;
using Korvanta::RaceCategoryListHolderSO;

constexpr float CardWidth = 400;   // reference pixels
constexpr float CardHeight = 560;  // reference pixels
constexpr float CardGap = 40;      // reference pixels

// Searches the database in order and returns the first list of the wanted category, stepping over
// empty entries. A missing database and a missing category end the same way, with a logged error
// and null, so a caller has to cope with null.
RaceCategoryListHolderSO* Category(RaceCategory which) {
    if (const Korvanta::AllRacesHolderSO* races = Korvanta::AllRacesHolderSO::Instance())
        for (const auto& category : races->Items())
            if (category && category->RaceCategory() == which) return category.Get();
    Engine::Log::Error("RaceModesView: no race category " + std::to_string(static_cast<int>(which)) + " in the races database");
    return nullptr;
}

// Makes a layer as large as the card, hidden at first. It is kept out of raycasts so that, once
// shown, it does not take the taps meant for the card's button underneath.
Engine::SceneObject* Cover(const char* name, Engine::Transform* parent, const Engine::Color& colour) {
    Engine::Image* cover = DefaultControls::CreatePanel(name, parent, colour);
    cover->raycastTarget = false;
    DefaultControls::Stretch(*cover->GetRectTransform());
    cover->GetSceneObject()->SetActive(false);
    return cover->GetSceneObject();
}

// Card has to be RaceModeCardController or a class derived from it, because the fields and the
// click listener are the base's. The slot counts from 0 at the left, and `required` names the
// category whose list the card keeps as its requirement.
template <class Card>
Card* ModeCard(Engine::Transform* row, const char* name, int slot, RaceCategory category, RaceCategory required) {
    Engine::Image* panel = DefaultControls::CreatePanel(name, row, MenuStyle::CardColour);
    // 1.5 is the middle of slots 0 to 3, which centres the row: with a step of 440 the cards stand
    // at x -660, -220, 220 and 660. A different number of cards needs a different middle here and
    // a different row width in Build.
    const float x = (slot - 1.5f) * (CardWidth + CardGap);
    DefaultControls::Place(*panel->GetRectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {x, 0}, {CardWidth, CardHeight});
    auto* button = panel->GetSceneObject()->AddComponent<Engine::Button>();
    button->targetGraphic = panel;
    auto* card = panel->GetSceneObject()->AddComponent<Card>();
    card->raceCategory = category;
    // Either lookup can give null, and the card is built all the same.
    card->raceCategoryHolder = Category(category);
    card->requiredRaceCategoryHolder = Category(required);
    card->button = button;
    // The cast to the base lets the same member pointer serve both card types.
    button->onClick.AddListener(Engine::Delegate<void()>(static_cast<Korvanta::RaceModeCardController*>(card), &Korvanta::RaceModeCardController::OnClick));
    MenuStyle::Clicks(*button);
    Engine::Transform* t = panel->GetTransform();

    Engine::Image* picture = DefaultControls::CreateImage("Thumbnail", t);
    picture->raycastTarget = false;
    picture->SetPreserveAspect(true);
    // Hidden while it has no sprite; the atlas component added below is given this image.
    picture->SetEnabled(false);
    DefaultControls::Place(*picture->GetRectTransform(), {0.5f, 1}, {0.5f, 1}, {0, -120}, {CardWidth - 30, 210});
    card->thumbnail = picture->GetSceneObject()->AddComponent<Korvanta::UI::SpriteUIAddressableAtlas>();
    card->thumbnail->image = picture;
    const RaceCategoryListHolderSO* holder = card->raceCategoryHolder.Get();
    // Without a list the card simply has an empty name.
    MenuStyle::Label("Name", t, holder ? holder->CategoryName() : "", 58, {0.5f, 0.5f}, {0, -30}, {CardWidth - 20, 80});

    Engine::RectTransform* count = DefaultControls::CreateRect("RaceCount", t);
    DefaultControls::Place(*count, {0.5f, 0}, {0.5f, 0}, {0, 95}, {CardWidth - 40, 110});
    Engine::Image* flag = DefaultControls::CreateImage("Icon", count->GetTransform(), "Star");
    flag->SetColor(MenuStyle::Accent);
    flag->raycastTarget = false;
    DefaultControls::Place(*flag->GetRectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {-90, 0}, {80, 80});
    card->currentRaceCountText = MenuStyle::Label("Text", count->GetTransform(), "", 72, {0.5f, 0.5f}, {40, 0}, {200, 100});
    // The star and the number share this parent, so switching the one object shows or hides both.
    card->raceCountPanel = count->GetSceneObject();

    // The dimming layer and the lock come after the picture, name and count, so they are drawn
    // over them. The lock layer is fully transparent and only groups the padlock and the reason;
    // the darkening comes from the separate layer, and each can be switched without the other.
    card->blackBackground = Cover("BlackBackground", t, MenuStyle::Dim);
    Engine::SceneObject* lock = Cover("Lock", t, {0, 0, 0, 0});
    Engine::Image* padlock = DefaultControls::CreateImage("Icon", lock->GetTransform(), "Lock");
    padlock->raycastTarget = false;
    DefaultControls::Place(*padlock->GetRectTransform(), {0.5f, 1}, {0.5f, 1}, {0, -120}, {130, 130});
    Engine::Text* reason = MenuStyle::Label("Info", lock->GetTransform(), "", 44, {0.5f, 0}, {0, 150}, {CardWidth - 30, 120});
    // The reason is set later and its length is not known here, so it wraps inside the 370-wide
    // box instead of running off the card.
    reason->SetHorizontalOverflow(Engine::HorizontalWrapMode::Wrap);
    card->lockInfoText = reason;
    card->lockPanel = lock;
    return card;
}

}  // namespace

Korvanta::RaceModesViewController* RaceModesView::Build(Engine::Transform* canvas, Engine::View*& view) {
    auto* modes = MenuView::Add<Korvanta::RaceModesViewController>(canvas, Name, view);
    Engine::Transform* root = modes->GetTransform();
    modes->blurredBackground = MenuStyle::BlurredBackdrop(root);
    MenuStyle::Title("Title", root, "SELECT MODE");
    Engine::Button* back = MenuStyle::IconButton("BackButton", root, "ArrowLeft", MenuStyle::PanelColour, {0, 1}, {110, -110}, 150);
    auto* backButton = back->GetSceneObject()->AddComponent<Korvanta::BackButton>();
    backButton->button = back;
    modes->backButton = backButton;

    Engine::RectTransform* row = DefaultControls::CreateRect("Cards", root);
    // 4 x 400 + 3 x 40 = 1720, which matches the outer cards' edges at 660 + 200 = 860 on either
    // side of the centre.
    DefaultControls::Place(*row, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -40}, {4 * CardWidth + 3 * CardGap, CardHeight});
    Engine::Transform* r = row->GetTransform();
    // Professional requires Beginner and Master requires Professional. Beginner has no mode before
    // it and names itself. A braced list is evaluated from left to right, so the cards are also
    // created in this order.
    modes->raceModeCardControllers = {
        ModeCard<Korvanta::RaceModeCardController>(r, "Beginner", 0, RaceCategory::Beginner, RaceCategory::Beginner),
        ModeCard<Korvanta::RaceModeCardController>(r, "Professional", 1, RaceCategory::Professional, RaceCategory::Beginner),
        ModeCard<Korvanta::RaceModeCardController>(r, "Master", 2, RaceCategory::Master, RaceCategory::Professional),
    };
    // Built apart from the others because its count label belongs to the derived type, which is no
    // longer visible once the card is in the list of base controllers.
    auto* freeRoam = ModeCard<Korvanta::FreeRoamModeCardController>(r, "FreeRoam", 3, RaceCategory::FreeRoam, RaceCategory::Beginner);
    Engine::Transform* lock = freeRoam->lockPanel->GetTransform();
    // A child of the lock layer, so it appears and disappears with the lock. It sits below the
    // reason text, at 55 against 150 from the bottom.
    freeRoam->lockInfoRequirementCountText = MenuStyle::Label("Count", lock, "", 64, {0.5f, 0}, {0, 55}, {300, 80});
    modes->raceModeCardControllers.emplace_back(freeRoam);
    // The tween moves the row as a whole, so the four cards arrive together while the title and
    // the back button stay in place.
    modes->animations = {MenuStyle::SlideIn(*row, {0, -800}, 0.4f)};
    return modes;
}

}  // namespace Content
