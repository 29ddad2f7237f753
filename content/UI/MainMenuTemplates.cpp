/*
 * Holds the builder functions for the main menu's list entries and registers them under their
 * template keys. Each builder receives an object, gives it a rectangle and its graphics, then adds
 * the game component and wires its fields to the parts just made. The three card-shaped pieces
 * share one root, the two selectable cards also share the picture and the lock cover, and the
 * level column refers to its card and end marker by key.
 */
#include "content/UI/MainMenuTemplates.h"

#include "content/UI/MenuStyle.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Objects/Templates.h"
#include "engine/UI/Button.h"
#include "engine/UI/DefaultControls.h"
#include "engine/UI/GeneratedSprites.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/ScreenGraph.h"
#include "engine/UI/Text.h"
#include "engine/UI/VerticalLayoutGroup.h"
#include "korvanta/Helper/GameEventNameStrings.h"
#include "korvanta/ScriptableObjects/GlobalVariablesHolderSO.h"
#include "korvanta/UI/Buttons/VehicleCardButton.h"
#include "korvanta/UI/LayoutHelperManager.h"
#include "korvanta/UI/RaceCardController.h"
#include "korvanta/UI/SpriteUIAddressableAtlas.h"
#include "korvanta/UI/VerticalLevelUIController.h"

