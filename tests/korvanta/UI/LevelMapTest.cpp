// The mode selection and the level map: their cards, columns and markers, and the two orders in
// which a player picks a vehicle and a race.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/UI/LevelMapView.h"
#include "engine/Objects/Pool.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Services/ServiceConfig.h"
#include "engine/Storage/Resources.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/DefaultControls.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "engine/UI/View.h"
#include "korvanta/Core/ReferenceManager.h"
#include "korvanta/ScriptableObjects/ActiveRaceHolderSO.h"
#include "korvanta/ScriptableObjects/AllRacesHolderSO.h"
#include "korvanta/ScriptableObjects/GlobalVariablesHolderSO.h"
#include "korvanta/ScriptableObjects/RaceCategoryListHolderSO.h"
#include "korvanta/ScriptableObjects/RegisterDataAssetClasses.h"
#include "korvanta/UI/ChallengeModeViewController.h"
#include "korvanta/UI/RaceCardController.h"
#include "korvanta/UI/VerticalLevelUIController.h"
#include "tests/korvanta/UI/MenuFixture.h"

namespace {

using Korvanta::GlobalVariablesHolderSO;
using Korvanta::RaceCategory;
using MenuTests::UIDriver;

// One size of map and the layout expected of it. Columns take two places each and the end marker
// needs one after the last race, so there are races / 2 + 1 columns: 3 for five races, 4 for six.
// The reached race sits in column activeRaceIndex / 2, so index 3 centres column 1.
struct Shape {
    const char* name;
    int races;
    int activeRaceIndex;
    int columns;
    int centredColumn;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter in its
// messages, where it would otherwise dump the struct's bytes.
void PrintTo(const Shape& shape, std::ostream* os) { *os << shape.races << " races"; }

// The content's level map on a canvas of the test's own, over a Master category of the wanted size
// (the content's races, borrowed).
class LevelMapShape : public StartupTests::StartupFixture, public ::testing::WithParamInterface<Shape> {
protected:
    // The test's own Master category goes into Resources before the base set-up runs, so that
    // anything loaded from there on finds this one. The progress is made afterwards, and the map
    // is built last, over the finished state.
    void SetUp() override {
        Korvanta::RegisterDataAssetClasses();
        const Shape shape = GetParam();
        nlohmann::json races = nlohmann::json::array();
        // The number wraps after five, so a sixth race is Master_1 again. The list may hold the
        // same race twice, because the cards are numbered by position.
        for (int i = 0; i < shape.races; ++i) races.push_back("Races/Master_" + std::to_string(i % 5 + 1));
        auto master = std::make_unique<Korvanta::RaceCategoryListHolderSO>();
        master->LoadEditorValues({{"id", "master"}, {"raceCategory", "Master"}, {"races", races}, {"translationKey", "MASTER"}});
        // Resources takes over the ownership; the test keeps a plain pointer so that it can move
        // the progress on.
        category = static_cast<Korvanta::RaceCategoryListHolderSO*>(Engine::Resources::Add("RaceCategories/Master", std::move(master)));
        StartupFixture::SetUp();
        // A fresh list stands at its first race, so n calls bring it to index n.
        for (int i = 0; i < shape.activeRaceIndex; ++i) category->SetNextRace();
        GlobalVariablesHolderSO::Instance()->SetSelectedRaceCategory(RaceCategory::Master);
        Engine::Canvas* canvas = Engine::DefaultControls::CreateCanvas("TestCanvas");
        map = Content::LevelMapView::Build(canvas->GetTransform(), view);
        harness.Step();
        map->Init();
        view->Show(false);  // as its screen comes: active, with no router to call the controller
    }

    // How far the column's middle is from the map's middle (units).
    float OffCentre(int column) const {
        const auto* viewport = map->scrollViewViewport.Get();
        // Measured in the viewport's own space, so the scroll position is already part of the
        // result. A column left of the middle gives a negative value.
        return viewport->WorldToLocal(map->Columns()[static_cast<size_t>(column)]->GetTransform()->Position()).x;
    }

