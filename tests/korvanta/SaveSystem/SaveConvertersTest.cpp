// The save format's dictionary, single-item and id-checking members, on a small holder class:
// exact compact texts, and stored texts read back into existing values.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Testing/LogCapture.h"
#include "korvanta/SaveSystem/SaveContract.h"
#include "korvanta/SaveSystem/SaveText.h"
#include "korvanta/SaveSystem/SaveableScriptableObject.h"
#include "korvanta/ScriptableObjects/RaceCategory.h"

namespace SaveConverterTesting {

using namespace Korvanta;
using Engine::LogLevel;

// A saveable value with one counter; default while the counter is 0.
class Tally : public SaveableScriptableObject {
public:
    Tally() = default;
    // The asset name has nothing to do with the id or the JSON text. It shows up only in the id
    // fault messages, where it tells apart two items that share an id.
    Tally(const std::string& itemId, std::int32_t count, const std::string& assetName = "Tally") : n(count) {
        id = itemId;
        SetName(assetName);
    }
    // Looks at the counter alone, so an item with an id but a count of 0 still counts as default
    // and can be left out by the members that skip defaults.
    bool IsDefault() const override { return n == 0; }
    SaveJson WriteSaveJson() const override { return Members().Write(*this); }
    // The context is handed on unchanged, so a checking pass over the outer object stays a
    // checking pass for the values nested in it.
    void ReadSaveJson(const nlohmann::json& data, SaveReadContext& context) override {
        Members().Read(*this, data, context);
    }
    static const SaveContract<Tally>& Members() {
        // Built once on first use and then shared. The base members are included first, which puts
        // "id" before "n" in the text: id "x" with count 4 gives {"id":"x","n":4}. A count of 0
        // drops "n", so an item without an id is then written as {}.
        static const auto contract = SaveContract<Tally>()
                                         .Include(SaveableScriptableObject::SaveMembers())
                                         .Int("n", &Tally::n, SaveWrite::WhenNotDefault);
        return contract;
    }
    std::int32_t n = 0;
};

// These names are accepted as keys when reading, while writing uses the enum's integer: Master is
// read from "Master" or "3" but written as "3".
const SaveEnumNames<RaceCategory> CategoryNames = {{"Undefined", RaceCategory::Undefined},
                                                   {"Beginner", RaceCategory::Beginner},
                                                   {"Professional", RaceCategory::Professional},
                                                   {"Master", RaceCategory::Master},
                                                   {"FreeRoam", RaceCategory::FreeRoam}};

// Has one field for each kind of contract member under test, so a single text shows how they all
// behave side by side.
struct Holder {
    std::map<RaceCategory, Tally> progress;        // "p": only values that are not default
    std::map<std::int32_t, Tally> byNumber;        // "n": the same with integer keys
    std::map<RaceCategory, std::int32_t> times;    // "t": every entry
    std::map<RaceCategory, Tally> allProgress;     // "a": every entry, saveable values
    Engine::Ref<Tally> single;                     // "s"
    std::vector<Engine::Ref<Tally>> list;          // "l": written in full, ids checked