namespace Content {

namespace {

using Engine::DefaultControls;

// Sets up the rectangle and background that the cards share. The panel is returned so that the
// caller can make it the button's target graphic or, as the end marker does, give it another
// colour.
Engine::Image* CardRoot(Engine::SceneObject& root, float width, float height) {
    auto* rect = root.AddComponent<Engine::RectTransform>();
    rect->SetSizeDelta({width, height});
    auto* panel = root.AddComponent<Engine::Image>();
    panel->SetSprite(Engine::GeneratedSprites::Get("Panel"));
    // Sliced, so that one sprite serves both the 320 by 220 vehicle card and the 290 by 290 race
    // card.
    panel->SetType(Engine::Image::Type::Sliced);
    panel->SetColor(MenuStyle::CardColour);
    return panel;
}

// Adds a thumbnail slot and returns the atlas component that is tied to its image. The same anchor
// is passed for both corners, so the picture keeps a fixed size and does not stretch with the
// card.
Korvanta::UI::SpriteUIAddressableAtlas* Picture(Engine::Transform* parent, const Engine::Vector2& anchor, const Engine::Vector2& position,
                                               const Engine::Vector2& size) {
    Engine::Image* image = DefaultControls::CreateImage("Thumbnail", parent);
    image->raycastTarget = false;
    image->SetPreserveAspect(true);
    image->SetEnabled(false);  // until its picture is there
    DefaultControls::Place(*image->GetRectTransform(), anchor, anchor, position, size);
    auto* picture = image->GetSceneObject()->AddComponent<Korvanta::UI::SpriteUIAddressableAtlas>();
    picture->image = image;
    return picture;
}

// A dark cover with a padlock, off until the card is locked.
Engine::SceneObject* LockCover(Engine::Transform* parent) {
    Engine::Image* cover = DefaultControls::CreatePanel("Lock", parent, MenuStyle::Dim);
    // Neither the cover nor the padlock takes pointer hits, so a press on a locked card still
    // reaches the card's button. Whatever handles the click has to deal with the locked state
    // itself.
    cover->raycastTarget = false;
    DefaultControls::Stretch(*cover->GetRectTransform());
    Engine::Image* padlock = DefaultControls::CreateImage("Icon", cover->GetTransform(), "Lock");
    padlock->raycastTarget = false;
    DefaultControls::Place(*padlock->GetRectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {96, 96});
    cover->GetSceneObject()->SetActive(false);
    return cover->GetSceneObject();
}

// Builds a garage entry: the whole card is the button, with the picture, the selection frame and
// the lock cover as children. The frame and the cover start switched off and are handed to the
// card component as objects to switch.
void BuildVehicleCard(Engine::SceneObject& root) {
    using T = MainMenuTemplates;
    Engine::Image* panel = CardRoot(root, T::CardWidth, T::CardHeight);
    auto* button = root.AddComponent<Engine::Button>();
    button->targetGraphic = panel;
    auto* card = root.AddComponent<Korvanta::VehicleCardButton>();
    card->button = button;
    // Both measures are 28 smaller than the card, giving 292 by 192, which leaves a margin of 14
    // on each side of the centred picture.
    card->carThumbnail = Picture(root.GetTransform(), {0.5f, 0.5f}, {0, 0}, {T::CardWidth - 28, T::CardHeight - 28});
    Engine::Image* frame = DefaultControls::CreateImage("Selected", root.GetTransform(), "PanelOutline");
    frame->SetType(Engine::Image::Type::Sliced);
    frame->SetColor(MenuStyle::Accent);
    frame->raycastTarget = false;
    DefaultControls::Stretch(*frame->GetRectTransform());
    frame->GetSceneObject()->SetActive(false);
    card->selectedImage = frame->GetSceneObject();
    card->lockPanel = LockCover(root.GetTransform());
}

// Before the card's own click (bound when it is set up): a race chosen before the vehicle takes the
// player on to the garage, whose play button then starts it.
void GoToGarageUnlessVehicleChosen() {
    // If there is no globals object, no event is sent and the screen stays where it is.
    const Korvanta::GlobalVariablesHolderSO* globals = Korvanta::GlobalVariablesHolderSO::Instance();
    if (globals && !globals->IsVehicleSelectedFromGarageInMainMenu())
        Engine::ScreenGraph::SendGameEvent(Korvanta::Helper::GameEventNameStrings::OnGoToGarage);
}

// Builds a level map entry, with the picture hung from the top edge and the race number above the
// bottom edge.
void BuildRaceCard(Engine::SceneObject& root) {
    using T = MainMenuTemplates;
    Engine::Image* panel = CardRoot(root, T::RaceCardSize, T::RaceCardSize);
    auto* button = root.AddComponent<Engine::Button>();
    button->targetGraphic = panel;
    // Added while the template is built, which puts it ahead of a listener bound later at set-up.
    // Adding it after that would let the card's own click run before the check for a chosen
    // vehicle.
    button->onClick.AddListener(Engine::Delegate<void()>(&GoToGarageUnlessVehicleChosen));
    MenuStyle::Clicks(*button);
    auto* card = root.AddComponent<Korvanta::RaceCardController>();
    card->button = button;
    card->raceThumbnail = Picture(root.GetTransform(), {0.5f, 1}, {0, -86}, {T::RaceCardSize - 28, 150});
    card->raceIdText = MenuStyle::Label("Number", root.GetTransform(), "", 84, {0.5f, 0}, {0, 66}, {T::RaceCardSize - 28, 110});
    card->lockPanel = LockCover(root.GetTransform());
}

void BuildLevelColumn(Engine::SceneObject& root) {
    using T = MainMenuTemplates;
    auto* rect = root.AddComponent<Engine::RectTransform>();
    rect->SetSizeDelta({T::ColumnWidth, T::ColumnHeight});
    auto* stack = root.AddComponent<Engine::VerticalLayoutGroup>();
    // Takes up the height that two cards leave free: 640 - 2 * 290 = 60, so two cards and one gap
    // fill the column exactly. A change to either size moves the gap with it, but cards taller
    // than half the column would make it negative.
    stack->spacing = T::ColumnHeight - 2 * T::RaceCardSize;
    stack->childAlignment = Engine::TextAnchor::UpperCenter;
    // The cards keep the size their own template gave them; the group only positions them.
    stack->childControlWidth = stack->childControlHeight = false;
    stack->childForceExpandWidth = stack->childForceExpandHeight = false;
    // Off from the start, because the layout helper below holds the group and runs the layout when
    // it is needed.
    stack->SetEnabled(false);
    auto* layout = root.AddComponent<Korvanta::LayoutHelperManager>();
    layout->layoutGroups = {stack};
    layout->_rectTransform = rect;
    auto* column = root.AddComponent<Korvanta::VerticalLevelUIController>();
    // The column gets template keys, not objects. They are the same constants that Register uses,
    // so both templates have to be registered before the column can create its entries.
    column->raceCardTemplate = T::RaceCard;
    column->endMarkerTemplate = T::LevelMapEnd;
    column->layoutHelperManager = layout;
}

// Same size as a race card, so it fits into the column's spacing like one. It has no button, and
// its panel and star ignore pointer hits.
void BuildLevelMapEnd(Engine::SceneObject& root) {
    using T = MainMenuTemplates;
    Engine::Image* panel = CardRoot(root, T::RaceCardSize, T::RaceCardSize);
    panel->SetColor(MenuStyle::PanelColour);
    panel->raycastTarget = false;
    Engine::Image* star = DefaultControls::CreateImage("Star", root.GetTransform(), "Star");
    star->SetColor(MenuStyle::Accent);
    star->raycastTarget = false;
    DefaultControls::Place(*star->GetRectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {140, 140});
    MenuStyle::Label("Text", root.GetTransform(), "FINISH", 52, {0.5f, 0}, {0, 60}, {T::RaceCardSize - 20, 80});
}

}  // namespace

// Passes the functions themselves and builds nothing here. Call it before anything asks for one of
// these keys.
void MainMenuTemplates::Register() {
    Engine::Templates::Register(VehicleCard, BuildVehicleCard);
    Engine::Templates::Register(RaceCard, BuildRaceCard);
    Engine::Templates::Register(LevelColumn, BuildLevelColumn);
    Engine::Templates::Register(LevelMapEnd, BuildLevelMapEnd);
}

}  // namespace Content
