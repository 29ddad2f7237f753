// Every vehicle of the content: its acceleration, braking, top speed and cornering grip, and the
// standard 20 s drive that every car must finish on its wheels.

#include <cmath>
#include <cstdio>
#include <deque>
#include <fstream>
#include <sstream>

#include "tests/content/Vehicles/DriveFixture.h"

namespace DriveTest {

namespace {

// What a real car of each kind does, give or take an arcade game's liveliness.
struct Believable {
    const char* id;
    float zeroTo100Max;  // s
    float topSpeedMin, topSpeedMax;  // km/h
};
constexpr Believable kBelievable[] = {
    {"hatch", 13, 160, 195}, {"saloon", 10, 200, 250}, {"estate", 12.5f, 180, 220},
    {"suv", 9, 180, 220},    {"van", 17, 140, 175},    {"truck", 18, 120, 160},
};

float ZeroTo100(const std::string& id) {
    Track t;
    auto* car = t.Launch(id).car;
    return t.Until([&] { return Track::ForwardSpeed(car) * 3.6f >= 100; }, 60);
}

float BrakingFrom100(const std::string& id) {
    Track t;
    auto [car, driver] = t.Launch(id);
    t.Until([&] { return Track::ForwardSpeed(car) * 3.6f >= 100; }, 60);
    Track::Replace(driver, R"({"brake": [[0, 1]]})");
    const Vector3 start = car->GetTransform()->Position();
    t.Until([&] { return car->CurrentSpeed() < 0.3f; }, 30);
    return (car->GetTransform()->Position() - start).Magnitude();
}

float TopSpeed(const std::string& id) {
    Track t;
    auto* car = t.Launch(id).car;
    t.UntilTopSpeed(car);
    return car->CurrentSpeed() * 3.6f;
}

// Peak of the one-second mean of the body's acceleration across its path (g) while circling at a
// slowly rising speed with a fixed steer, until the car slides past 20 degrees.
float CorneringG(const std::string& id) {
    Track t;
    auto* car = t.Spawn(id, 0, 400);
    auto* driver = car->GetSceneObject()->AddComponent<CruiseDriver>();
    driver->car = car;
    driver->steer = 1;
    car->SetCarControl(driver);
    std::deque<float> window;
    float sum = 0, best = 0;
    Vector3 velocity = car->RB()->Velocity();
    for (int i = 0; i < 90 * 50; ++i) {
        driver->targetSpeed = 6 + i * kDt * 0.3f;  // +0.3 m/s per second
        t.harness.StepFixed(1);
        const Vector3 now = car->RB()->Velocity();
        Vector3 across = Vector3::Cross(Vector3::up(), now);
        across.y = 0;
        const float lateral = across.SqrMagnitude() > 1 ? std::fabs(Vector3::Dot((now - velocity) / kDt, across.Normalized())) / kG : 0.0f;
        velocity = now;
        window.push_back(lateral);
        sum += lateral;
        if (window.size() > 50) {
            sum -= window.front();
            window.pop_front();
            best = std::max(best, sum / 50);
        }
        if (car->CurrentSpeed() > 3 && std::fabs(car->VelocityAngle()) > 20) break;
    }
    return best;
}

}  // namespace

TEST(VehicleFigures, EachVehicleAcceleratesBrakesTopsOutAndCornersLikeARealCarOfItsKind) {
    for (const Believable& b : kBelievable) {
        const auto& d = *Content::FindVehicleDescription(b.id);
        const float t100 = ZeroTo100(b.id), braking = BrakingFrom100(b.id), top = TopSpeed(b.id), g = CorneringG(b.id);
        std::printf("[figures] %-6s 0-100 %5.2f s  braking from 100 %5.1f m  top %5.1f km/h  cornering %.2f g\n", b.id, t100,
                    braking, top, g);
        Figure(std::string(b.id) + "_0_100_s", t100, b.zeroTo100Max);
        Figure(std::string(b.id) + "_braking_100_m", braking, 45);
        Figure(std::string(b.id) + "_top_kmh", top, (b.topSpeedMin + b.topSpeedMax) / 2);
        Figure(std::string(b.id) + "_cornering_g", g, 0.9f);

        // Physics: the driven axle's share of the weight, at the tyres' peak of 1, bounds the launch;
        // all four tyres at their peak bound the stop.
        const float v = 100 / 3.6f;
        const bool allWheels = d.front.drive && d.rear.drive;
        const float drivenShare = allWheels ? 1.0f : 0.4f;
        EXPECT_GT(t100, v / (kG * d.forwardFriction.extremumValue * drivenShare) * 0.8f) << b.id;
        EXPECT_LT(t100, b.zeroTo100Max) << b.id;
        EXPECT_GT(braking, v * v / (2 * kG * d.forwardFriction.extremumValue)) << b.id;
        EXPECT_LT(braking, 45) << b.id << " stops within what a modern car needs";
        EXPECT_GT(top, b.topSpeedMin) << b.id;
        EXPECT_LT(top, b.topSpeedMax) << b.id;
        EXPECT_GT(g, 0.6f) << b.id;
        EXPECT_LT(g, 1.1f * d.sidewaysFriction.extremumValue) << b.id;
    }
}

// Speed (km/h) 5 s after full throttle from `fromKmh` (0: from rest), with the nitro pressed then or not.
float FiveSecondsOfThrottle(const std::string& id, float fromKmh, bool nitro) {
    Track t;
    auto [car, driver] = t.Launch(id);
    if (fromKmh > 0) t.Until([&] { return Track::ForwardSpeed(car) * 3.6f >= fromKmh; }, 60);
    if (nitro) Track::Replace(driver, R"({"throttle": [[0, 1]], "nitro": [[0, true]]})");
    t.Seconds(5);
    return Track::ForwardSpeed(car) * 3.6f;
}

TEST(VehicleFigures, NitroMakesEveryVehicleFasterOverTheNextFiveSecondsFromRestAndAtSpeed) {
    for (const auto& d : Content::VehicleCatalog()) {
        for (float from : {0.0f, 50.0f, 100.0f}) {
            const float plain = FiveSecondsOfThrottle(d.id, from, false), boosted = FiveSecondsOfThrottle(d.id, from, true);
            const std::string at = d.id + "_nitro_from_" + std::to_string(static_cast<int>(from)) + "_kmh";
            Figure(at + "_gain_kmh", boosted - plain, 0);
            // A clear gain, not one step's noise: the driven tyres must turn the extra torque into speed.
            EXPECT_GT(boosted, plain + 1) << d.id << " from " << from << " km/h: " << plain << " -> " << boosted;
        }
    }
}

TEST(VehicleFigures, EveryVehicleFinishesTheStandardDriveOnItsWheelsAndOnTheRoad) {
    std::ifstream in(KORVANTA_SOURCE_DIR "/content/scripts/standard20s.json");
    std::stringstream script;
    script << in.rdbuf();
    for (const auto& d : Content::VehicleCatalog()) {
        Track t;
        auto* car = t.Spawn(d.id);
        t.Drive(car, script.str());
        float maxTilt = 0, maxOffset = 0;
        for (int i = 0; i < 20 * 50; ++i) {
            t.harness.StepFixed(1);
            maxTilt = std::max(maxTilt, Vector3::Angle(car->GetTransform()->Up(), Vector3::up()));
            maxOffset = std::max(maxOffset, std::fabs(car->GetTransform()->Position().x));
        }
        EXPECT_LT(maxTilt, 15) << d.id << " stays on its wheels";
        EXPECT_LT(maxOffset, 8) << d.id << " keeps within two lanes of the road";
        EXPECT_LT(car->CurrentSpeed(), 0.3f) << d.id << " has stopped";
        EXPECT_EQ(car->GetComponentsInChildren<Orvik::Wheel>().size(), 4u) << d.id;
    }
}

}  // namespace DriveTest
