/*
 * Turns layered noise into a shake vector and loads those layers from JSON. Position and
 * orientation share one evaluation path and differ in the salt, which picks the noise rows they
 * read. Nothing is kept between evaluations, so the caller owns the time and the offsets. Loading
 * builds each channel aside and swaps it in once all of it has been read.
 */
#include "engine/CameraRig/NoiseProfile.h"

#include <cmath>
#include <string>

#include "engine/Core/Log.h"
#include "engine/Core/Mathf.h"

namespace Engine {

namespace {

// Each layer of each axis reads its own row of the 2D noise, so axes and layers never move together.
float Row(int salt, int axis, std::size_t layer) { return 0.37f + 17.1f * salt + 5.3f * axis + 2.9f * static_cast<float>(layer); }

float Axis(const std::vector<NoiseProfile::Layer>& layers, float time, float offset, int salt, int axis) {
    float sum = 0.0f;
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const NoiseProfile::Layer& l = layers[i];
        // Time moves along the first noise coordinate while the row stays fixed. Orientation y,
        // layer 1, reads row 0.37 + 17.1 + 5.3 + 2.9 = 25.67.
        const float noise = Mathf::PerlinNoise(time * l.frequency + offset, Row(salt, axis, i));  // about 0..1
        // Recentres the sample about zero: noise 0.75 with amplitude 0.1 adds 0.05, noise 0.25
        // takes 0.05 away.
        sum += l.amplitude * (noise * 2.0f - 1.0f);
    }
    return sum;
}

// Writes to out only when every entry has been read. A frequency or amplitude left out stays 0,
// and an empty array gives an axis without layers.
bool ReadLayers(const nlohmann::json& axis, std::vector<NoiseProfile::Layer>& out) {
    if (!axis.is_array()) return false;
    std::vector<NoiseProfile::Layer> layers;
    for (const auto& entry : axis) {
        if (!entry.is_object()) return false;
        NoiseProfile::Layer layer;
        for (const auto& [name, field] : {std::pair{"frequency", &layer.frequency}, std::pair{"amplitude", &layer.amplitude}}) {
            auto it = entry.find(name);
            if (it == entry.end()) continue;
            if (!it->is_number() || !std::isfinite(it->get<double>())) return false;
            *field = it->get<float>();
        }
        layers.push_back(layer);
    }
    out = std::move(layers);
    return true;
}

}  // namespace

Vector3 NoiseProfile::Evaluate(const Channel& channel, float time, const Vector3& offsets, int salt) {
    return {Axis(channel.x, time, offsets.x, salt, 0), Axis(channel.y, time, offsets.y, salt, 1),
            Axis(channel.z, time, offsets.z, salt, 2)};
}

Vector3 NoiseProfile::EvaluatePosition(float time, const Vector3& offsets) const { return Evaluate(position, time, offsets, 0); }

Vector3 NoiseProfile::EvaluateOrientation(float time, const Vector3& offsets) const {
    return Evaluate(orientation, time, offsets, 1);
}

void NoiseProfile::ReadChannel(const nlohmann::json& data, const char* member, Channel& channel) {
    auto it = data.find(member);
    // An absent member leaves the channel as it is, without an error line.
    if (it == data.end()) return;
    Channel read;
    bool ok = it->is_object();
    if (ok) {
        for (const auto& [name, axis] : {std::pair{"x", &read.x}, std::pair{"y", &read.y}, std::pair{"z", &read.z}}) {
            auto a = it->find(name);
            if (a != it->end() && !ReadLayers(*a, *axis)) ok = false;
        }
    }
    if (!ok) {
        Log::Error("Data asset \"" + GetName() + "\", member \"" + member +
                   "\": expected axes x, y, z of layers with a frequency and an amplitude; keeps its default");
        return;
    }
    // Replaces the whole channel, so an axis missing from the member ends up empty rather than
    // keeping earlier layers.
    channel = std::move(read);
}

void NoiseProfile::LoadEditorValues(const nlohmann::json& data) {
    if (!data.is_object()) return;
    ReadChannel(data, "position", position);
    ReadChannel(data, "orientation", orientation);
}

}  // namespace Engine
