/*
 * Builds the vehicle catalogue in code: each vehicle function fills one description with body
 * sizes, mass, suspension, axles, engine, gearbox and steering, and the helpers above them turn a
 * few numbers into curves and config structs. Fields a vehicle leaves unset keep the defaults of
 * their struct. The first call of the catalogue function builds the whole list once, and the
 * lookup by id hands out pointers into that same list, so callers share read-only entries.
 */
#include "content/Vehicles/VehicleCatalog.h"

namespace Content {

namespace {

using Engine::AnimationCurve;
using Engine::Keyframe;
using Config = Orvik::CarController;

// Torque share over thousands of rpm: a broad middle that falls off past the power peak.
AnimationCurve PetrolTorque(float peakKrpm, float redlineKrpm) {
    // Keys are in thousands of rpm and rise only while peakKrpm is above 1.4 and below
    // redlineKrpm. For the hatch (4.2, 6.6) they fall at 0.7, 2.1, 4.2, 6.6 and 7.2.
    return AnimationCurve{{0.7f, 0.55f}, {peakKrpm * 0.5f, 0.85f}, {peakKrpm, 1.0f}, {redlineKrpm, 0.82f},
                          {redlineKrpm + 0.6f, 0.3f}};
}
// Peaks early and holds nearly full torque up to 1.6 times the peak, so redlineKrpm must exceed
// that point to keep the keys in order: for 2.2 the plateau ends at 3.52, below the estate's 4.8.
AnimationCurve DieselTorque(float peakKrpm, float redlineKrpm) {
    return AnimationCurve{{0.6f, 0.6f}, {peakKrpm, 1.0f}, {peakKrpm * 1.6f, 0.95f}, {redlineKrpm, 0.7f},
                          {redlineKrpm + 0.4f, 0.25f}};
}

// Steering share over speed (m/s): full lock when parking, a fifth of it at motorway speed.
AnimationCurve SteerLimit(float at30) {
    // The key at 18 m/s lies 40% of the way from at30 back up to 0.75, so the curve keeps its
    // shape for other values. With at30 = 0.2 it gives 0.42 at 18 m/s and 0.12 at 60.
    return AnimationCurve{{0, 1}, {8, 0.75f}, {18, at30 + (0.75f - at30) * 0.4f}, {30, at30}, {60, at30 * 0.6f}};
}

Config::SteerConfig Steering(float maxAngle, float at30, float abs, float tcs) {
    Config::SteerConfig s;
    s.MaxSteerAngle = maxAngle;
    s.SteerLimitCurve = SteerLimit(at30);
    s.SteerChangeSpeedToVelocity = AnimationCurve{{0, 160}, {30, 260}};   // degrees/s over the gap (degrees)
    s.SteerChangeSpeedFromVelocity = AnimationCurve{{0, 110}, {30, 150}};
    // Keyed on both sides of 0: the car reads it at minus the absolute yaw rate under the hand brake.
    s.HandBrakeAngularHelpCurve = AnimationCurve{{-3, 0}, {-1.5f, 1.5f}, {0, 2.5f}, {1.5f, 1.5f}, {3, 0}};
    s.DriftResistanceCurve = AnimationCurve{{-3, 0}, {0, 0}, {1.5f, 0.6f}, {3, 1.2f}};
    s.ABS = abs;
    s.TCS = tcs;
    return s;
}

// Ratios run from first gear upwards, and reverse is given as a positive number. The list is taken
// by value so that it can be moved into the config.
Config::GearboxConfig Gears(std::vector<float> ratios, float mainRatio, float reverse) {
    Config::GearboxConfig g;
    g.GearsRatio = std::move(ratios);
    g.MainRatio = mainRatio;
    g.ReversGearRatio = reverse;
    return g;
}

AxleDescription Axle(float z, float track, float radius, float width, float mass, bool drive, float steer,
                     float brake, bool handBrake, float antiRoll) {
    // Filled by position, so this order must match the fields of AxleDescription. Swapping two
    // neighbouring floats there would still compile and give every car wrong values.
    return {z, track, radius, width, mass, drive, steer, brake, handBrake, antiRoll};
}

VehicleDescription Hatch() {
    VehicleDescription d;
    d.id = "hatch";
    d.displayName = "Hatch";
    d.paint = {0.95f, 0.3f, 0.2f};
    d.hullSize = {1.66f, 0.62f, 3.85f};
    d.cabinSize = {1.5f, 0.62f, 2.0f};
    d.cabinZ = -0.25f;
    d.mass = 1000;
    d.centerOfMass = {0, 0.05f, 0.15f};
    d.drag = 0.019f;
    // Spring rate is per wheel and follows the mass: a quarter of 1000 kg presses with about 2450
    // N, which is 0.09 m of compression. The other vehicles come out between 0.10 and 0.11 m, so a
    // change of mass calls for a matching spring and damper.
    d.spring = 26000;
    d.damper = 2600;
    // Front brakes carry about 70% of the total torque (1100 against 480 here), a split the other
    // vehicles keep closely.
    d.front = Axle(1.25f, 1.44f, 0.29f, 0.19f, 15, true, 1, 1100, false, 1.0f);
    d.rear = Axle(-1.2f, 1.42f, 0.29f, 0.19f, 15, false, 0, 480, true, 0.6f);
    d.engine.MaxMotorTorque = 150;
    d.engine.MotorTorqueFromRpmCurve = PetrolTorque(4.2f, 6.6f);
    d.engine.EnableBoost = true;
    d.gearbox = Gears({3.45f, 1.95f, 1.36f, 1.03f, 0.82f}, 4.05f, 3.3f);
    d.steer = Steering(34, 0.22f, 1.0f, 0.5f);
    return d;
}

VehicleDescription Saloon() {
    VehicleDescription d;
    d.id = "saloon";
    d.displayName = "Saloon";
    d.paint = {0.2f, 0.45f, 0.95f};
    d.hullSize = {1.8f, 0.6f, 4.6f};
    d.cabinSize = {1.6f, 0.58f, 2.3f};
    d.cabinZ = -0.3f;
    d.mass = 1300;
    d.centerOfMass = {0, 0.02f, 0.05f};
    d.drag = 0.018f;
    d.spring = 32000;
    d.damper = 3300;
    d.front = Axle(1.4f, 1.55f, 0.32f, 0.22f, 18, false, 1, 1600, false, 1.2f);
    d.rear = Axle(-1.4f, 1.55f, 0.32f, 0.22f, 18, true, 0, 680, true, 0.8f);
    d.engine.MaxMotorTorque = 240;
    d.engine.MotorTorqueFromRpmCurve = PetrolTorque(4.4f, 6.6f);
    d.engine.EnableTurbo = true;
    d.engine.EnableBoost = true;
    d.gearbox = Gears({3.3f, 1.95f, 1.4f, 1.08f, 0.87f, 0.72f}, 3.6f, 3.2f);
    d.steer = Steering(32, 0.2f, 1.0f, 0.6f);
    return d;
}

VehicleDescription Estate() {
    VehicleDescription d;
    d.id = "estate";
    d.displayName = "Estate";
    d.paint = {0.3f, 0.75f, 0.35f};
    d.hullSize = {1.82f, 0.64f, 4.85f};
    d.cabinSize = {1.64f, 0.62f, 3.1f};
    d.cabinZ = -0.55f;
    d.mass = 1500;
    d.centerOfMass = {0, 0.02f, 0.1f};
    d.drag = 0.017f;
    d.spring = 36000;
    d.damper = 3900;
    d.front = Axle(1.45f, 1.57f, 0.33f, 0.22f, 19, true, 1, 1900, false, 1.2f);
    d.rear = Axle(-1.45f, 1.57f, 0.33f, 0.22f, 19, false, 0, 800, true, 1.0f);
    d.engine.MaxMotorTorque = 260;
    d.engine.MotorTorqueFromRpmCurve = DieselTorque(2.2f, 4.8f);
    // The default rev limits do not suit a diesel curve. MaxRPM equals its last key (4.8 + 0.4
    // thousand), and the limits step down from there: cut-off, its target, then the upshift at
    // 4500.
    d.engine.MaxRPM = 5200;
    d.engine.CutOffRPM = 5000;
    d.engine.TargetCutOffRPM = 4700;
    d.engine.RPMToNextGear = 4500;
    d.engine.RPMToPrevGearDiff = 400;
    d.engine.EnableTurbo = true;
    d.engine.EnableBoost = true;
    d.gearbox = Gears({3.6f, 2.1f, 1.35f, 1.0f, 0.8f, 0.66f}, 3.2f, 3.4f);
    d.steer = Steering(31, 0.2f, 1.0f, 0.6f);
    return d;
}

VehicleDescription Suv() {
    VehicleDescription d;
    d.id = "suv";
    d.displayName = "SUV";
    d.paint = {0.2f, 0.2f, 0.22f};
    d.hullSize = {1.92f, 0.85f, 4.7f};
    d.hullBottom = 0.05f;
    d.cabinSize = {1.76f, 0.72f, 2.7f};
    d.cabinZ = -0.35f;
    d.mass = 1900;
    d.centerOfMass = {0, 0.25f, 0.05f};
    d.drag = 0.025f;
    d.suspensionDistance = 0.28f;
    d.spring = 42000;
    d.damper = 4300;
    d.front = Axle(1.45f, 1.64f, 0.38f, 0.26f, 25, true, 1, 2750, false, 0.7f);
    // Both axles are driven, unlike on the other vehicles.
    d.rear = Axle(-1.4f, 1.64f, 0.38f, 0.26f, 25, true, 0, 1200, true, 0.5f);
    d.engine.MaxMotorTorque = 380;
    d.engine.MotorTorqueFromRpmCurve = PetrolTorque(3.8f, 6.0f);
    d.engine.MaxRPM = 6400;
    d.engine.CutOffRPM = 6200;
    d.engine.TargetCutOffRPM = 5900;
    d.engine.RPMToNextGear = 5800;
    d.engine.EnableBoost = true;
    d.gearbox = Gears({3.5f, 2.1f, 1.45f, 1.1f, 0.88f, 0.72f}, 3.7f, 3.3f);
    d.steer = Steering(32, 0.2f, 1.0f, 0.7f);
    return d;
}

VehicleDescription Van() {
    VehicleDescription d;
    d.id = "van";
    d.displayName = "Van";
    d.paint = {0.95f, 0.95f, 0.92f};
    d.hullSize = {1.95f, 0.8f, 5.1f};
    d.hullBottom = 0.0f;
    d.cabinSize = {1.9f, 1.15f, 3.9f};
    d.cabinZ = -0.5f;
    d.mass = 2100;
    d.centerOfMass = {0, 0.3f, 0.2f};
    d.drag = 0.026f;
    d.suspensionDistance = 0.24f;
    d.spring = 46000;
    d.damper = 4800;
    d.front = Axle(1.65f, 1.68f, 0.34f, 0.22f, 22, false, 1, 2700, false, 1.0f);
    d.rear = Axle(-1.6f, 1.68f, 0.34f, 0.22f, 22, true, 0, 1200, true, 0.8f);
    d.engine.MaxMotorTorque = 360;
    d.engine.MotorTorqueFromRpmCurve = DieselTorque(1.8f, 4.4f);
    // Matches the last key of the torque curve, 4.4 + 0.4 thousand rpm; move both together.
    d.engine.MaxRPM = 4800;
    d.engine.CutOffRPM = 4600;
    d.engine.TargetCutOffRPM = 4300;
    d.engine.RPMToNextGear = 4100;
    d.engine.RPMToPrevGearDiff = 400;
    d.engine.EnableBoost = true;
    d.gearbox = Gears({3.7f, 2.2f, 1.45f, 1.0f, 0.78f}, 3.5f, 3.6f);
    d.steer = Steering(33, 0.22f, 1.0f, 1.0f);
    return d;
}

VehicleDescription Truck() {
    VehicleDescription d;
    d.id = "truck";
    d.displayName = "Truck";
    d.paint = {0.95f, 0.75f, 0.1f};
    d.hullSize = {2.2f, 1.0f, 6.2f};
    d.hullBottom = 0.15f;
    d.cabinSize = {2.1f, 1.2f, 2.0f};
    // The cabin spans 0.9 to 2.9 m ahead of the origin, leaving the hull behind it open. The side
    // mirrors are placed from the same numbers, at 2.8 m.
    d.cabinZ = 1.9f;
    d.mass = 3500;
    d.centerOfMass = {0, 0.35f, 0.4f};
    d.drag = 0.03f;
    d.angularDrag = 0.2f;
    d.suspensionDistance = 0.3f;
    d.spring = 80000;
    d.damper = 8500;
    d.front = Axle(2.1f, 1.85f, 0.46f, 0.3f, 45, false, 1, 6000, false, 1.6f);
    d.rear = Axle(-1.9f, 1.85f, 0.46f, 0.36f, 45, true, 0, 2700, true, 1.4f);
    d.engine.MaxMotorTorque = 680;
    d.engine.MotorTorqueFromRpmCurve = DieselTorque(1.4f, 3.4f);
    d.engine.MinRPM = 600;
    d.engine.MaxRPM = 3800;
    d.engine.CutOffRPM = 3600;
    d.engine.TargetCutOffRPM = 3350;
    d.engine.RPMToNextGear = 3200;
    d.engine.RPMToPrevGearDiff = 350;
    d.engine.EnableBoost = true;
    d.gearbox = Gears({3.3f, 2.15f, 1.45f, 1.05f, 0.8f, 0.66f}, 3.5f, 3.6f);
    // Must follow the Gears call, which replaces the whole config and would reset this to its
    // default.
    d.gearbox.ChangeUpGearTime = 0.45f;
    d.steer = Steering(30, 0.25f, 1.0f, 1.0f);
    return d;
}

}  // namespace

// Built on the first call and kept until the program ends, so the reference and pointers to
// entries stay valid.
const std::vector<VehicleDescription>& VehicleCatalog() {
    static const std::vector<VehicleDescription> all{Hatch(), Saloon(), Estate(), Suv(), Van(), Truck()};
    return all;
}

// Compares the bare id exactly, case included: "hatch" is found, "Hatch" and "Vehicle_hatch" are
// not.
const VehicleDescription* FindVehicleDescription(std::string_view id) {
    // Iterates by reference because the address of the entry is returned; a copy would leave the
    // pointer dangling.
    for (const VehicleDescription& d : VehicleCatalog())
        if (d.id == id) return &d;
    return nullptr;
}

}  // namespace Content
