/*
 * Parses small JSON drive scripts and samples their channels at chosen times. Accepted scripts are
 * checked for their values between, at and beyond the keys, refused ones for an error text that
 * names the faulty member or key.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "orvik/GamePlay/Controls/DriveScript.h"

namespace {

using Orvik::DriveScript;

// A refused script is recorded as a failure together with its error, and a default script is
// returned so that the calling test can go on without dereferencing an empty result.
DriveScript Parse(const std::string& json) {
    std::string error;
    auto script = DriveScript::Parse(json, error);
    EXPECT_TRUE(script) << error;
    return script ? *script : DriveScript{};
}

TEST(DriveScript, ChannelsRunStraightBetweenKeysHoldTheirEndsAndSwitchesHoldUntilTheNextKey) {
    DriveScript s = Parse(R"({"duration": 20, "throttle": [[1, 0], [3, 1]], "steer": [[0, -1], [2, 1]],
                             "handBrake": [[2, true], [4, false]], "nitro": [[1, true]]})");
    EXPECT_EQ(s.Duration(), 20);
    struct Row {
        float t, throttle, steer;
        bool handBrake, nitro;
    };
    // Throttle at 2 s lies halfway between its keys at 1 s and 3 s, hence 0.5. A switch changes
    // exactly at its key: the hand brake is on at 2 and already off at 4. The row at 100 s is past
    // the duration of 20, yet the last values still hold.
    for (const Row& r : std::vector<Row>{{0, 0, -1, false, false},
                                         {1, 0, 0, false, true},
                                         {2, 0.5f, 1, true, true},
                                         {3.9f, 1, 1, true, true},
                                         {4, 1, 1, false, true},
                                         {100, 1, 1, false, true}}) {
        EXPECT_FLOAT_EQ(s.Throttle(r.t), r.throttle) << r.t;
        EXPECT_FLOAT_EQ(s.Steer(r.t), r.steer) << r.t;
        EXPECT_EQ(s.HandBrake(r.t), r.handBrake) << r.t;
        EXPECT_EQ(s.Nitro(r.t), r.nitro) << r.t;
        EXPECT_EQ(s.Brake(r.t), 0) << "a channel without keys is 0";
    }
}

TEST(DriveScript, ADurationOfADayIsTheLongest) {
    // The limit itself is accepted; the refusals below include 86400.5.
    EXPECT_EQ(Parse(R"({"duration": 86400})").Duration(), 86400.0f);
}

TEST(DriveScript, ABadScriptIsRefusedWithOneLineSayingWhere) {
    struct Case {
        const char* json;
        const char* message;
    };
    for (const Case& c : std::vector<Case>{
             {"{", "not valid JSON"},
             {"[1, 2]", "must be a JSON object"},
             {R"({"gas": []})", "unknown member \"gas\""},
             {R"({"duration": -1})", "\"duration\" must be a number of seconds from 0 to 86400 (a day)"},
             {R"({"duration": 1e300})", "\"duration\" must be a number of seconds from 0 to 86400 (a day)"},
             {R"({"duration": 86400.5})", "\"duration\" must be a number of seconds from 0 to 86400 (a day)"},
             {R"({"throttle": 1})", "\"throttle\" must be a list"},
             {R"({"brake": [[0]]})", "\"brake\" key 0 must be [time, number]"},
             {R"({"steer": [[0, 0], [0, 1]]})", "\"steer\" key 1 is not later"},
             {R"({"steer": [[-1, 0]]})", "\"steer\" key 0 has a time that is not a finite number >= 0"},
             {R"({"steer": [[0, -1.5]]})", "\"steer\" key 0 value must lie in [-1, 1]"},
             {R"({"throttle": [[0, "full"]]})", "\"throttle\" key 0 must hold a number"},
             {R"({"nitro": [[0, 1]]})", "\"nitro\" key 0 must hold true or false"},
         }) {
        // Fresh for each case, so a message left by an earlier script cannot satisfy the search.
        std::string error;
        EXPECT_FALSE(DriveScript::Parse(c.json, error)) << c.json;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.json << " -> " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

}  // namespace