    static const SaveContract<Holder>& Members() {
        // The order of these calls is the order of members in the text. Exact-string tests depend
        // on it, so adding or moving a member changes every expected text below.
        static const auto contract = SaveContract<Holder>()
                                         .ItemDictionary("p", &Holder::progress, CategoryNames)
                                         .ItemDictionary("n", &Holder::byNumber)
                                         .EnumDictionary("t", &Holder::times, CategoryNames)
                                         .EnumDictionary("a", &Holder::allProgress, CategoryNames)
                                         .SingleItem("s", &Holder::single)
                                         .ItemsCheckingIds("l", &Holder::list);
        return contract;
    }
    std::string Text() const { return SaveText::Dump(Members().Write(*this)); }
    // Checked first, then applied, as the databases read: a bad text changes nothing.
    bool Read(const std::string& text, std::string& error) {
        // Parsing sits outside the try block, so malformed JSON throws out of this function
        // instead of returning false. The texts passed in must be well-formed; only faults of the
        // save format are reported through the error string.
        const auto data = nlohmann::json::parse(text);
        try {
            // A context left at its initial state only checks: faults throw, and held values stay
            // as they are.
            SaveReadContext check;
            Members().Read(*this, data, check);
        } catch (const SaveFormatError& e) {
            error = e.what();
            return false;
        }
        // Reached only after the same data passed the check, so no handler is needed here and no
        // value is left half updated.
        SaveReadContext apply;
        apply.apply = true;
        Members().Read(*this, data, apply);
        return true;
    }
};

TEST(SaveConverters, DictionariesWriteIntegerKeysAndLeaveOutDefaultsWhereTheyShould) {
    Holder h;
    // Indexing the map creates the entry, so this is a present entry holding a default value, not
    // a missing one.
    h.progress[RaceCategory::Beginner].n = 0;
    h.progress[RaceCategory::Master].n = 3;
    h.byNumber[-2].n = 1;
    h.byNumber[7].n = 0;
    h.times[RaceCategory::FreeRoam] = 42;
    h.times[RaceCategory::Beginner] = 0;
    h.allProgress[RaceCategory::Beginner].n = 0;
    h.allProgress[RaceCategory::Professional].n = 2;
    // Beginner in "p" and 7 in "n" are default and vanish, while "t" keeps its 0 and "a" writes
    // its default as {}. Keys come out in map order, so "1" precedes "4" although FreeRoam was
    // added first. "s" is absent because nothing is held.
    EXPECT_EQ(h.Text(), R"({"p":{"3":{"n":3}},"n":{"-2":{"n":1}},"t":{"1":0,"4":42},"a":{"1":{},"2":{"n":2}},"l":[]})");

    Holder empty;
    EXPECT_EQ(empty.Text(), R"({"p":{},"n":{},"t":{},"a":{},"l":[]})");
}

TEST(SaveConverters, EnumKeyedDictionaryPopulatesHeldValuesInPlaceAndAddsNewOnes) {
    Holder h;
    // Adding entries to a std::map does not move existing ones, so this reference stays valid
    // through the read and can prove that the entry was updated rather than replaced.
    Tally& master = h.progress[RaceCategory::Master];
    master.n = 1;
    std::string error;
    // Mixes names and integers as keys on purpose: "3" must find the Master entry already held,
    // while "Professional" has to create one.
    ASSERT_TRUE(h.Read(R"({"p":{"Professional":{"n":2},"3":{"n":5}},"t":{"FreeRoam":9,"1":4},"n":{"-7":{"n":6}}})",
                       error))
        << error;
    EXPECT_EQ(&h.progress.at(RaceCategory::Master), &master);
    EXPECT_EQ(master.n, 5);
    EXPECT_EQ(h.progress.at(RaceCategory::Professional).n, 2);
    EXPECT_EQ(h.times.at(RaceCategory::FreeRoam), 9);
    EXPECT_EQ(h.times.at(RaceCategory::Beginner), 4);
    EXPECT_EQ(h.byNumber.at(-7).n, 6);
}

TEST(SaveConverters, KeysThatNameNoEntryRefuseTheWholeText) {
    const struct {
        const char* text;
        // The path joins the member name and the key with a dot, and the key is kept as written:
        // "t.1.5" is key "1.5" in "t", and "n." is an empty key in "n".
        const char* path;
    } cases[] = {
        {R"({"p":{"Master":{"n":2},"master":{"n":1}}})", "p.master"},  // names are case-sensitive
        {R"({"p":{"9":{"n":1}}})", "p.9"},                              // no such value
        {R"({"t":{"1.5":1}})", "t.1.5"},
        {R"({"n":{"99999999999":{"n":1}}})", "n.99999999999"},           // beyond 32 bits
        {R"({"n":{"":{"n":1}}})", "n."},
        {R"({"t":{"Master":"fast"}})", "t.Master"},
        {R"({"p":{"Master":{"n":"two"}}})", "p.Master.n"},
        {R"({"p":[]})", "p"},
    };
    for (const auto& c : cases) {
        Holder h;
        // A known value that differs from every number in the texts. The first case has a valid
        // Master entry with 2 beside the bad key, so finding 7 afterwards shows that even the good
        // part was not applied.
        h.progress[RaceCategory::Master].n = 7;
        std::string error;
        EXPECT_FALSE(h.Read(c.text, error)) << c.text;
        // The error message starts with the path, followed by a colon and the reason; only the
        // path is compared.
        EXPECT_EQ(error.substr(0, error.find(':')), c.path) << c.text;
        EXPECT_EQ(h.progress.size(), 1u) << c.text;
        EXPECT_EQ(h.progress.at(RaceCategory::Master).n, 7) << c.text;
        EXPECT_TRUE(h.times.empty()) << c.text;
    }
}

TEST(SaveConverters, SingleItemIsWrittenOnlyWhenHeldAndNotDefaultAndReadInPlace) {
    Holder h;
    EXPECT_EQ(h.Text(), R"({"p":{},"n":{},"t":{},"a":{},"l":[]})");
    Tally item("x", 0);
    // Held, but its count is 0, so "s" stays out of the text even though the item has the id "x".
    h.single = &item;
    EXPECT_EQ(h.Text(), R"({"p":{},"n":{},"t":{},"a":{},"l":[]})");
    item.n = 4;
    EXPECT_EQ(h.Text(), R"({"p":{},"n":{},"t":{},"a":{},"s":{"id":"x","n":4},"l":[]})");

    std::string error;
    // The text carries no id. A single item is filled through the reference already held, so there
    // is nothing to match against.
    ASSERT_TRUE(h.Read(R"({"s":{"n":9}})", error)) << error;
    EXPECT_EQ(item.n, 9);
    Holder none;
    ASSERT_TRUE(none.Read(R"({"s":{"n":9}})", error)) << error;  // nothing to read into
    EXPECT_EQ(none.single, nullptr);
}

TEST(SaveConverters, IdCheckingListWritesEveryItemAndNamesEachIdFault) {
    Tally a("a", 0, "First");
    Tally blank("", 2, "Blank");
    Tally b1("b", 1, "Twin");
    Tally b2("b", 0, "OtherTwin");
    Holder h;
    // One list with a fault of each kind: a null at index 1, an empty id, and two items sharing
    // "b". The first item has a good id and a default count.
    h.list = {&a, nullptr, &blank, &b1, &b2};
    // Must exist before the text is made, because the id checks log while the list is being
    // written.
    Engine::Testing::LogCapture log;
    // Only the null is dropped. Default items, the one without an id and both twins are still
    // written, so a fault is reported without losing data.
    EXPECT_EQ(h.Text(), R"({"p":{},"n":{},"t":{},"a":{},"l":[{"id":"a"},{"n":2},{"id":"b","n":1},{"id":"b"}]})");
    std::vector<std::string> errors;
    for (const auto& line : log.Lines()) {
        if (line.level == LogLevel::Error) errors.push_back(line.text);
    }
    // Faults are expected in list order, and a shared id is reported once for each item that has
    // it. The message includes the namespace-qualified type name, so renaming the namespace or
    // class changes these strings.
    EXPECT_EQ(errors, (std::vector<std::string>{
                               "Item not found in list l[1]",
                               "<b><color=red>Blank (SaveConverterTesting::Tally) IDSI BOŞ!</color></b>",
                               "<b><color=red>Twin (SaveConverterTesting::Tally) IDSI DUPLICATE!</color></b>",
                               "<b><color=red>OtherTwin (SaveConverterTesting::Tally) IDSI DUPLICATE!</color></b>",
                      }));
    // Counts lines of all levels, so together with the four errors above it shows that nothing
    // else was logged.
    EXPECT_EQ(log.Lines().size(), 4u);

    // read like any item list: matched by id, in place
    std::string error;
    ASSERT_TRUE(h.Read(R"({"l":[{"id":"a","n":3}]})", error)) << error;
    EXPECT_EQ(a.n, 3);
}

}  // namespace SaveConverterTesting
