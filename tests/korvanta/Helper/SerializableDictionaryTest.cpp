#include <gtest/gtest.h>

#include <string>

#include "korvanta/Helper/SerializableDictionary.h"

namespace {

struct Scores : Korvanta::Helper::SerializableDictionary<std::string, int> {};

TEST(SerializableDictionary, ListsMirrorThePairsAndRebuildUpToTheShorterList) {
    Scores s;
    s.Dictionary() = {{"b", 2}, {"a", 1}};
    s.keyData = {"stale"};
    s.OnBeforeSerialize();
    EXPECT_EQ(s.keyData, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(s.valueData, (std::vector<int>{1, 2}));

    Scores read;
    read.Dictionary()["old"] = 9;  // what was there before reading is gone
    read.keyData = {"x", "y", "x", "z"};
    read.valueData = {1, 2, 3};  // "z" has no value and is dropped; the repeated "x" takes the later one
    read.OnAfterDeserialize();
    EXPECT_EQ(read.Dictionary(), (std::map<std::string, int>{{"x", 3}, {"y", 2}}));
}

}  // namespace
