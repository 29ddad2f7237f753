#pragma once

namespace Content {

// Registers the course layouts' data-asset class and the race tracks as addressable scenes: the base scenes "Canyon", "Forest", "Bridge"
// and "Cliff", and for every race of the races database its additive scene under the name the
// race gives it, built from the race's course layout in the place of its base scene.
void RegisterTrackScenes();

}  // namespace Content
