#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Input/InputActionMap.h"

namespace Engine {

// A set of action maps built from the JSON description of an action asset:
//   {"name": ..., "maps": [{"name", "id", "actions": [{"name", "type", "id", "expectedControlType",
//    "processors", "interactions", "initialStateCheck"}], "bindings": [{"name", "id", "path",
//    "interactions", "processors", "groups", "action", "isComposite", "isPartOfComposite"}]}],
//    "controlSchemes": []}
// A binding that cannot be used (unknown control path or composite, missing fields) is refused with
// one error line naming it; everything else of the asset works. While it exists the asset's enabled
// actions update at every input update.
class InputActionAsset {
public:
    // Never null: a description that cannot be read gives an asset without maps (and an error line).
    static std::unique_ptr<InputActionAsset> FromJson(std::string_view text, std::string_view sourceName);
    static std::unique_ptr<InputActionAsset> LoadFromFile(const std::filesystem::path& file);

    explicit InputActionAsset(std::string name);
    ~InputActionAsset();
    InputActionAsset(const InputActionAsset&) = delete;
    InputActionAsset& operator=(const InputActionAsset&) = delete;

    const std::string& Name() const { return _name; }
    const std::vector<std::unique_ptr<InputActionMap>>& Maps() const { return _maps; }
    InputActionMap* FindActionMap(std::string_view nameOrId, bool throwIfNotFound = false) const;
    // "Map/Action", or an action name or id searched in every map.
    InputAction* FindAction(std::string_view nameOrId, bool throwIfNotFound = false) const;
    std::vector<InputAction*> Actions() const;
    bool Contains(const InputAction* action) const;
    std::vector<InputBinding> Bindings() const;  // every map's, in order
    // Index in its map's bindings of the first binding that matches the mask, and its action; -1
    // and nullptr when none does.
    int FindBinding(const InputBinding& mask, InputAction*& action) const;
    const std::vector<std::string>& ControlSchemes() const { return _controlSchemes; }

    // Only bindings that match the mask take part while one is set.
    const std::optional<InputBinding>& BindingMask() const { return _bindingMask; }
    void SetBindingMask(std::optional<InputBinding> mask);
    // Only controls of these devices ("Keyboard", "Mouse", "Gamepad", "Gamepad1", "Touchscreen",
    // ...) take part while a list is set.
    const std::optional<std::vector<std::string>>& Devices() const { return _devices; }
    void SetDevices(std::optional<std::vector<std::string>> devices);

    void Enable();
    void Disable();
    bool IsEnabled() const;

    // Building (the reader) and the input update.
    InputActionMap* AddMap(std::string name, std::string id);
    void AddControlScheme(std::string name) { _controlSchemes.push_back(std::move(name)); }
    void Update();

private:
    void ApplyFilters();

    std::string _name;
    std::shared_ptr<bool> _alive;
    std::vector<std::unique_ptr<InputActionMap>> _maps;
    std::vector<std::string> _controlSchemes;
    std::optional<InputBinding> _bindingMask;
    std::optional<std::vector<std::string>> _devices;
};

}  // namespace Engine
