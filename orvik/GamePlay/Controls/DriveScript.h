#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Orvik {

// A driver's wishes over time, read from a small JSON text so that tests and the runner can drive a
// car the same way every run:
//
//   {"duration": 20,
//    "throttle": [[0, 1], [12, 1], [12.2, 0]],    time in s, value 0..1, straight lines between keys
//    "brake":    [[12.2, 0], [12.4, 1]],           0..1
//    "steer":    [[4, 0], [4.5, -0.3], [5, 0]],    -1..1, negative to the left
//    "handBrake": [[15, true]],                    held from each key's time on, until the next key
//    "nitro":     [[2, true], [2.1, false]]}
//
// Every member is optional. Before a channel's first key it holds the first key's value (false for
// the switches); after its last key it keeps the last one. Key times are seconds from the start of
// the drive, finite, >= 0 and rising.
class DriveScript {
public:
    using Keys = std::vector<std::pair<float, float>>;  // (seconds, value)

    // The script, or nothing with one line in `error` saying what is wrong and where.
    static std::optional<DriveScript> Parse(std::string_view json, std::string& error);
    static std::optional<DriveScript> Load(const std::filesystem::path& file, std::string& error);

    float Throttle(float seconds) const { return Linear(_throttle, seconds); }  // 0..1
    float Brake(float seconds) const { return Linear(_brake, seconds); }        // 0..1
    float Steer(float seconds) const { return Linear(_steer, seconds); }        // -1..1, < 0 left
    bool HandBrake(float seconds) const { return Held(_handBrake, seconds); }
    bool Nitro(float seconds) const { return Held(_nitro, seconds); }
    // Seconds the script is meant to run, at most a day (0 when it does not say).
    float Duration() const { return _duration; }

private:
    static float Linear(const Keys& keys, float seconds);
    static bool Held(const Keys& keys, float seconds);

    Keys _throttle, _brake, _steer, _handBrake, _nitro;
    float _duration = 0.0f;  // s
};

}  // namespace Orvik
