/*
 * Opens a real window for a few frames, saves the last one as a PNG and checks the image size from
 * the file's header, then checks that an unwritable target is reported as a usage problem.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "tests/app/RunnerFixture.h"

namespace {

using RunnerTests::Runner;
using RunnerTests::RunResult;

TEST_F(Runner, AWindowedRunWritesItsLastFrameAsPng) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: the window test needs one (scripts/test.sh runs Xvfb)";
    const auto shot = dataDir / "shot.png";
    RunResult r = Run({"--frames", "5", "--window", "320x180", "--screenshot", shot.string(), "--status", "--data-dir",
                       dataDir.string()});
    ASSERT_EQ(r.exitCode, Korvanta::App::ExitOk) << r.err;
    EXPECT_EQ(StatusOf(r)["frames"], 5);
    std::ifstream png(shot, std::ios::binary);
    unsigned char header[24] = {};
    png.read(reinterpret_cast<char*>(header), sizeof header);
    // A missing file or one shorter than 24 bytes leaves the stream failed, so the header is not
    // judged from its zero fill.
    ASSERT_TRUE(png) << "no PNG written";
    EXPECT_EQ(header[1], 'P');
    EXPECT_EQ(header[2], 'N');
    EXPECT_EQ(header[3], 'G');
    // PNG stores width and height as big-endian 32-bit numbers at offsets 16 and 20. Width 320 is
    // the bytes 0, 0, 1, 64, so 1 << 8 | 64 = 320. The bytes must be unsigned, or 180 would turn
    // negative.
    auto be32 = [&](int at) { return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3]; };
    EXPECT_EQ(be32(16), 320);
    EXPECT_EQ(be32(20), 180);

    RunResult unwritable = Run({"--frames", "1", "--screenshot", (dataDir / "missing" / "shot.png").string(), "--data-dir",
                                dataDir.string()});
    EXPECT_EQ(unwritable.exitCode, Korvanta::App::ExitUsage);
    EXPECT_EQ(std::count(unwritable.err.begin(), unwritable.err.end(), '\n'), 1) << unwritable.err;
    EXPECT_NE(unwritable.err.find("screenshot"), std::string::npos) << unwritable.err;
}

}  // namespace
