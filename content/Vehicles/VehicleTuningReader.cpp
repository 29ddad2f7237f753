/*
 * Turns a vehicle's JSON tuning text into a VehicleDescription, or into a single line of error.
 * Load reads the file and hands its text to Parse, which wraps the document in a Fields and passes
 * one nested Fields to each Read function. All of them write to one shared error string: the first
 * problem fills it, and from then on reads give defaults and End stays silent. Parse therefore
 * looks at the string once, at the end. Which problem counts as first follows the order of the
 * reads here, not the order of members in the file.
 */
#include "content/Vehicles/VehicleTuningReader.h"

#include <cfloat>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace Content {

namespace {

using nlohmann::json;
using Config = Orvik::CarController;

// What a number may be, and how the error says it.
struct Rule {
    // Both bounds are allowed values unless minExclusive is set, which shuts out min alone. With
    // kSteerAngle, 0 is refused and 90 is accepted.
    float min, max;
    bool minExclusive;
    const char* text;  // "number > 0": what one value must be
};
// Turns away nothing that ToFloat has not already refused for being too large for a float.
constexpr Rule kAny{-FLT_MAX, FLT_MAX, false, "number"};
constexpr Rule kPositive{0, FLT_MAX, true, "number > 0"};
constexpr Rule kNonNegative{0, FLT_MAX, false, "number >= 0"};
constexpr Rule kShare{0, 1, false, "number in [0, 1]"};
constexpr Rule kSignedShare{-1, 1, false, "number in [-1, 1]"};
constexpr Rule kSteerAngle{0, 90, true, "number in (0, 90]"};
constexpr Rule kHalfTurn{0, 180, false, "number in [0, 180]"};

// "numbers > 0" from "number > 0".
std::string Plural(const Rule& rule) {
    const std::string text = rule.text;
    const size_t space = text.find(' ');
    // A rule text without a space is the bare word, so "number" becomes "numbers"; otherwise the
    // "s" goes in before the first space.
    return space == std::string::npos ? text + "s" : text.substr(0, space) + "s" + text.substr(space);
}

// The members of one JSON object, read by name. The first problem is kept in the error and every
// later read answers a harmless default, so a reader can go on without checking after each member.
class Fields {
public:
    // Keeps the pointers without owning them, so the JSON document and the error string must
    // outlive this object. A null object is allowed: every read then answers its default and
    // reports nothing.
    Fields(const json* object, std::string path, std::string* error)
        : _object(object), _path(std::move(path)), _error(error) {}

    bool Failed() const { return !_error->empty(); }

    float Number(const char* name, const Rule& rule = kAny) {
        const json* v = Find(name);
        if (!v) return 0.0f;
        float f = 0.0f;
        // ToFloat writes f only on success, so a refused value is returned as 0.
        if (!ToFloat(*v, rule, f)) Fail(name, std::string("must be a ") + rule.text);
        return f;
    }

    std::string Text(const char* name) {
        const json* v = Find(name);
        if (!v) return {};
        // An empty text is refused like a value of another type, so a member cannot be left blank.
        if (!v->is_string() || v->get<std::string>().empty()) Fail(name, "must be a text");
        return v->is_string() ? v->get<std::string>() : std::string();
    }

    bool Switch(const char* name) {
        const json* v = Find(name);
        if (!v) return false;
        if (!v->is_boolean()) Fail(name, "must be true or false");
        return v->is_boolean() && v->get<bool>();
    }

