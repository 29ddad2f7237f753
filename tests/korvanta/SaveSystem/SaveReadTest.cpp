// Reading stored texts: a table of stored text -> the state it loads to (shown as the text the
// database writes afterwards), with the log lines and the kept-aside copy each case must produce.
#include <gtest/gtest.h>

#include "korvanta/SaveSystem/SaveManager.h"
#include "korvanta/ScriptableObjects/AllRacesHolderSO.h"
#include "korvanta/ScriptableObjects/AllVehiclesHolderSO.h"
#include "korvanta/ScriptableObjects/AnalyticsVariablesSO.h"
#include "korvanta/ScriptableObjects/GlobalVariablesHolderSO.h"
#include "tests/Support/SaveTestFixture.h"

namespace {

using namespace Korvanta;
using Engine::LogLevel;
using SaveTesting::SaveTest;

constexpr const char* Reset = R"({"it":[{"id":"hatch","iu":true}]})";  // vehicles after their reset

struct ReadCase {
    const char* name;
    const char* asset;     // the database asset
    std::string stored;    // text under the database's key
    std::string expected;  // what the database writes after loading it
    int errors;            // error lines
    int warnings;          // warning lines
    bool keptAside;        // the text is kept under "<key>.corrupt"
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

std::string HugeArray() {
    std::string text = R"({"it":[)";
    for (int i = 0; i < 200000; ++i) text += R"({"id":"car)" + std::to_string(i) + R"(","iu":true},)";
    return text + R"({"id":"van","wa":1}]})";
}

const ReadCase cases[] = {
    // matching by id; member order and unknown members do not matter
    {"IdMatch", "AllVehiclesHolderSO", R"({"it":[{"id":"estate","wa":2}]})",
     R"({"it":[{"id":"hatch","iu":true},{"id":"estate","wa":2}]})", 0, 0, false},
    {"MemberOrderAndUnknownMembers", "AllVehiclesHolderSO", R"({"x":1,"it":[{"wa":2,"colour":"red","id":"estate"}]})",
     R"({"it":[{"id":"hatch","iu":true},{"id":"estate","wa":2}]})", 0, 0, false},
    {"AbsentMembersKeepTheirValues", "AllVehiclesHolderSO", R"({"it":[{"id":"van","wa":2}]})",
     R"({"it":[{"id":"hatch","iu":true},{"id":"van","wa":2}]})", 0, 0, false},
    {"UnknownIdDroppedOthersRead", "AllVehiclesHolderSO", R"({"it":[{"id":"bike","iu":true},{"id":"van","wa":1}]})",
     R"({"it":[{"id":"hatch","iu":true},{"id":"van","wa":1}]})", 0, 1, false},
    {"UnknownDynamicIdDropped", "AllVehiclesHolderSO", R"({"it":[{"id":"bike","d":true,"iu":true}]})", Reset, 0, 1,
     false},
    {"ElementWithoutIdDropped", "AllVehiclesHolderSO", R"({"it":[{"iu":true}]})", Reset, 0, 1, false},
    {"DynamicFlagIgnoredOnMatch", "AllVehiclesHolderSO", R"({"it":[{"id":"van","d":true,"wa":3}]})",
     R"({"it":[{"id":"hatch","iu":true},{"id":"van","wa":3}]})", 0, 0, false},
    {"DuplicateIdsLaterWins", "AllVehiclesHolderSO", R"({"it":[{"id":"suv","iu":true,"wa":1},{"id":"suv","wa":3}]})",
     R"({"it":[{"id":"hatch","iu":true},{"id":"suv","iu":true,"wa":3}]})", 0, 0, false},
    {"EmptyText", "AllVehiclesHolderSO", "", Reset, 0, 0, false},
    {"HugeArray", "AllVehiclesHolderSO", HugeArray(), R"({"it":[{"id":"hatch","iu":true},{"id":"van","wa":1}]})", 0,
     1, false},

    // bad input: nothing of the text is applied, one error line, the text kept aside
    {"NotJson", "AllVehiclesHolderSO", "hello", Reset, 1, 0, true},
    {"Truncated", "AllVehiclesHolderSO", R"({"it":[{"id":"saloon","iu":tr)", Reset, 1, 0, true},
    {"TopLevelArray", "AllVehiclesHolderSO", "[]", Reset, 1, 0, true},
    {"ItemsNotAnArray", "AllVehiclesHolderSO", R"({"it":{"id":"van","wa":1}})", Reset, 1, 0, true},
    {"ElementNotAnObject", "AllVehiclesHolderSO", R"({"it":["van"]})", Reset, 1, 0, true},
    {"IdNotAText", "AllVehiclesHolderSO", R"({"it":[{"id":7,"wa":1}]})", Reset, 1, 0, true},
    // the good first element is not applied either
    {"WrongTypeLaterInTheText", "AllVehiclesHolderSO", R"({"it":[{"id":"saloon","iu":true},{"id":"van","wa":"3"}]})",
     Reset, 1, 0, true},
    {"BoolAsNumber", "AllVehiclesHolderSO", R"({"it":[{"id":"van","iu":1}]})", Reset, 1, 0, true},
    {"FractionalCount", "AllVehiclesHolderSO", R"({"it":[{"id":"van","wa":2.5}]})", Reset, 1, 0, true},
    {"CountBeyond32Bits", "AllVehiclesHolderSO", R"({"it":[{"id":"van","wa":4294967296}]})", Reset, 1, 0, true},

    // global variables: indices clamped into the content with a warning
    {"GlobalsRead", "GlobalVariablesHolderSO", R"({"snd":false,"ql":0,"svi":5})",
     R"({"it":[],"snd":false,"ql":0,"svi":5})", 0, 0, false},
    {"SelectedVehicleBeyondContent", "GlobalVariablesHolderSO", R"({"svi":6})", R"({"it":[],"snd":true,"ql":1})", 0, 1,
     false},
    {"QualityAbovePresets", "GlobalVariablesHolderSO", R"({"ql":7})", R"({"it":[],"snd":true,"ql":2})", 0, 1, false},
    {"QualityNegative", "GlobalVariablesHolderSO", R"({"ql":-3})", R"({"it":[],"snd":true,"ql":0})", 0, 1, false},
    {"SelectedVehicleNegative", "GlobalVariablesHolderSO", R"({"svi":-1})", R"({"it":[],"snd":true,"ql":1})", 1, 0,
     true},
    {"SoundNotABool", "GlobalVariablesHolderSO", R"({"snd":"off"})", R"({"it":[],"snd":true,"ql":1})", 1, 0, true},

    // races: indices clamped to the category's race count
    {"RaceIndicesBeyondContent", "AllRacesHolderSO", R"({"it":[{"id":"beginner","ari":9,"lpi":12}]})",
     R"({"it":[{"id":"beginner","ari":5,"lpi":5}]})", 0, 2, false},
    {"RaceIndicesBelowRange", "AllRacesHolderSO", R"({"it":[{"id":"master","ari":-2,"lpi":-5},{"id":"professional","ari":1,"lpi":-5}]})",
     R"({"it":[{"id":"professional","ari":1,"lpi":-1}]})", 0, 3, false},

    // analytics record: a list no converter takes is read by appending
    {"AnalyticsKeys", "AnalyticsVariablesSO", R"({"e":["a","b","a"]})", R"({"e":["a","b","a"]})", 0, 0, false},
    {"AnalyticsKeyNotAText", "AnalyticsVariablesSO", R"({"e":["a",3]})", R"({"e":[]})", 1, 0, true},
    {"AnalyticsNull", "AnalyticsVariablesSO", "null", R"({"e":[]})", 1, 0, true},
};

class SaveRead : public SaveTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(SaveRead, LoadsTheExpectedState) {
    const ReadCase& c = GetParam();
    auto* db = Engine::Resources::Load<SaveableDatabaseRootOnly_Base>(c.asset);
    ASSERT_NE(db, nullptr);
    Store().SetString(db->Save_Key(), c.stored);
    log.Clear();

