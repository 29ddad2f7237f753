#include "content/Scenes/AIDemoCircuit.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/Mathf.h"

namespace Content {

namespace {

using Kind = CourseSegment::Kind;

CourseSegment Straight(float length) { return {Kind::Straight, length}; }
CourseSegment Turn(float degrees, float radius) {
    return {Kind::Turn, std::fabs(degrees) * Engine::Mathf::Deg2Rad * radius, degrees, radius};
}

// The pieces as laid out; the back straight (heading 180 degrees) and the bottom straight (heading
// 270) are left open and given the lengths that bring the loop back to the start line.
std::vector<CourseSegment> LaidOut() {
    return {Straight(600),                                  // start straight, north
            Turn(90, 90),                                   // fast right
            Straight(200),
            Turn(-30, 40), Turn(60, 40), Turn(-30, 40),     // chicane
            Straight(200),
            Turn(45, 55),                                   // medium right
            Straight(110),
            Turn(45, 150),                                  // fast sweeper
            Straight(0),                                    // back straight, south: closes z
            Turn(90, 36),                                   // tight right
            Straight(0),                                    // bottom straight, west: closes x
            Turn(60, 45),
            Straight(70),
            Turn(30, 80)};
}

constexpr size_t kStartStraight = 0, kAfterFirstBend = 2, kAfterChicane = 6, kBackStraight = 10, kBottomStraight = 12;

std::vector<CourseSegment> Closed() {
    std::vector<CourseSegment> segments = LaidOut();
    // The open straights add (0, 0, -a) and (-b, 0, 0) to where the rest ends.
    const Engine::Vector3 end = CourseLine(segments).At(CourseLine(segments).Length()).position;
    segments[kBackStraight].length = end.z;
    segments[kBottomStraight].length = end.x;
    return segments;
}

// m along the centre line `share` of the way along segment `index`.
float Along(size_t index, float share) {
    const auto& segments = AIDemoCircuit::Segments();
    float s = 0;
    for (size_t i = 0; i < index; ++i) s += segments[i].length;
    return s + segments[index].length * share;
}

}  // namespace

const std::vector<CourseSegment>& AIDemoCircuit::Segments() {
    static const std::vector<CourseSegment> segments = Closed();
    return segments;
}

const CourseLine& AIDemoCircuit::Line() {
    static const CourseLine line(Segments());
    return line;
}

float AIDemoCircuit::Length() { return Line().Length(); }

float AIDemoCircuit::Wrap(float s) {
    const float length = Length();
    return s - length * std::floor(s / length);
}

const std::vector<AIDemoCircuit::Bend>& AIDemoCircuit::Bends() {
    static const std::vector<Bend> bends = [] {
        std::vector<Bend> out;
        float s = 0;
        for (const CourseSegment& g : Segments()) {
            if (g.kind == Kind::Turn) out.push_back({s, s + g.length, g.radius, g.turn});
            s += g.length;
        }
        return out;
    }();
    return bends;
}

std::vector<AIDemoCircuit::Barrier> AIDemoCircuit::Barriers() {
    std::vector<Barrier> out;
    for (const Bend& b : Bends())
        if (b.radius >= FastBendRadius) out.push_back({b.from - BarrierRunOn, b.to + BarrierRunOn, b.turn > 0 ? -1.0f : 1.0f});
    return out;
}

const std::vector<AIDemoCircuit::Obstacle>& AIDemoCircuit::Obstacles() {
    static const std::vector<Obstacle> obstacles = {
        {"Crates", Along(kStartStraight, 0.55f), 0.5f, {1.3f, 1.3f, 1.3f}, true},
        {"Barrier Block", Along(kAfterChicane, 0.2f), 0, {3.0f, 1.0f, 1.2f}, false},
        {"Concrete Block", Along(kBottomStraight, 0.15f), 0, {3.0f, 1.0f, 1.2f}, false},
    };
    return obstacles;
}

const std::vector<AIDemoCircuit::BoostZone>& AIDemoCircuit::BoostZones() {
    static const std::vector<BoostZone> zones = {
        {Along(kStartStraight, 0.2f), 30, 0.5f},
        {Along(kBackStraight, 0.1f), 30, 0.6f},
        {Along(kBottomStraight, 0.3f), 30, 0.5f},
    };
    return zones;
}

float AIDemoCircuit::LayByAt() { return Along(kAfterFirstBend, 0.6f); }

float AIDemoCircuit::SpeedLimitAt(float s, float grip, float braking) {
    s = Wrap(s);
    float limit = TopSpeed;
    for (const Bend& b : Bends()) {
        const float bendSpeed = std::sqrt(grip * b.radius);  // m/s
        if (s >= b.from && s <= b.to) {
            limit = std::min(limit, bendSpeed);
            continue;
        }
        const float ahead = Wrap(b.from - s);  // m to the bend
        limit = std::min(limit, std::sqrt(bendSpeed * bendSpeed + 2.0f * braking * std::max(0.0f, ahead - BrakeLead)));
    }
    return limit;
}

}  // namespace Content
