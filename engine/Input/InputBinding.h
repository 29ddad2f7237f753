#pragma once

#include <string>

namespace Engine {

// One binding of an action map as described in the asset's JSON: a control path, or a composite
// ("1DAxis", "OneModifier", "TwoModifiers") followed by its parts.
struct InputBinding {
    std::string name;          // composite's name, or a part's name ("negative", "modifier", ...)
    std::string id;
    std::string path;          // control path, or the composite's type
    std::string action;        // name of the action it drives
    std::string groups;        // control schemes it belongs to (';' separated)
    std::string interactions;
    std::string processors;
    bool isComposite = false;
    bool isPartOfComposite = false;
};

// Whether a binding mask matches a binding: every non-empty field of the mask equals the
// binding's (paths, names and actions compare without case).
bool BindingMatches(const InputBinding& mask, const InputBinding& binding);

}  // namespace Engine
