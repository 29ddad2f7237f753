#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Objects/Component.h"

namespace Engine {

// The animation state of an object as game code sets it: one current state out of those a designer
// named, and named flags. It plays no clips; what a state means is read by whoever watches it (a
// state-driven camera picks its camera by it).
class Animator : public Component {
public:
    // Designer-set: the states by name; the first is where the animator starts.
    std::vector<std::string> states;

    // Makes `stateName` current. A name the animator does not have is refused with a warning.
    void Play(std::string_view stateName);
    // Empty while the animator has no states.
    const std::string& CurrentStateName() const;
    int CurrentStateHash() const { return StringToHash(CurrentStateName()); }
    bool HasState(std::string_view stateName) const;
    // Moves on with every change of state, so a watcher can tell a change from its last look.
    long StateChanges() const { return _stateChanges; }

    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    void SetBool(int id, bool value) { _bools[id] = value; }
    // False for a flag never set.
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    bool GetBool(int id) const;

    // The id of a state or parameter name (FNV-1a of its bytes), stable across runs.
    static int StringToHash(std::string_view name);

private:
    // Run time.
    int _current = -1;  // index into states; -1: the first state (or none)
    long _stateChanges = 0;
    std::unordered_map<int, bool> _bools;
};

}  // namespace Engine
