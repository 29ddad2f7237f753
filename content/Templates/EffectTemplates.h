#pragma once

namespace Content {

// Template keys of the one-off effects that vehicles show.
inline constexpr const char* ExplosionEffectKey = "Effect_Explosion";
inline constexpr const char* WaterSplashEffectKey = "Effect_WaterSplash";

// Registers the effect templates: bursts of particles that play once.
void RegisterEffectTemplates();

}  // namespace Content