    Korvanta::RaceCategoryListHolderSO* category = nullptr;
    // Set by LevelMapView::Build, which hands the view back through its second argument.
    Engine::View* view = nullptr;
    Korvanta::ChallengeModeViewController* map = nullptr;
};

TEST_P(LevelMapShape, TwoRacesAColumnTheMarkerAfterTheLastAndTheReachedRaceInTheMiddle) {
    const Shape shape = GetParam();
    map->Show();
    ASSERT_EQ(static_cast<int>(map->Columns().size()), shape.columns);
    // Collected across all columns from left to right and compared with 1 to n below, which
    // catches a card that is missing, repeated or out of order.
    std::vector<std::string> numbers;
    for (int c = 0; c < shape.columns; ++c) {
        const Korvanta::VerticalLevelUIController* column = map->Columns()[static_cast<size_t>(c)].Get();
        EXPECT_TRUE(column->IsShown());
        for (const auto& card : column->RaceCards()) {
            numbers.push_back(card->raceIdText->GetText());
            EXPECT_TRUE(card->button->Interactable()) << "the map never locks a race";
            EXPECT_FALSE(card->lockPanel->ActiveSelf());
        }
        const bool last = c == shape.columns - 1;
        EXPECT_EQ(column->EndMarker() != nullptr, last) << "column " << c;
        if (last) {
            // Five races leave 5 % 2 = 1 card beside the marker, six leave none.
            const int cardsInLast = shape.races % 2;  // an even count leaves the marker a column of its own
            EXPECT_EQ(static_cast<int>(column->RaceCards().size()), cardsInLast);
        }
    }
    std::vector<std::string> expected;
    for (int i = 1; i <= shape.races; ++i) expected.push_back(std::to_string(i));
    EXPECT_EQ(numbers, expected);
    EXPECT_NEAR(OffCentre(shape.centredColumn), 0, 1);
    // A single race makes a single column, so there is no second one to measure against.
    if (shape.columns > 1) {
        // The scroll offset is the same for both columns and cancels out, so the spacing holds
        // whichever column is centred.
        EXPECT_NEAR(OffCentre(1) - OffCentre(0), 360, 1) << "laid out side by side";
    }
    // The count after the first show is the yardstick: a card set up again without dropping its
    // old listener would have one more, and a click would act twice.
    const int listeners = map->Columns()[0]->RaceCards()[0]->button->onClick.ListenerCount();

    // Shown again, the pooled cards are set up again and still click once.
    map->Hide();
    map->Show();
    EXPECT_EQ(map->Columns()[0]->RaceCards()[0]->button->onClick.ListenerCount(), listeners);

    // Closed, every card and column is back in its pool and the markers are gone.
    map->Hide();
    EXPECT_TRUE(map->Columns().empty());
    EXPECT_EQ(map->scrollViewContent->GetTransform()->ChildCount(), 0);
    EXPECT_EQ(Engine::Pool::Find("RaceCard")->SpawnedCount(), 0);
    // The content is already empty, but the marker is destroyed and not pooled, so a frame passes
    // before it is searched for by name.
    harness.Step();
    EXPECT_EQ(Engine::SceneObject::Find("LevelMapEnd"), nullptr);
}

// Even counts give the marker a column of its own, odd ones put it beside the last card, and a
// single race covers a map of one column. The names become the suffixes of the test names.
INSTANTIATE_TEST_SUITE_P(Categories, LevelMapShape,
                         ::testing::Values(Shape{"One", 1, 0, 1, 0}, Shape{"Four", 4, 3, 3, 1}, Shape{"Five", 5, 3, 3, 1},
                                           Shape{"Six", 6, 5, 4, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// The content's main menu, booted.
class RaceChoice : public MenuTests::MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        BootToMainMenu();
    }
    static Korvanta::ActiveRaceHolderSO* ActiveRace() { return Korvanta::ReferenceManager::Instance()->ActiveRaceHolder(); }
    // The index is the category's place in the list of all races. The tests below rely on 0 being
    // Beginner, 1 Professional and 3 FreeRoam.
    static Korvanta::RaceCategoryListHolderSO* Category(int index) {
        return Korvanta::AllRacesHolderSO::Instance()->Items()[static_cast<size_t>(index)].Get();
    }
    // Turns a race's index, counted from 0, into the path of its card, two to a column: index 2 is
    // column 1, card 0, and the number on that card reads 3.
    static std::string Level(int index) {
        return "MainMenuCanvas/SelectLevel/LevelList/Viewport/Content/LevelColumn[" + std::to_string(index / 2) + "]/RaceCard[" +
               std::to_string(index % 2) + "]";
    }
};

TEST_F(RaceChoice, ARaceChosenFirstWaitsForTheGaragesPlayButton) {
    ASSERT_TRUE(Press("MainMenuCanvas/MainMenu/Buttons/PlayButton"));
    ASSERT_EQ(UIDriver::CurrentNode(), "SelectMode");
    EXPECT_EQ(UIDriver::Text("MainMenuCanvas/SelectMode/Cards/Professional/RaceCount/Text"), "0/5");
    ASSERT_TRUE(Press("MainMenuCanvas/SelectMode/Cards/Professional"));
    EXPECT_EQ(GlobalVariablesHolderSO::Instance()->SelectedRaceCategory(), RaceCategory::Professional);
    ASSERT_EQ(UIDriver::CurrentNode(), "SelectLevel");
    EXPECT_EQ(UIDriver::Text(Level(2) + "/Number"), "3");

    ASSERT_TRUE(Press(Level(2)));
    // Compares the objects themselves, so another race of the same category would not pass.
    EXPECT_EQ(ActiveRace()->Race(), Category(1)->Races()[2].Get());
    EXPECT_EQ(UIDriver::CurrentNode(), "Garage") << "on to pick the vehicle";
    // The race is settled but no vehicle is yet, so the load has to wait for the garage.
    EXPECT_FALSE(RaceLoading());
    ASSERT_TRUE(Press("MainMenuCanvas/Garage/PlayButton"));
    EXPECT_TRUE(RaceLoading());
    EXPECT_EQ(hub.Count("ShowInterstitial(6)"), 1);
}

TEST_F(RaceChoice, AVehicleChosenFirstStartsTheRaceFromItsCard) {
    ASSERT_TRUE(Press("MainMenuCanvas/MainMenu/Buttons/GarageButton"));
    // The same button that starts the race in the test above leads on to the mode selection here,
    // because no race has been chosen yet.
    ASSERT_TRUE(Press("MainMenuCanvas/Garage/PlayButton"));
    ASSERT_TRUE(Press("MainMenuCanvas/SelectMode/Cards/Beginner"));
    ASSERT_TRUE(Press(Level(1)));
    EXPECT_EQ(ActiveRace()->Race(), Category(0)->Races()[1].Get());
    // The vehicle's selection is used up once the race starts, so the flag is down again.
    EXPECT_FALSE(GlobalVariablesHolderSO::Instance()->IsVehicleSelectedFromGarageInMainMenu());
    EXPECT_EQ(UIDriver::CurrentNode(), "Empty");
    EXPECT_TRUE(RaceLoading());
    EXPECT_EQ(hub.Count("ShowInterstitial(6)"), 1);
}

// A game whose remote configuration asks for five completed levels before free roam.
class FreeRoamCard : public RaceChoice {
protected:
    void SetUp() override {
        // The values have to be in place before the base set-up boots the game, which is when they
        // are fetched.
        Engine::ServiceConfig::Set("remoteConfig", "values",
                                   {{"interstitial_frequency", "45"}, {"free_roam_adbreak", "120"}, {"free_roam_unlock", "5"}});
        RaceChoice::SetUp();
        // The configuration arrives some time after the boot, so the tests wait for the value
        // instead of reading the count that stood before it.
        ASSERT_TRUE(StepUntil([] { return GlobalVariablesHolderSO::Instance()->GetRemoteValue<int>("free_roam_unlock") == 5; }, 300));
    }
    static std::string Card(const std::string& part = "") { return "MainMenuCanvas/SelectMode/Cards/FreeRoam" + part; }
};

TEST_F(FreeRoamCard, OpensAtTheRemoteCountOfCompletedLevelsAndLeadsThroughTheGarage) {
    // Four completed levels stay one short of the configured five, which checks the locked card
    // right at its limit.
    for (int i = 0; i < 4; ++i) Category(0)->SetNextRace();
    ASSERT_TRUE(Press("MainMenuCanvas/MainMenu/Buttons/PlayButton"));
    EXPECT_TRUE(UIDriver::IsActive(Card("/Lock")));
    EXPECT_TRUE(UIDriver::IsActive(Card("/BlackBackground")));
    EXPECT_FALSE(UIDriver::IsInteractable(Card()));
    EXPECT_FALSE(UIDriver::IsActive(Card("/RaceCount")));
    EXPECT_EQ(UIDriver::Text(Card("/Lock/Count")), "4/5");
    EXPECT_EQ(UIDriver::Text(Card("/Lock/Info")), "Complete 5 levels");

    // The mode selection is left and opened again so that its card is set up anew with the fifth
    // level counted.
    ASSERT_TRUE(Press("MainMenuCanvas/SelectMode/BackButton"));
    Category(0)->SetNextRace();
    ASSERT_TRUE(Press("MainMenuCanvas/MainMenu/Buttons/PlayButton"));
    EXPECT_FALSE(UIDriver::IsActive(Card("/Lock")));
    ASSERT_TRUE(Press(Card()));
    // Free roam passes over the level map: its card picks the race directly, and with no vehicle
    // chosen the garage comes next.
    EXPECT_EQ(ActiveRace()->Race(), Category(3)->Races()[0].Get()) << "the first free-roam race";
    EXPECT_EQ(GlobalVariablesHolderSO::Instance()->SelectedRaceCategory(), RaceCategory::FreeRoam);
    EXPECT_EQ(UIDriver::CurrentNode(), "Garage");
    EXPECT_FALSE(RaceLoading());
}

}  // namespace