    // Reads a list of exactly `count` numbers, or of any length from one up when `count` is 0. A
    // missing member gives an empty list even when `count` is 3, which is why Vector and Colour
    // check the size before indexing.
    std::vector<float> Numbers(const char* name, size_t count, const Rule& rule) {
        const json* v = Find(name);
        std::vector<float> out;
        if (!v) return out;
        const bool sized = v->is_array() && (count == 0 ? !v->empty() : v->size() == count);
        if (sized) {
            for (const json& e : *v) {
                float f = 0.0f;
                // Stopping early leaves `out` shorter than the JSON list, and the size comparison
                // below turns that into the error. For [1, "a", 3] it holds one entry against
                // three.
                if (!ToFloat(e, rule, f)) break;
                out.push_back(f);
            }
        }
        if (!sized || out.size() != v->size()) {
            const std::string many = count == 0 ? "a non-empty list of " : "a list of " + std::to_string(count) + " ";
            Fail(name, "must be " + many + Plural(rule));
            // Drops the entries read so far, so that a caller never sees half a list: three zeros
            // for a count of 3, an empty list for a count of 0.
            out.assign(count, 0.0f);
        }
        return out;
    }

    Engine::Vector3 Vector(const char* name, const Rule& rule = kAny) {
        const std::vector<float> v = Numbers(name, 3, rule);
        return v.size() == 3 ? Engine::Vector3{v[0], v[1], v[2]} : Engine::Vector3{};
    }

    Engine::Color Colour(const char* name) {
        const std::vector<float> v = Numbers(name, 3, kShare);
        return v.size() == 3 ? Engine::Color{v[0], v[1], v[2]} : Engine::Color{};
    }

    // Keys [time, value] with rising times; flat tangents, as the designer's curves have.
    Engine::AnimationCurve Curve(const char* name) {
        const json* v = Find(name);
        if (!v) return {};
        std::vector<Engine::Keyframe> keys;
        bool good = v->is_array() && !v->empty();
        for (size_t i = 0; good && i < v->size(); ++i) {
            const json& key = (*v)[i];
            float t = 0.0f, value = 0.0f;
            // The && chain checks the shape before key[0] and key[1] are touched. Times are
            // compared as floats and must strictly rise, so [[0, 1], [3, 0.5]] passes and [[3, 1],
            // [3, 0.5]] fails.
            good = key.is_array() && key.size() == 2 && ToFloat(key[0], kAny, t) && ToFloat(key[1], kAny, value) &&
                   (keys.empty() || t > keys.back().time);
            if (good) keys.emplace_back(t, value);
        }
        if (!good) {
            Fail(name, "must be a non-empty list of [time, value] keys with rising times");
            return {};
        }
        return Engine::AnimationCurve(std::move(keys));
    }

    // The nested reader shares this one's error string and extends its path, so a problem inside
    // "engine" is reported as "engine.MaxRPM_rpm". A missing or wrongly typed member still gives a
    // usable reader, over a null object, and callers need no check.
    Fields Object(const char* name) {
        const json* v = Find(name);
        if (v && !v->is_object()) {
            Fail(name, "must be an object");
            v = nullptr;
        }
        return Fields(v, Where(name), _error);
    }

    // Called once every member has been read: a member nobody read is a misspelling or left over.
    void End() const {
        // After a failure Find no longer records names, so members that are perfectly valid would
        // look unknown here.
        if (Failed() || !_object) return;
        for (const auto& [name, value] : _object->items()) {
            // Names are recorded per Fields object, so End has to be called on the same copy that
            // did the reading, as the Read functions do with their by-value parameter.
            if (_read.count(name)) continue;
            *_error = "\"" + _path + "\" has an unknown member \"" + name + "\"";
            return;
        }
    }

    // Keeps the first message; later calls change nothing.
    void Fail(const char* name, const std::string& what) const {
        if (!Failed()) *_error = "\"" + Where(name) + "\" " + what;
    }

private:
    static bool ToFloat(const json& v, const Rule& rule, float& out) {
        if (!v.is_number()) return false;
        const double d = v.get<double>();
        // A value a float cannot hold would turn into infinity on the way to the physics.
        if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) return false;
        // The range is checked after the conversion, on the value the car will really get. For
        // example, 1e-60 is above zero as a double but becomes 0 as a float, so kPositive refuses
        // it.
        const float f = static_cast<float>(d);
        if (f < rule.min || f > rule.max || (rule.minExclusive && f == rule.min)) return false;
        out = f;
        return true;
    }

