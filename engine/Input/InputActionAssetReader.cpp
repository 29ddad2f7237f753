// Reading an action asset from its JSON description (InputActionAsset::FromJson / LoadFromFile).
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/Core/Log.h"
#include "engine/Input/InputActionAsset.h"
#include "engine/Input/InputControls.h"

namespace Engine {

namespace {

using Json = nlohmann::json;

// A missing key and a value of another type both read as an empty string, so callers only have to
// test for empty.
std::string Text(const Json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool Flag(const Json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_boolean() && it->get<bool>();
}

// Ties a composite type to the part names it accepts. The position of a name is the index into
// ActionBinding's parts.
struct CompositeInfo {
    CompositeType type;
    std::vector<std::string> parts;  // part names by slot ("" for an unused slot)
};

// Names must match exactly, including case. OneModifier leaves slot 1 unused so that "binding"
// sits in slot 2 for both modifier composites; AddPart relies on that when it takes the dimension
// from slot 2.
bool FindComposite(const std::string& path, CompositeInfo& info) {
    if (path == "1DAxis") info = {CompositeType::Axis1D, {"negative", "positive", ""}};
    else if (path == "OneModifier") info = {CompositeType::OneModifier, {"modifier", "", "binding"}};
    else if (path == "TwoModifiers") info = {CompositeType::TwoModifiers, {"modifier1", "modifier2", "binding"}};
    else return false;
    return true;
}

// Walks the JSON from maps to actions to bindings and fills the asset as it goes. Two members
// carry state between rows: _map is the map being read, and _composite is the composite that
// following part rows attach to. The order of the binding rows therefore matters. A bad entry is
// logged and skipped, and reading goes on with the next one.
class Reader {
public:
    Reader(InputActionAsset& asset, std::string source) : _asset(asset), _source(std::move(source)) {}

    void Read(const Json& root) {
        if (!root.is_object()) return Fail("the description is not a JSON object");
        // Control schemes are optional and are read before the maps, so they are kept even when
        // the "maps" array turns out to be missing.
        if (auto it = root.find("controlSchemes"); it != root.end() && it->is_array())
            for (const Json& scheme : *it)
                if (scheme.is_object()) _asset.AddControlScheme(Text(scheme, "name"));
        auto maps = root.find("maps");
        if (maps == root.end() || !maps->is_array()) return Fail("no \"maps\" array");
        for (size_t i = 0; i < maps->size(); ++i) ReadMap((*maps)[i], i);
    }

    void Fail(const std::string& what) const { Log::Error("Input actions \"" + _source + "\": " + what); }

private:
    // Actions are read before bindings because each binding looks up its action by name in the
    // map. Messages count maps from 1.
    void ReadMap(const Json& m, size_t index) {
        const std::string name = m.is_object() ? Text(m, "name") : std::string();
        if (name.empty()) return Fail("map " + std::to_string(index + 1) + " has no name; skipped");
        _map = _asset.AddMap(name, Text(m, "id"));
        if (auto actions = m.find("actions"); actions != m.end() && actions->is_array())
            for (const Json& a : *actions) ReadAction(a);
        // Closes the composite left over from the previous map, so that a part row at the start of
        // this map cannot attach to it.
        _composite = {};
        if (auto bindings = m.find("bindings"); bindings != m.end() && bindings->is_array())
            for (size_t i = 0; i < bindings->size(); ++i) ReadBinding((*bindings)[i], i);
    }

    void ReadAction(const Json& a) {
        const std::string name = a.is_object() ? Text(a, "name") : std::string();
        if (name.empty()) return Fail("an action of map \"" + _map->Name() + "\" has no name; skipped");
        // FindAction ignores case and also looks at ids, so "jump" after "Jump" counts as a
        // repeat, and so does a name equal to an earlier action's id.
        if (_map->FindAction(name)) return Fail("map \"" + _map->Name() + "\" has action \"" + name + "\" twice; the second is skipped");
        InputAction::Settings s;
        s.name = name;
        s.id = Text(a, "id");
        s.expectedControlType = Text(a, "expectedControlType");
        s.initialStateCheck = Flag(a, "initialStateCheck");
        // A missing type reads as an empty string and ends in the unknown type branch, so an
        // action without a type is refused.
        const std::string type = Text(a, "type");
        if (type == "Value") s.type = InputActionType::Value;
        else if (type == "Button") s.type = InputActionType::Button;
        else if (type == "PassThrough") s.type = InputActionType::PassThrough;
        else return Fail("action \"" + name + "\" of map \"" + _map->Name() + "\" has unknown type \"" + type + "\"; skipped");
        _map->AddAction(std::move(s));
    }

    // Builds the opening of an error line, for example: map "Player", binding 3 "negative" of
    // action "Move". The index is the row in the JSON array, shown counting from 1.
    std::string Describe(size_t index, const InputBinding& b) const {
        std::string text = "map \"" + _map->Name() + "\", binding " + std::to_string(index + 1);
        if (!b.name.empty()) text += " \"" + b.name + "\"";
        if (!b.action.empty()) text += " of action \"" + b.action + "\"";
        return text;
    }

    void ReadBinding(const Json& j, size_t index) {
        if (!j.is_object()) return Fail("map \"" + _map->Name() + "\", binding " + std::to_string(index + 1) + ": not a JSON object; skipped");
        InputBinding b;
        b.name = Text(j, "name");
        b.id = Text(j, "id");
        b.path = Text(j, "path");
        b.action = Text(j, "action");
        b.groups = Text(j, "groups");
        b.interactions = Text(j, "interactions");
        b.processors = Text(j, "processors");
        b.isComposite = Flag(j, "isComposite");
        b.isPartOfComposite = Flag(j, "isPartOfComposite");
        // The row is stored before it is checked, so refused rows still appear in the map's
        // bindings. Rows that are not objects never get this far, which is why mapIndex can differ
        // from index: if row 0 is a number, row 1 is stored at 0 but reported as binding 2.
        // ActionBinding must use mapIndex.
        const int mapIndex = _map->AddBinding(b);

        // A row that is not a part ends the composite before it, whether it is a plain binding or
        // the start of a new composite.
        if (!b.isPartOfComposite) {
            // Until the composite row proves usable its parts are skipped with it.
            _composite = {};
            _composite.skipped = b.isComposite;
        }
        // Silent on purpose: the error logged for the composite row already covers its parts.
        if (b.isPartOfComposite && _composite.skipped) return;
        InputAction* action = _map->FindAction(b.action);
        if (!action) return Fail(Describe(index, b) + ": no such action; skipped");
        if (b.path.empty()) return Fail(Describe(index, b) + ": no control path; skipped");
        if (b.isComposite) return AddComposite(index, b, mapIndex, *action);
        if (b.isPartOfComposite) return AddPart(index, b, *action);

        ActionBinding binding;
        binding.bindingIndex = mapIndex;
        // Resolve logs its own error. When it succeeds there is at least one source, which makes
        // front() below valid.
        if (!Resolve(index, b, binding.sources)) return;
        binding.dims = binding.sources.front().dims;
        action->AddBinding(std::move(binding));
    }

    // Adds a binding without sources; the part rows that follow fill it through AddPart.
    void AddComposite(size_t index, const InputBinding& b, int mapIndex, InputAction& action) {
        CompositeInfo info;
        if (!FindComposite(b.path, info)) return Fail(Describe(index, b) + ": unknown composite \"" + b.path + "\"; skipped with its parts");
        ActionBinding binding;
        binding.bindingIndex = mapIndex;
        binding.composite = info.type;
        action.AddBinding(std::move(binding));
        // Opens the composite for its parts: skipped falls back to false here. The binding is
        // remembered by its position in the action's list, which is one less than the size after
        // adding.
        _composite = {&action, static_cast<int>(action.Bindings().size()) - 1, info};
    }

    // A part must name the same action as its composite. A part name may occur more than once; its
    // sources are then added to those already in the slot.
    void AddPart(size_t index, const InputBinding& b, InputAction& action) {
        if (!_composite.action) return Fail(Describe(index, b) + ": part of no composite; skipped");
        if (_composite.action != &action) return Fail(Describe(index, b) + ": part of a composite of another action; skipped");
        const std::vector<std::string>& names = _composite.info.parts;
        int slot = -1;
        // Unused slots have an empty name and are passed over, so a part without a name cannot
        // land in one. For 1DAxis, "positive" gives slot 1.
        for (size_t i = 0; i < names.size(); ++i)
            if (!names[i].empty() && names[i] == b.name) slot = static_cast<int>(i);
        if (slot < 0) return Fail(Describe(index, b) + ": no part of that name in the composite; skipped");
        ActionBinding::Sources sources;
        if (!Resolve(index, b, sources)) return;
        ActionBinding& composite = action.Bindings()[static_cast<size_t>(_composite.bindingSlot)];
        // Must run before the insert below, while an empty slot still shows that this is the first
        // "binding" part. Later ones leave the dimension as it is.
        if (slot == 2 && composite.parts[2].empty()) composite.dims = sources.front().dims;
        auto& part = composite.parts[static_cast<size_t>(slot)];
        part.insert(part.end(), sources.begin(), sources.end());
        // An axis yields a single number whatever the size of the controls behind its parts.
        if (composite.composite == CompositeType::Axis1D) composite.dims = 1;
    }

    // One path can give several sources, since "<Gamepad>/..." resolves to a control for each pad
    // that has it. The offset and size of each control are copied into the source, which starts
    // out active.
    bool Resolve(size_t index, const InputBinding& b, ActionBinding::Sources& out) const {
        for (int id : InputControls::Resolve(b.path)) out.push_back({id, InputControls::Offset(id), InputControls::Dimension(id), true});
        if (out.empty()) Fail(Describe(index, b) + ": unknown control path \"" + b.path + "\"; skipped");
        return !out.empty();
    }

    // What has to be remembered between a composite row and its parts. A null action with skipped
    // false means that no composite is open, so a stray part gets its own error line; skipped true
    // drops the parts without one.
    struct OpenComposite {
        InputAction* action = nullptr;
        int bindingSlot = -1;
        CompositeInfo info{CompositeType::None, {}};
        bool skipped = false;
    };

    InputActionAsset& _asset;
    std::string _source;
    InputActionMap* _map = nullptr;
    OpenComposite _composite;
};

}  // namespace

std::unique_ptr<InputActionAsset> InputActionAsset::FromJson(std::string_view text, std::string_view sourceName) {
    // With exceptions turned off, bad JSON gives a discarded value instead of a throw. Such a
    // value is not an object, so the name below stays the source name.
    Json root = Json::parse(text.begin(), text.end(), nullptr, false);
    std::string name(sourceName);
    if (root.is_object() && root.contains("name") && root["name"].is_string()) name = root["name"].get<std::string>();
    auto asset = std::make_unique<InputActionAsset>(name);
    Reader reader(*asset, std::string(sourceName));
    // Checked only after the asset exists, so that the caller gets an empty asset rather than
    // null.
    if (root.is_discarded()) {
        reader.Fail("malformed JSON; no actions read");
        return asset;
    }
    reader.Read(root);
    return asset;
}

std::unique_ptr<InputActionAsset> InputActionAsset::LoadFromFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("Input actions \"" + file.string() + "\": cannot read the file; no actions read");
        // An unreadable "input/player.json" gives an asset named "player", whereas a readable file
        // without a "name" is named after its whole path.
        return std::make_unique<InputActionAsset>(file.stem().string());
    }
    std::ostringstream text;
    // An empty file leaves the text empty, which FromJson then reports as malformed JSON.
    text << in.rdbuf();
    return FromJson(text.str(), file.string());
}

}  // namespace Engine
