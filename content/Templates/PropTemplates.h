#pragma once

namespace Content {

// Template key of the barrel that barrel drops let fall: a body lying along its local X, rolling
// along its local Z.
inline constexpr const char* BarrelTemplateKey = "Prop_Barrel";

// Registers the templates of the track's props.
void RegisterPropTemplates();

}  // namespace Content