    // Every read goes through here, which is what makes reading stop after the first failure. The
    // name is recorded whether or not its value later proves acceptable.
    const json* Find(const char* name) {
        if (Failed() || !_object) return nullptr;
        _read.insert(name);
        auto it = _object->find(name);
        if (it == _object->end()) {
            Fail(name, "is missing");
            return nullptr;
        }
        return &*it;
    }

    std::string Where(const char* name) const { return _path.empty() ? name : _path + "." + name; }

    const json* _object;
    std::string _path;
    std::string* _error;
    std::set<std::string> _read;
};

Engine::WheelFrictionCurve ReadFriction(Fields f, const char* slipUnit) {
    Engine::WheelFrictionCurve c;
    // The unit is part of the member's name: "ratio" looks for extremumSlip_ratio, "rad" for
    // extremumSlip_rad.
    const std::string extremum = std::string("extremumSlip_") + slipUnit, asymptote = std::string("asymptoteSlip_") + slipUnit;
    c.extremumSlip = f.Number(extremum.c_str(), kPositive);
    c.extremumValue = f.Number("extremumValue_perLoad", kPositive);
    c.asymptoteSlip = f.Number(asymptote.c_str(), kPositive);
    c.asymptoteValue = f.Number("asymptoteValue_perLoad", kNonNegative);
    c.stiffness = f.Number("stiffness_share", kNonNegative);
    // Equal slips are refused too: an extremum of 0.2 needs an asymptote above 0.2.
    if (!f.Failed() && !(c.asymptoteSlip > c.extremumSlip))
        f.Fail(asymptote.c_str(), "must be greater than " + extremum);
    f.End();
    return c;
}

AxleDescription ReadAxle(Fields f) {
    AxleDescription a;
    // Read with kAny, so a negative position is accepted.
    a.z = f.Number("z_m");
    a.track = f.Number("track_m", kPositive);
    a.radius = f.Number("radius_m", kPositive);
    a.width = f.Number("width_m", kPositive);
    a.wheelMass = f.Number("wheelMass_kg", kPositive);
    a.drive = f.Switch("drive");
    a.steerPercent = f.Number("steerPercent_share", kSignedShare);
    a.maxBrakeTorque = f.Number("maxBrakeTorque_Nm", kNonNegative);
    a.handBrake = f.Switch("handBrake");
    a.antiRollBar = f.Number("antiRollBar_mps2", kNonNegative);
    a.solidAxle = f.Switch("solidAxle");
    f.End();
    return a;
}

AerodynamicsDescription ReadAerodynamics(Fields f) {
    AerodynamicsDescription a;
    a.position = f.Vector("position_m");
    // The two forces take any sign; only the speed has to be above zero.
    a.maxForwardForce = f.Number("MaxForvardForce_N");
    a.maxUpForce = f.Number("MaxUpForce_N");
    a.maxSpeed = f.Number("MaxSpeed_mps", kPositive);
    f.End();
    return a;
}

void ReadBody(Fields f, VehicleDescription& d) {
    d.hullSize = f.Vector("hullSize_m", kPositive);
    d.hullBottom = f.Number("hullBottom_m");
    d.cabinSize = f.Vector("cabinSize_m", kPositive);
    d.cabinZ = f.Number("cabinZ_m");
    d.mass = f.Number("mass_kg", kPositive);
    d.centerOfMass = f.Vector("centerOfMass_m");
    d.drag = f.Number("drag_perS", kNonNegative);
    d.angularDrag = f.Number("angularDrag_perS", kNonNegative);
    f.End();
}

void ReadWheels(Fields f, VehicleDescription& d) {
    d.suspensionDistance = f.Number("suspensionDistance_m", kNonNegative);
    d.spring = f.Number("spring_NPerM", kPositive);
    d.damper = f.Number("damper_NsPerM", kNonNegative);
    d.suspensionTarget = f.Number("suspensionTarget_share", kShare);
    d.forwardFriction = ReadFriction(f.Object("forwardFriction"), "ratio");
    d.sidewaysFriction = ReadFriction(f.Object("sidewaysFriction"), "rad");
    d.brakeSpeed = f.Number("brakeSpeed_perS", kPositive);
    f.End();
}

