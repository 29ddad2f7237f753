/*
 * Builds input assets from short JSON texts and records the callbacks of their actions as readable
 * lines. Action and Binding each return one JSON object; callers join these with commas, add the
 * square brackets and pass both arrays to Asset. A Recorder is then attached to an action found in
 * that asset, which the caller owns.
 */
#pragma once

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Input/InputAction.h"
#include "engine/Input/InputActionAsset.h"

namespace InputTest {

// A one-map asset "Test" whose map "M" has the given actions and bindings (JSON array texts).
inline std::unique_ptr<Engine::InputActionAsset> Asset(const std::string& actions, const std::string& bindings) {
    // The pieces are pasted in without escaping, so a quote or backslash in a name or path would
    // break the JSON.
    const std::string text = R"({"name": "Test", "maps": [{"name": "M", "id": "m1", "actions": )" + actions +
                             R"(, "bindings": )" + bindings + R"(}], "controlSchemes": []})";
    return Engine::InputActionAsset::FromJson(text, "Test");
}

inline std::string Action(const std::string& name, const std::string& type, const std::string& expected, bool initialStateCheck) {
    return R"({"name": ")" + name + R"(", "type": ")" + type + R"(", "id": ")" + name + R"(-id", "expectedControlType": ")" +
           expected + R"(", "processors": "", "interactions": "", "initialStateCheck": )" +
           (initialStateCheck ? "true" : "false") + "}";
}

// A composite is one binding with composite set, followed by its parts with part set. The parts
// hold no reference to it, so their order in the array matters, and name tells each part's role,
// such as "negative".
inline std::string Binding(const std::string& action, const std::string& path, const std::string& name = "",
                           bool composite = false, bool part = false) {
    return R"({"name": ")" + name + R"(", "id": "", "path": ")" + path + R"(", "interactions": "", "processors": "", "groups": "", "action": ")" +
           action + R"(", "isComposite": )" + (composite ? "true" : "false") + R"(, "isPartOfComposite": )" +
           (part ? "true" : "false") + "}";
}

// Records every callback of an action as "started 0.5", "performed 1", "cancelled 0" (the x value).
class Recorder {
public:
    explicit Recorder(Engine::InputAction* action) {
        // The lambda holds this, so a recorder must stay at one address while callbacks can reach
        // it.
        auto record = [this](const Engine::InputActionCallbackContext& c) {
            const char* phase = c.started() ? "started" : c.performed() ? "performed" : "cancelled";
            std::ostringstream line;
            // Default stream formatting keeps six significant digits, so 0.3f is written as "0.3".
            line << phase << ' ' << c.value.x;
            // Values with more than one dimension also show y, as in "performed 5,2".
            if (c.value.dims > 1) line << ',' << c.value.y;
            _lines.push_back(line.str());
        };
        action->started += record;
        action->performed += record;
        action->cancelled += record;
    }
    // Lines since the previous call.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(_lines);
        return out;
    }

private:
    std::vector<std::string> _lines;
};

}  // namespace InputTest
