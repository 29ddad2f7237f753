/*
 * Checks the loading of named JSON assets from the content folder's data directory. A file names a
 * registered class, an object of that class is made, its LoadEditorValues receives the other
 * members, and the result is kept under its name and shared by later loads. Faults come back as
 * null with a logged error, not as exceptions. The registry and the loaded assets are static, so
 * the fixture resets them after each test.
 */
#include "engine/Storage/Resources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/Objects/Ref.h"
#include "engine/Testing/LogCapture.h"
#include "tests/Support/TempDirectory.h"

namespace fs = std::filesystem;
using Engine::LogLevel;
using Engine::Ref;
using Engine::Resources;
using Engine::ScriptableObject;
using Engine::Testing::LogCapture;

namespace {

struct SpeedData : ScriptableObject {
    // Editor values.
    int maxSpeed = 100;  // km/h, positive
    std::string label = "default";
    // Filled while loading: what the loader handed over.
    nlohmann::json received;

    void LoadEditorValues(const nlohmann::json& data) override {
        // A full copy, so that a test can see exactly what the loader passed on.
        received = data;
        if (data.contains("maxSpeed")) maxSpeed = data.at("maxSpeed").get<int>();  // throws on a wrong type
        // An absent member yields the second argument, so the value from the initializer stays.
        label = data.value("label", label);
    }
};

// An asset that names another asset, as a save root names its databases.
struct LinkData : ScriptableObject {
    // A Ref turns false once its target is destroyed, which a raw pointer could not show.
    Ref<LinkData> next;

    void LoadEditorValues(const nlohmann::json& data) override {
        // Calls back into Resources while this object is still being filled, so loads can nest.
        if (data.contains("next")) next = Resources::Load<LinkData>(data.at("next").get<std::string>());
    }
};

// Has no data; it is a registered class that is not a SpeedData.
struct OtherData : ScriptableObject {};

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Ties the "class" text of a file to a C++ type, so it has to come before the first load.
        Resources::RegisterClass<SpeedData>("SpeedData");
        Resources::RegisterClass<LinkData>("LinkData");
        Resources::RegisterClass<OtherData>("OtherData");
        fs::create_directories(_content.Path() / "data");
        Resources::SetContentRoot(_content.Path());
    }
    void TearDown() override { Resources::Reset(); }

    fs::path Write(const std::string& name, const std::string& text) {
        fs::path path = _content.Path() / "data" / (name + ".json");
        // name may contain folders, as in "cars/Slow", so the parent is created too.
        fs::create_directories(path.parent_path());
        std::ofstream(path) << text;
        return path;
    }

    StorageTests::TempDirectory _content;
};

TEST_F(ResourcesTest, LoadCreatesTheAssetOnceFromItsFileAndSharesIt) {
    Write("Fast", R"({"class": "SpeedData", "maxSpeed": 250})");
    Write("cars/Slow", R"({"class": "SpeedData", "label": "slow"})");

    SpeedData* fast = Resources::Load<SpeedData>("Fast");
    ASSERT_NE(fast, nullptr);
    EXPECT_EQ(fast->maxSpeed, 250);
    EXPECT_EQ(fast->label, "default");  // absent members keep their defaults
    // The "class" member is used by the loader itself and not handed on.
    EXPECT_EQ(fast->received, nlohmann::json({{"maxSpeed", 250}}));
    EXPECT_EQ(fast->GetName(), "Fast");

    fast->maxSpeed = 1;  // run-time change: every user sees the one object
    EXPECT_EQ(Resources::Load<SpeedData>("Fast"), fast);
    EXPECT_EQ(Resources::LoadObject("Fast"), fast);
    EXPECT_EQ(Resources::Load<SpeedData>("Fast")->maxSpeed, 1);

    SpeedData* slow = Resources::Load<SpeedData>("cars/Slow");
    ASSERT_NE(slow, nullptr);
    EXPECT_EQ(slow->label, "slow");
}

