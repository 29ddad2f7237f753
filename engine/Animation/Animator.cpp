/*
 * Finds states by name in a public list and keeps the current one as an index, while flags sit in
 * a map keyed by the hash of their name.
 */
#include "engine/Animation/Animator.h"

#include <cstdint>

#include "engine/Core/Log.h"
#include "engine/Objects/SceneObject.h"

namespace Engine {

void Animator::Play(std::string_view stateName) {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i] != stateName) continue;
        // Index starts at -1, so playing the first state on a fresh animator counts as a change;
        // replaying the current state does not.
        if (static_cast<int>(i) != _current) {
            _current = static_cast<int>(i);
            ++_stateChanges;
        }
        return;
    }
    const std::string owner = GetSceneObject() ? GetSceneObject()->GetName() : std::string("?");
    Log::Warning("Animator on " + owner + " has no state \"" + std::string(stateName) + "\"");
}

const std::string& Animator::CurrentStateName() const {
    static const std::string none;
    if (states.empty()) return none;
    // The list can shrink after Play, so an index out of range reads as the first state, like -1.
    const int index = _current >= 0 && _current < static_cast<int>(states.size()) ? _current : 0;
    return states[static_cast<std::size_t>(index)];
}

bool Animator::HasState(std::string_view stateName) const {
    for (const std::string& s : states)
        if (s == stateName) return true;
    return false;
}

bool Animator::GetBool(int id) const {
    auto it = _bools.find(id);
    return it != _bools.end() && it->second;
}

int Animator::StringToHash(std::string_view name) {
    std::uint32_t h = 2166136261u;
    // Unsigned bytes keep non-ASCII characters from sign-extending into the hash.
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

}  // namespace Engine
