#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class AudioClip;
class AudioMixerGroup;

// An interface sound as a designer sets it up: one or more clips (one picked at random each time)
// at a volume. Played once through a mixer group, heard alike everywhere, from a source that lives
// across scene loads, so a click that opens another scene still sounds to its end.
class SoundGroup {
public:
    // Designer-set.
    std::string name;
    std::vector<std::shared_ptr<AudioClip>> clips;
    float volume = 1.0f;  // linear gain, 0..1

    // Plays one clip once through `mixerGroup` (none: straight to the listener); nothing without clips.
    void Play(const std::shared_ptr<AudioMixerGroup>& mixerGroup) const;
};

}  // namespace Engine
