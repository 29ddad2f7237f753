#pragma once

namespace Content {

// Template key of the ground table that scenes without one get (named in the "Settings" asset).
inline constexpr const char* GroundDetectionTemplateKey = "GroundDetection";

// Registers the ground table template: one config per ground type, asphalt the default.
void RegisterGroundDetectionTemplate();

}  // namespace Content
