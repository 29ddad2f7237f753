// Course layouts: the centre line they describe, and how a layout file is read.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "content/Scenes/AdditiveTrackScene.h"
#include "content/Track/CourseLine.h"
#include "content/Track/TrackLayout.h"
#include "content/Track/TrackMarkers.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Storage/Resources.h"
#include "engine/Testing/Harness.h"
#include "engine/Testing/LogCapture.h"
#include "tests/Support/TempDirectory.h"

namespace TrackTests {
namespace {

using Content::CourseLine;
using Content::CourseSegment;
using Engine::Vector3;

CourseSegment Straight(float length, float climb = 0) { return {CourseSegment::Kind::Straight, length, 0, 0, climb, 0}; }
// The length is the arc's, radius times the angle in radians, so Turn(90, 50) is 78.54 m long. The
// absolute value keeps a left turn's length positive while its negative degrees still carry the
// direction.
CourseSegment Turn(float degrees, float radius) {
    return {CourseSegment::Kind::Turn, radius * std::fabs(degrees) * 3.14159265f / 180.0f, degrees, radius, 0, 0};
}
// The height goes into the same member as a straight's climb; the segment's kind alone decides
// whether it is eased or rises evenly.
CourseSegment Ramp(float length, float height) { return {CourseSegment::Kind::Ramp, length, 0, 0, height, 0}; }
// The drop is given as a positive number and lowers the road after the gap: from a lip at 2 m,
// Gap(12, 3) lands at -1 m.
CourseSegment Gap(float length, float drop) { return {CourseSegment::Kind::Gap, length, 0, 0, 0, drop}; }

void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 0.01f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// Where one segment laid from the start point ends, and how the road runs there.
TEST(CourseLine, EachKindOfSegmentEndsWhereItsShapeTakesIt) {
    struct Case {
        const char* what;
        CourseSegment segment;
        Vector3 end;
        float heading;  // degrees
    };
    // The line starts at the origin running along +z with +x on its right, and headings grow to
    // the right. Turn(90, 50) circles (50, 0, 0) and so ends at (50, 0, 50); the u-turn of radius
    // 20 comes back to z = 0 two radii over, at x = 40.
    const Case cases[] = {
        {"straight", Straight(100), {0, 0, 100}, 0},
        {"right turn", Turn(90, 50), {50, 0, 50}, 90},
        {"left turn", Turn(-90, 50), {-50, 0, 50}, -90},
        {"u-turn", Turn(180, 20), {40, 0, 0}, 180},
        {"climb", Straight(80, 4), {0, 4, 80}, 0},
        {"ramp", Ramp(10, 2), {0, 2, 10}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CourseLine line({c.segment});
        EXPECT_NEAR(line.Length(), c.segment.length, 1e-3f);
        // Sampled a tenth of a millimetre short of the end, so the segment itself answers and not
        // the straight run beyond it.
        ExpectNear(line.At(line.Length() - 1e-4f).position, c.end);
        EXPECT_NEAR(line.At(line.Length() - 1e-4f).heading, c.heading, 0.01f);
        // Beyond either end the line goes on straight.
        ExpectNear(line.At(line.Length() + 10).position, c.end + line.At(line.Length()).Forward() * 10);
        ExpectNear(line.At(-10).position, {0, 0, -10});
    }
}

TEST(CourseLine, ClimbsEaseInAndOutWhileRampsRiseStraightToTheirLip) {
    const CourseLine climb({Straight(80, 4)});
    EXPECT_NEAR(climb.At(40).position.y, 2.0f, 1e-4f);
    EXPECT_NEAR(climb.At(0).grade, 0.0f, 1e-6f);
    EXPECT_NEAR(climb.At(79.999f).grade, 0.0f, 1e-3f);
    // The mean slope is 4 / 80 = 0.05, and the ease peaks at one and a half times that, 0.075,
    // which is the peak slope of the curve 3t² - 2t³.
    EXPECT_NEAR(climb.At(40).grade, 1.5f * 4 / 80, 1e-4f);  // steepest halfway
    const CourseLine ramp({Ramp(10, 2)});
    EXPECT_NEAR(ramp.At(5).position.y, 1.0f, 1e-4f);
    // Taken near the foot on purpose: an even rise already has its full 2 / 10 = 0.2 here, where
    // an eased one would still be at about half of it.
    EXPECT_NEAR(ramp.At(1).grade, 0.2f, 1e-5f);
    // Right of the line is to the right of the way it runs.
    const CourseLine turn({Turn(90, 50)});
    // At the turn's end the road runs along +x, so its right is -z: 3 m right of (50, 0, 50) and 1
    // m up is (50, 1, 47).
    ExpectNear(turn.PointAt(turn.Length() - 1e-4f, 3, 1), {50, 1, 47});
}

TEST(CourseLine, GapsBreakTheRoadAndTheRoadAfterThemLiesLower) {
    // Distances add up to: straight to 20, ramp to 30, gap to 42, straight to 72, ramp to 77, a
    // gap of no length at 77, straight to 87. Heights go from 0 up to 2, down to -1 at the
    // landing, up to 0 at the second lip and down to -1 again.
    const CourseLine line({Straight(20), Ramp(10, 2), Gap(12, 3), Straight(30), Ramp(5, 1), Gap(0, 1), Straight(10)});
    EXPECT_TRUE(line.HasRoad(29));
    EXPECT_FALSE(line.HasRoad(36));
    EXPECT_TRUE(line.HasRoad(43));
    EXPECT_NEAR(line.At(43).position.y, -1.0f, 1e-4f) << "the lip at 2 m, the landing 3 m below it";
    // The argument is where the road begins, here 5 m before the start point, so the first stretch
    // takes in that run-up.
    const auto stretches = line.RoadStretches(-5);
    ASSERT_EQ(stretches.size(), 3u);
    EXPECT_FLOAT_EQ(stretches[0].from, -5);
    EXPECT_FLOAT_EQ(stretches[0].to, 30);
    EXPECT_FLOAT_EQ(stretches[1].from, 42);
    EXPECT_FLOAT_EQ(stretches[1].to, 77);  // a kicker's lip ends the stretch though no gap opens
    EXPECT_FLOAT_EQ(stretches[2].from, 77);
    // Both sides of the second lip: the ramp climbs 1 m from -1 to 0, and half a metre on the road
    // already lies 1 m lower.
    EXPECT_NEAR(line.At(76.999f).position.y, 0.0f, 1e-3f);
    EXPECT_NEAR(line.At(77.5f).position.y, -1.0f, 1e-3f);
    // Nearest finds a point beside the road by its distance along it.
    EXPECT_NEAR(line.Nearest(line.PointAt(50, 4), 0, line.Length()), 50.0f, 0.1f);
}

// Gives each test a content root of its own in a temporary directory, where Write puts layouts for
// TrackLayout::ForRace to find by race name.
class LayoutFile : public ::testing::Test {
protected:
    void SetUp() override {
        // An output file stream creates no directories, so without this Write would silently leave
        // no file.
        std::filesystem::create_directories(_content.Path() / "data" / "Tracks");
        Engine::Resources::SetContentRoot(_content.Path());
        Engine::Resources::RegisterClass<Content::TrackLayout>("TrackLayout");
    }
    // Runs before the fixture's members are destroyed, so the content root no longer points at
    // _content's directory when that object goes.
    void TearDown() override { Engine::Resources::Reset(); }  // back to the game's own content
    // A valid layout with `member` (a path such as "course/1/radius") set to `value`, or removed
    // when `value` is null.
    void Write(const std::string& name, const std::string& member = "", const nlohmann::json& value = {}) {
        // The course is 100 + 78.54 + 100 = 278.54 m long and every distance below lies within it.
        // The base has to stay valid, since the faulty cases change one member and expect exactly
        // one error.
        nlohmann::json j = {
            {"class", "TrackLayout"},
            {"raceId", name},
            {"road", {{"width", 10}, {"shoulder", 2}, {"shoulderGround", "Dirt"}, {"left", "wall"}}},
            {"course", {{{"straight", 100}}, {{"turn", 90}, {"radius", 50}}, {{"straight", 100}}}},
            {"edges", {{{"from", 10}, {"to", 60}, {"right", "drop"}}, {{"from", 40}, {"to", 50}, {"right", "barrier"}}}},
            {"checkpoints", {50, 150}},
            {"objective", 200},
            {"finish", 230},
            {"finishCamera", {{"at", 220}, {"camera", {240, -8, 4}}}},
            {"nitro", {{{"at", 20}, {"offset", -2}, {"seconds", 2.5}}}},
            {"cinematic", {{{"from", {-30, 0, 10}}, {"to", {50, 0, 0}}, {"duration", 2}}}},
            {"waypoints", {{0, 0, 20}, {12, 0, 20}, {24, 0.5, 18}}},
        };
        // An empty path writes the layout as it is, which is why the null default of `value`
        // removes nothing.
        if (!member.empty()) {
            const nlohmann::json::json_pointer at("/" + member);
            // Removal goes through the parent by key, so it works for members of objects, not for
            // array elements. Assignment creates a member the base lacks, such as "propSlots".
            if (value.is_null()) j[at.parent_pointer()].erase(at.back());
            else j[at] = value;
        }
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before a test loads it.
        std::ofstream(_content.Path() / "data" / "Tracks" / (name + ".json")) << j.dump(2);
    }

    Engine::Testing::Harness harness;
    StorageTests::TempDirectory _content;
};

TEST_F(LayoutFile, ReadsTheCourseAndItsPoints) {
    Write("Good");
    const Content::TrackLayout* layout = Content::TrackLayout::ForRace("Good");
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->road.shoulderGround, Orvik::GroundType::Dirt);
    ASSERT_EQ(layout->course.size(), 3u);
    EXPECT_NEAR(layout->CourseLength(), 200 + 50 * 3.14159265f / 2, 1e-2f);
    EXPECT_EQ(layout->checkpoints, (std::vector<float>{50, 150}));
    EXPECT_FLOAT_EQ(layout->nitro[0].seconds, 2.5f);
    EXPECT_FLOAT_EQ(layout->waypoints[2].speedLimit, 18);
    // The last edge range that holds a point decides; elsewhere the road's own edges hold.
    Content::EdgeKind left, right;
    // 45 lies in both 10 to 60 (drop) and 40 to 50 (barrier), and the later entry wins. Neither
    // range names a left edge, so the road's wall stays.
    layout->EdgesAt(45, left, right);
    EXPECT_EQ(right, Content::EdgeKind::Barrier);
    EXPECT_EQ(left, Content::EdgeKind::Wall);
    layout->EdgesAt(20, left, right);
    EXPECT_EQ(right, Content::EdgeKind::Drop);
    layout->EdgesAt(100, left, right);
    // No range reaches 100 and the road names only its left edge, so the right one falls back to
    // open.
    EXPECT_EQ(right, Content::EdgeKind::Open);
}

// A layout that does not describe a course loads as nothing, with one error line that names the
// file and what is wrong where.
TEST_F(LayoutFile, AFaultyFileFailsWithOneLineNamingTheMember) {
    struct Case {
        const char* member;
        nlohmann::json value;
        const char* says;
    };
    // Each case spoils one member of the valid layout and gives a part of the expected message.
    // The mine field, for one, starts on the course but would end at 300 m, past 278.54 m; the
    // null for "finish" takes the member out.
    const Case cases[] = {
        {"course", nlohmann::json::array(), "\"course\" has no segments"},
        {"course/1", {{"loop", 3}}, "course[1]: expected one of"},
        {"course/1/radius", -5, "course[1].radius: must be above 0"},
        {"course/1/turn", 270, "course[1]: \"turn\" must be"},
        {"road/left", "cliff", "road.left: \"cliff\" is not open"},
        {"road/shoulderGround", "Ice", "road.shoulderGround: \"Ice\" is not a ground type"},
        {"checkpoints/1", 5000, "checkpoints[1]: lies off the course"},
        {"checkpoints", nlohmann::json::array(), "needs at least one"},
        {"finish", nullptr, "finish: missing"},
        {"waypoints/1", {12, 0, 0}, "waypoints[1]: the speed limit must be above 0"},
        {"waypoints", {{0, 0, 20}}, "needs at least two"},
        {"finishCamera/camera", {1, 2}, "finishCamera.camera: expected [at, offset, height]"},
        {"propSlots", {{{"kind", "Trampoline"}, {"at", 10}}}, "propSlots[0].kind: \"Trampoline\" is no kind of prop"},
        {"propSlots", {{{"kind", "MineField"}, {"at", 200}, {"length", 100}}}, "propSlots[0].length: runs off the course"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        // A new name for each case gives it its own file and keeps an earlier load from answering
        // for it.
        const std::string name = "Bad" + std::to_string(n++);
        Write(name, c.member, c.value);
        Engine::Testing::LogCapture log;
        EXPECT_EQ(Content::TrackLayout::ForRace(name), nullptr);
        // An assertion, since the messages below read the first captured line; a failure here also
        // ends the remaining cases.
        ASSERT_EQ(log.Count(Engine::LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains("Tracks/" + name)) << log.Lines()[0].text;
        EXPECT_TRUE(log.Contains(c.says)) << log.Lines()[0].text;
    }
}

TEST_F(LayoutFile, ARaceWhoseLayoutFailsBuildsAnEmptySceneAndSaysWhy) {
    Write("Broken", "course", nlohmann::json::array());
    Engine::Testing::LogCapture log;
    Content::BuildAdditiveTrackScene("Broken", "Canyon");
    EXPECT_EQ(Engine::SceneObject::Find(Content::TrackMarkers::AdditiveRootName), nullptr);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1);
    // This layout is valid, so only the unknown place can stop the build.
    Write("Elsewhere");
    Content::BuildAdditiveTrackScene("Elsewhere", "Moon");
    EXPECT_EQ(Engine::SceneObject::Find(Content::TrackMarkers::AdditiveRootName), nullptr);
    // The capture still holds the first build's error, so the count is narrowed by text.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "\"Moon\" is no track place"), 1);
}

}  // namespace
}  // namespace TrackTests
