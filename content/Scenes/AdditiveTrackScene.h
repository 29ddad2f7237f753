#pragma once

#include <string>

namespace Content {

// The additive track scene of the race `raceId`, whose base track scene is `baseSceneName`: the
// road of the race's course (content/data/Tracks/<raceId>.json) through that place, and every
// point along it under "AdditiveTrackManager": the start point at the origin facing +Z, the
// checkpoints in track order, the objective and finish points, the finish camera and its point,
// boosters, jump areas, nitro pickups, stuck traps, out-of-bounds and camera-unfollow zones, the
// intro cinematic's shots, the computer drivers' route and room for the props that come later.
// A layout that cannot be read, or a base that is no place, leaves the scene empty (the reason
// is logged).
void BuildAdditiveTrackScene(const std::string& raceId, const std::string& baseSceneName);

}  // namespace Content