Config::EngineConfig ReadEngine(Fields f) {
    Config::EngineConfig e;
    e.MaxMotorTorque = f.Number("MaxMotorTorque_Nm", kPositive);
    e.MotorTorqueFromRpmCurve = f.Curve("MotorTorqueFromRpmCurve_krpm_share");
    e.MaxRPM = f.Number("MaxRPM_rpm", kPositive);
    e.MinRPM = f.Number("MinRPM_rpm", kPositive);
    // Neither rule can express a relation between two members, so it is checked once both are
    // read. 900 against 900 fails.
    if (!f.Failed() && !(e.MaxRPM > e.MinRPM)) f.Fail("MaxRPM_rpm", "must be greater than MinRPM_rpm");
    e.RPMEngineToRPMWheelsFast = f.Number("RPMEngineToRPMWheelsFast_perS", kPositive);
    e.RPMEngineToRPMWheelsSlow = f.Number("RPMEngineToRPMWheelsSlow_perS", kPositive);
    e.SpeedLimit = f.Number("SpeedLimit_mps", kNonNegative);
    e.CutOffRPM = f.Number("CutOffRPM_rpm", kPositive);
    e.TargetCutOffRPM = f.Number("TargetCutOffRPM_rpm", kPositive);
    e.CutOffTime = f.Number("CutOffTime_s", kNonNegative);
    // The switch does not excuse the numbers that belong to it: the turbo members must be present
    // and in range even when it is false. The same goes for the boost members, ReversGearRatio and
    // the steer limit curve.
    e.EnableTurbo = f.Switch("EnableTurbo");
    e.TurboIncreaseSpeed = f.Number("TurboIncreaseSpeed_perS", kNonNegative);
    e.TurboDecreaseSpeed = f.Number("TurboDecreaseSpeed_perS", kNonNegative);
    e.TurboAdditionalTorque = f.Number("TurboAdditionalTorque_share", kNonNegative);
    e.EnableBoost = f.Switch("EnableBoost");
    e.BoostAmount = f.Number("BoostAmount_s", kNonNegative);
    e.BoostAdditionalPower = f.Number("BoostAdditionalPower_share", kNonNegative);
    e.BoosterAreaAmount = f.Number("BoosterAreaAmount_s", kNonNegative);
    e.BoosterAreaAdditionalPower = f.Number("BoosterAreaAdditionalPower_share", kNonNegative);
    e.ProbabilityBackfire = f.Number("ProbabilityBackfire_share", kShare);
    e.RPMToNextGear = f.Number("RPMToNextGear_rpm", kPositive);
    e.RPMToPrevGearDiff = f.Number("RPMToPrevGearDiff_rpm", kNonNegative);
    f.End();
    return e;
}

Config::GearboxConfig ReadGearbox(Fields f) {
    Config::GearboxConfig g;
    g.ChangeUpGearTime = f.Number("ChangeUpGearTime_s", kNonNegative);
    g.ChangeDownGearTime = f.Number("ChangeDownGearTime_s", kNonNegative);
    g.AutomaticGearBox = f.Switch("AutomaticGearBox");
    // A count of 0 leaves the number of gears to the file, with at least one required.
    g.GearsRatio = f.Numbers("GearsRatio_ratio", 0, kPositive);
    g.MainRatio = f.Number("MainRatio_ratio", kPositive);
    g.HasRGear = f.Switch("HasRGear");
    g.ReversGearRatio = f.Number("ReversGearRatio_ratio", kPositive);
    f.End();
    return g;
}