    db->Load();

    EXPECT_EQ(db->SaveDataString(), c.expected);
    EXPECT_EQ(log.Count(LogLevel::Error), c.errors);
    EXPECT_EQ(log.Count(LogLevel::Warning), c.warnings);
    if (c.errors > 0) {
        EXPECT_EQ(log.Count(LogLevel::Error, "\"" + db->Save_Key() + "\""), c.errors);
    }
    const std::string side = db->Save_Key() + ".corrupt";
    EXPECT_EQ(Store().HasKey(side), c.keptAside);
    if (c.keptAside) {
        EXPECT_EQ(Store().GetString(side), c.stored);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveRead, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// A database that is not reset on load keeps what it held for everything the text does not mention,
// and a list read by appending adds to what is there.
TEST_F(SaveTest, DatabaseWithoutResetKeepsItsValues) {
    auto asset = std::make_unique<AnalyticsVariablesSO>();
    asset->LoadEditorValues(nlohmann::json{{"SaveKey", "TestRecord"}, {"setToDefaultOnLoad", false}});
    auto* record = static_cast<AnalyticsVariablesSO*>(Engine::Resources::Add("TestRecord", std::move(asset)));
    record->AddEvent("a");
    record->AddEvent("b");

    record->Load(R"({"e":["c"]})");
    EXPECT_EQ(record->SentEvents(), (std::vector<std::string>{"a", "b", "c"}));

    record->Load(R"({"x":1})");
    EXPECT_EQ(record->SentEvents(), (std::vector<std::string>{"a", "b", "c"}));
}

// A stored text nested beyond any save (here inside a member nobody reads) is unreadable like any
// other bad text: the database keeps its reset values and the text is kept aside.
TEST_F(SaveTest, DeeplyNestedStoredTextIsRefused) {
    const int levels = 100000;
    const std::string deep =
        R"({"it":[{"id":"saloon","iu":true,"x":)" + std::string(levels, '[') + std::string(levels, ']') + "}]}";
    Store().SetString("AllVehicles", deep);
    AllVehiclesHolderSO* vehicles = AllVehiclesHolderSO::Instance();
    vehicles->Load();
    EXPECT_EQ(log.Count(LogLevel::Error, "nested deeper than 64 levels"), 1);
    EXPECT_FALSE(vehicles->FindItemById("saloon")->IsUnlocked());
    EXPECT_EQ(Store().GetString("AllVehicles.corrupt"), deep);
}

// An unreadable database does not stop the others; the next save repairs its key, and the kept
// copy survives later starts (the same text is not kept twice, a different one is kept beside it).
TEST_F(SaveTest, UnreadableDatabaseIsKeptAsideAndRepairedByTheNextSave) {
    Store().SetString("GlobalVariables", R"({"it":[],"snd":false,"ql":2})");
    Store().SetString("AllVehicles", R"({"it":[{"id":"saloon","iu":true}],)");
    Store().SetString("AllRaces", R"({"it":[{"id":"beginner","ari":1,"lpi":0}]})");

    SaveManager::Instance()->LoadAll();
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "\"AllVehicles\""), 1);
    EXPECT_FALSE(GlobalVariablesHolderSO::Instance()->IsSoundsOn());
    EXPECT_EQ(AllRacesHolderSO::Instance()->FindItemById("beginner")->ActiveRaceIndex(), 1);
    AllVehiclesHolderSO* vehicles = AllVehiclesHolderSO::Instance();
    EXPECT_FALSE(vehicles->FindItemById("saloon")->IsUnlocked());
    EXPECT_EQ(vehicles->VehicleDatabases().size(), 6u);

    SaveManager::Instance()->LoadAll();  // a later start finds the same text
    EXPECT_EQ(Store().GetString("AllVehicles.corrupt"), R"({"it":[{"id":"saloon","iu":true}],)");
    EXPECT_FALSE(Store().HasKey("AllVehicles.corrupt.2"));

    Store().SetString("AllVehicles", "garbage");
    vehicles->Load();
    EXPECT_EQ(Store().GetString("AllVehicles.corrupt.2"), "garbage");
    EXPECT_EQ(Store().GetString("AllVehicles.corrupt"), R"({"it":[{"id":"saloon","iu":true}],)");

    vehicles->SaveInstant();
    log.Clear();
    vehicles->Load();
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(Store().GetString("AllVehicles"), Reset);
}

}  // namespace