TEST_F(ResourcesTest, EachFaultGivesNullAndOneErrorLineWithThePathAndReason) {
    struct Case {
        const char* name;
        const char* text;  // nullptr: no file
        const char* reason;
    };
    // The cases fail at successive steps: finding the file, parsing it, its overall shape, the
    // "class" member, the class lookup, and the values. A "class" that is a number is treated like
    // one that is absent.
    const Case cases[] = {
        {"Missing", nullptr, "no such file"},
        {"Broken", R"({"class": "SpeedData", )", "not valid JSON"},
        {"List", R"([1, 2])", "not an object"},
        {"NoClass", R"({"maxSpeed": 3})", "\"class\""},
        {"NumberClass", R"({"class": 5})", "\"class\""},
        {"Unknown", R"({"class": "NoSuchClass"})", "NoSuchClass"},
        {"BadValue", R"({"class": "SpeedData", "maxSpeed": "fast"})", "reading its values failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = _content.Path() / "data" / (std::string(c.name) + ".json");
        if (c.text) Write(c.name, c.text);
        LogCapture log;
        // For "BadValue" the exception from LoadEditorValues must end inside Load and become null.
        EXPECT_EQ(Resources::Load<SpeedData>(c.name), nullptr);
        // Stops the test on failure, because Lines()[0] below needs an entry to read.
        ASSERT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_EQ(log.Count(LogLevel::Error, path.string()), 1);
        EXPECT_EQ(log.Count(LogLevel::Error, c.reason), 1) << log.Lines()[0].text;
    }
}

TEST_F(ResourcesTest, NamesThatLeaveTheDataFolderAreRefused) {
    // A file one level up that a careless path join would reach.
    std::ofstream(_content.Path() / "Outside.json") << R"({"class": "SpeedData"})";
    // Outside.json exists, so a plain join of the first name would find it. An absolute name would
    // replace the root in a join, and "a/../../Outside" climbs out although it starts harmlessly.
    // "./Outside" is refused even though it stays inside.
    for (const char* name : {"../Outside", "/etc/passwd", "", "a/../../Outside", "./Outside"}) {
        SCOPED_TRACE(name);
        LogCapture log;
        EXPECT_EQ(Resources::LoadObject(name), nullptr);
        EXPECT_EQ(log.Count(LogLevel::Error, "not a valid asset name"), 1);
    }
}

TEST_F(ResourcesTest, AFailedLoadKeepsNothingAndLoadsOnceTheFileIsFixed) {
    Write("Later", R"({"class": "SpeedData", "maxSpeed": "fast"})");
    {
        LogCapture log;
        EXPECT_EQ(Resources::Load<SpeedData>("Later"), nullptr);
    }
    Write("Later", R"({"class": "SpeedData", "maxSpeed": 7})");
    // A null or half-filled object remembered under this name would be returned here in place of
    // the new values.
    SpeedData* later = Resources::Load<SpeedData>("Later");
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(later->maxSpeed, 7);
}

TEST_F(ResourcesTest, AskingForTheWrongClassGivesNullWithAnErrorButKeepsTheAsset) {
    Write("Other", R"({"class": "OtherData"})");
    LogCapture log;
    EXPECT_EQ(Resources::Load<SpeedData>("Other"), nullptr);
    // The asset itself loads; only the request for its type fails. The loads below, by its own
    // class and by the base class, therefore succeed without a second error.
    EXPECT_EQ(log.Count(LogLevel::Error, "\"Other\""), 1);
    EXPECT_NE(Resources::Load<OtherData>("Other"), nullptr);
    EXPECT_NE(Resources::Load<ScriptableObject>("Other"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(ResourcesTest, AssetsThatNameEachOtherShareIdentityInsteadOfLoadingForever) {
    Write("A", R"({"class": "LinkData", "next": "B"})");
    Write("B", R"({"class": "LinkData", "next": "A"})");
    // Loading A starts B, which asks for A while A is still being filled. This ends only because
    // the unfinished A can already be found by name: B takes that pointer, and the chain closes.
    // LoadEditorValues can thus receive an asset whose own values are not all set.
    LinkData* a = Resources::Load<LinkData>("A");
    ASSERT_NE(a, nullptr);
    ASSERT_TRUE(a->next);
    EXPECT_EQ(a->next.Get(), Resources::Load<LinkData>("B"));
    EXPECT_EQ(a->next->next.Get(), a);
}

TEST_F(ResourcesTest, UnloadAllDestroysAssetsAndTheNextLoadReadsTheFileAfresh) {
    Write("Fast", R"({"class": "SpeedData", "maxSpeed": 250})");
    SpeedData* first = Resources::Load<SpeedData>("Fast");
    ASSERT_NE(first, nullptr);
    // Watches the object's life; first itself dangles after UnloadAll and must not be used again.
    Ref<SpeedData> ref(first);
    first->maxSpeed = 1;

    Resources::UnloadAll();
    EXPECT_FALSE(ref);
    SpeedData* second = Resources::Load<SpeedData>("Fast");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->maxSpeed, 250);
}

TEST_F(ResourcesTest, AddedAssetsAreLoadedByNameAndReplacingOneDestroysTheOld) {
    auto made = std::make_unique<SpeedData>();
    made->maxSpeed = 9;
    // Add takes ownership and returns the stored object. The static_cast holds only because the
    // test knows which class it passed in.
    SpeedData* added = static_cast<SpeedData*>(Resources::Add("Made", std::move(made)));
    EXPECT_EQ(Resources::Load<SpeedData>("Made"), added);
    EXPECT_EQ(added->GetName(), "Made");
    Ref<SpeedData> old(added);

    SpeedData* replacement = static_cast<SpeedData*>(Resources::Add("Made", std::make_unique<SpeedData>()));
    // Asked through the Ref, since added dangles once the replacement is in place.
    EXPECT_FALSE(old);
    EXPECT_EQ(Resources::Load<SpeedData>("Made"), replacement);

    LogCapture log;
    EXPECT_EQ(Resources::Add("Nothing", nullptr), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(ResourcesTest, ContentRootComesFromTheOverrideThenTheEnvironmentThenTheSourceTree) {
    EXPECT_EQ(Resources::ContentRoot(), _content.Path());
    // Drops the override, so that the environment variable gets its turn.
    Resources::Reset();

    const char* saved = std::getenv("KORVANTA_CONTENT_DIR");
    // Copied before setenv, which may invalidate the pointer; afterwards saved only tells whether
    // the variable was set.
    std::string savedValue = saved ? saved : "";
    setenv("KORVANTA_CONTENT_DIR", "/somewhere/content", 1);
    EXPECT_EQ(Resources::ContentRoot(), fs::path("/somewhere/content"));
    unsetenv("KORVANTA_CONTENT_DIR");
    EXPECT_EQ(Resources::ContentRoot(), fs::path(KORVANTA_SOURCE_DIR) / "content");
    // If the variable was not set before, the unsetenv above has already restored that state.
    if (saved) setenv("KORVANTA_CONTENT_DIR", savedValue.c_str(), 1);
}

}  // namespace