Config::SteerConfig ReadSteer(Fields f) {
    Config::SteerConfig s;
    s.MaxSteerAngle = f.Number("MaxSteerAngle_deg", kSteerAngle);
    s.EnableSteerLimit = f.Switch("EnableSteerLimit");
    s.SteerLimitCurve = f.Curve("SteerLimitCurve_mps_share");
    s.SteerChangeSpeedToVelocity = f.Curve("SteerChangeSpeedToVelocity_deg_degPerS");
    s.SteerChangeSpeedFromVelocity = f.Curve("SteerChangeSpeedFromVelocity_deg_degPerS");
    s.MaxVelocityAngleForHelp = f.Number("MaxVelocityAngleForHelp_deg", kHalfTurn);
    s.MinSpeedForHelp = f.Number("MinSpeedForHelp_mps", kNonNegative);
    s.HelpDriftIntensity = f.Number("HelpDriftIntensity_share", kNonNegative);
    s.HandBrakeAngularHelpCurve = f.Curve("HandBrakeAngularHelpCurve_radPerS_radPerS2");
    s.DriftResistanceCurve = f.Curve("DriftResistanceCurve_radPerS_radPerS2");
    s.MaxSpeedForMaxAngularHelp = f.Number("MaxSpeedForMaxAngularHelp_mps", kPositive);
    s.DriftLimitAngle = f.Number("DriftLimitAngle_deg", kHalfTurn);
    s.ABS = f.Number("ABS_share", kShare);
    s.TCS = f.Number("TCS_share", kShare);
    f.End();
    return s;
}

// Starts every error line, giving for example: vehicle 'van': van.tuning.json: "body.mass_kg" must
// be a number > 0.
std::string Prefix(std::string_view id, const std::string& file) { return "vehicle '" + std::string(id) + "': " + file + ": "; }

}  // namespace

std::filesystem::path VehicleTuningReader::TuningFile(const std::filesystem::path& contentRoot, std::string_view id) {
    return contentRoot / "data" / "Vehicles" / (std::string(id) + ".tuning.json");
}

std::optional<VehicleDescription> VehicleTuningReader::Load(const std::filesystem::path& contentRoot, std::string_view id,
                                                            std::string& error) {
    const std::filesystem::path path = TuningFile(contentRoot, id);
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    // An empty file gets past this check and is reported by Parse as not valid JSON.
    if (!in || in.bad()) {
        error = Prefix(id, path.string()) + "cannot be read";
        return std::nullopt;
    }
    return Parse(id, text.str(), path.string(), error);
}

std::optional<VehicleDescription> VehicleTuningReader::Parse(std::string_view id, std::string_view text, const std::string& file,
                                                             std::string& error) {
    // The false turns exceptions off, so malformed text comes back as a discarded value, tested
    // next.
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = Prefix(id, file) + (doc.is_discarded() ? "not valid JSON" : "must be a JSON object");
        return std::nullopt;
    }
    // Starts empty because Fields takes any text in it as a failure. Using the caller's `error`
    // directly would let a message left from an earlier call make every read fail.
    std::string problem;
    Fields top(&doc, "", &problem);
    VehicleDescription d;
    d.id = std::string(id);
    d.displayName = top.Text("displayName");
    d.paint = top.Colour("paint_rgb");
    // Each section is read and closed before the next begins, so an unknown member in "body" is
    // reported ahead of a missing one in "wheels".
    ReadBody(top.Object("body"), d);
    ReadWheels(top.Object("wheels"), d);
    d.front = ReadAxle(top.Object("frontAxle"));
    d.rear = ReadAxle(top.Object("rearAxle"));
    d.aerodynamics = ReadAerodynamics(top.Object("aerodynamics"));
    d.engine = ReadEngine(top.Object("engine"));
    d.gearbox = ReadGearbox(top.Object("gearbox"));
    d.steer = ReadSteer(top.Object("steer"));
    // Has to come after the last top-level read, or the sections not yet read would count as
    // unknown.
    top.End();
    if (!problem.empty()) {
        // The caller's `error` is written only on failure; on success it keeps whatever it held.
        error = Prefix(id, file) + problem;
        return std::nullopt;
    }
    return d;
}

}  // namespace Content
