#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "korvanta/Helper/PathHelper.h"

namespace {

using Korvanta::Helper::PathHelper;

struct PathCase {
    std::optional<std::string> path;
    std::optional<std::string> fileName;
    std::optional<std::string> withoutExtension;
};

TEST(PathHelper, FileNameAndStem) {
    const PathCase cases[] = {
        {std::nullopt, std::nullopt, std::nullopt},
        {"", "", ""},
        {"archive.tar.gz", "archive.tar.gz", "archive.tar"},  // no separator: whole path, cut at last dot
        {"a/b\\c:d.txt", "d.txt", "d"},                       // the colon is the last separator
        {"C:\\dir/file", "file", "file"},
        {"dir.v2/readme", "readme", "readme"},                // a dot before the separator is not an extension
        {"dir/", "", ""},
        {"dir/.hidden", ".hidden", ""},
    };
    for (const PathCase& c : cases) {
        const std::string label = c.path ? "\"" + *c.path + "\"" : "no path";
        std::optional<std::string_view> in;
        if (c.path) in = *c.path;
        EXPECT_EQ(PathHelper::GetFileName(in), c.fileName) << label;
        EXPECT_EQ(PathHelper::GetFileNameWithoutExtension(in), c.withoutExtension) << label;
    }
}

}  // namespace
