#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Input/InputAction.h"
#include "engine/Input/InputBinding.h"

namespace Engine {

class InputActionAsset;

// A named group of actions with their bindings, enabled and disabled together.
class InputActionMap {
public:
    InputActionMap(std::string name, std::string id, InputActionAsset* asset, std::shared_ptr<bool> assetAlive);

    const std::string& Name() const { return _name; }
    const std::string& Id() const { return _id; }
    InputActionAsset* Asset() const { return _asset; }

    const std::vector<std::unique_ptr<InputAction>>& Actions() const { return _actions; }
    // By name (without case) or id; nullptr, or std::out_of_range when asked to throw.
    InputAction* FindAction(std::string_view nameOrId, bool throwIfNotFound = false) const;
    const std::vector<InputBinding>& Bindings() const { return _bindings; }

    void Enable();
    void Disable();
    bool IsEnabled() const;  // any of its actions enabled

    // Building (the asset reader).
    InputAction* AddAction(InputAction::Settings settings);
    int AddBinding(InputBinding binding);  // its index

    void Update(double time);

private:
    std::string _name;
    std::string _id;
    InputActionAsset* _asset;
    std::shared_ptr<bool> _assetAlive;
    std::vector<std::unique_ptr<InputAction>> _actions;
    std::vector<InputBinding> _bindings;
};

}  // namespace Engine
