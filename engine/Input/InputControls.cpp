/*
 * Keeps control values as floats in three parallel arrays (pending, current and previous) and maps
 * lower-case paths to ids that index the control list. Add and AddAlias fill the table through Raw
 * while the devices register; the other methods go through Built, which runs that registration on
 * first use. Write and Accumulate change pending, and Commit moves current to previous and pending
 * to current, where ReadPrevious and Read find them. An id outside the table is ignored or
 * answered with a default.
 */
#include "engine/Input/InputControls.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>

#include "engine/Input/Accelerometer.h"
#include "engine/Input/Gamepad.h"
#include "engine/Input/InputSystem.h"
#include "engine/Input/Keyboard.h"
#include "engine/Input/Mouse.h"
#include "engine/Input/Touchscreen.h"

namespace Engine {

namespace {

struct Control {
    std::string path;
    int offset = 0;
    int dims = 1;
    bool isDelta = false;
};

struct Span {
    int offset = 0;
    int dims = 1;
};

struct Table {
    std::vector<Control> controls;
    std::unordered_map<std::string, int> byPath;
    std::vector<float> current, previous, pending;
    // Filled by Add alone: an alias shares its source's floats, so Commit already resets them
    // through the source's span.
    std::vector<Span> deltas;
};

// Registration must use this and not Built, whose static initializer is still running at that
// point; entering it again would be undefined behaviour.
Table& Raw() {
    static Table table;
    return table;
}

// The devices register their controls the first time anything asks for one.
Table& Built() {
    static const bool built = [] {
        Keyboard::RegisterControls();
        Mouse::RegisterControls();
        Gamepad::RegisterControls();
        Touchscreen::RegisterControls();
        Accelerometer::RegisterControls();
        InputSystem::Install();
        return true;
    }();
    (void)built;
    return Raw();
}

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

bool ValidId(const Table& t, int id) { return id >= 0 && id < static_cast<int>(t.controls.size()); }

const std::string& EmptyPath() {
    static const std::string empty;
    return empty;
}

}  // namespace

int InputControls::Add(std::string_view path, int dims, bool isDelta) {
    Table& t = Raw();
    std::string key = Lower(path);
    // A path registered twice keeps its first id, and the new dims and isDelta are ignored.
    if (auto it = t.byPath.find(key); it != t.byPath.end()) return it->second;
    dims = std::clamp(dims, 1, 3);
    const int offset = static_cast<int>(t.current.size());
    // The three arrays grow together so that one offset fits them all: with 5 floats stored, a
    // two-axis control gets offset 5 and the size becomes 7.
    t.current.resize(t.current.size() + static_cast<size_t>(dims), 0.0f);
    t.previous.resize(t.current.size(), 0.0f);
    t.pending.resize(t.current.size(), 0.0f);
    if (isDelta) t.deltas.push_back({offset, dims});
    const int id = static_cast<int>(t.controls.size());
    t.controls.push_back({key, offset, dims, isDelta});
    t.byPath.emplace(std::move(key), id);
    return id;
}

int InputControls::AddAlias(std::string_view path, int source, int component) {
    Table& t = Raw();
    if (!ValidId(t, source)) return -1;
    const Control src = t.controls[static_cast<size_t>(source)];
    Control alias{Lower(path), src.offset, src.dims, src.isDelta};
    // For a source at offset 5 with dims 2, component 1 gives offset 6 and dims 1. A component out
    // of range leaves the alias over the whole source.
    if (component >= 0 && component < src.dims) {
        alias.offset += component;
        alias.dims = 1;
    }
    if (auto it = t.byPath.find(alias.path); it != t.byPath.end()) return it->second;
    const int id = static_cast<int>(t.controls.size());
    t.byPath.emplace(alias.path, id);
    t.controls.push_back(std::move(alias));
    return id;
}

std::vector<int> InputControls::Resolve(std::string_view path) {
    const Table& t = Built();
    // Trailing white space is dropped but leading space is not, so a path that starts with a space
    // fails the '<' test below.
    std::string key = Lower(path);
    while (!key.empty() && std::isspace(static_cast<unsigned char>(key.back()))) key.pop_back();
    if (key.empty() || key.front() != '<' || key.find('>') == std::string::npos) return {};
    std::vector<int> ids;
    static const std::string anyPad = "<gamepad>/";
    if (key.rfind(anyPad, 0) == 0) {
        const std::string rest = key.substr(anyPad.size());
        // Slots are tried in ascending order, so Find answers the lowest-numbered pad that has the
        // control.
        for (int pad = 0; pad < Gamepad::SlotCount; ++pad) {
            auto it = t.byPath.find("<gamepad" + std::to_string(pad) + ">/" + rest);
            if (it != t.byPath.end()) ids.push_back(it->second);
        }
        return ids;
    }
    if (auto it = t.byPath.find(key); it != t.byPath.end()) ids.push_back(it->second);
    return ids;
}

int InputControls::Find(std::string_view path) {
    std::vector<int> ids = Resolve(path);
    return ids.empty() ? -1 : ids.front();
}

const std::string& InputControls::PathOf(int id) {
    const Table& t = Built();
    return ValidId(t, id) ? t.controls[static_cast<size_t>(id)].path : EmptyPath();
}

int InputControls::Dimension(int id) {
    const Table& t = Built();
    return ValidId(t, id) ? t.controls[static_cast<size_t>(id)].dims : 1;
}

bool InputControls::IsDelta(int id) {
    const Table& t = Built();
    return ValidId(t, id) && t.controls[static_cast<size_t>(id)].isDelta;
}

int InputControls::Count() { return static_cast<int>(Built().controls.size()); }

namespace {
InputValue ReadFrom(const Table& t, const std::vector<float>& store, int id) {
    if (!ValidId(t, id)) return {};
    const Control& c = t.controls[static_cast<size_t>(id)];
    InputValue v = InputValue::Zero(c.dims);
    const float* p = store.data() + c.offset;
    v.x = p[0];
    if (c.dims > 1) v.y = p[1];
    if (c.dims > 2) v.z = p[2];
    return v;
}

// Non-finite values from a device or a test would poison every action that reads the control.
float Finite(float v) { return std::isfinite(v) ? v : 0.0f; }

// The control's own dims decide how many floats are written; value.dims is not looked at. An
// unknown id, such as the -1 from Find, writes nothing.
void WriteTo(Table& t, std::vector<float>& store, int id, const InputValue& value, bool add) {
    if (!ValidId(t, id)) return;
    const Control& c = t.controls[static_cast<size_t>(id)];
    float* p = store.data() + c.offset;
    const float in[3] = {Finite(value.x), Finite(value.y), Finite(value.z)};
    for (int i = 0; i < c.dims; ++i) p[i] = add ? p[i] + in[i] : in[i];
}
}  // namespace

InputValue InputControls::Read(int id) {
    const Table& t = Built();
    return ReadFrom(t, t.current, id);
}

InputValue InputControls::ReadPrevious(int id) {
    const Table& t = Built();
    return ReadFrom(t, t.previous, id);
}

void InputControls::Write(int id, const InputValue& value) {
    Table& t = Built();
    WriteTo(t, t.pending, id, value, false);
}

void InputControls::Accumulate(int id, const InputValue& value) {
    Table& t = Built();
    WriteTo(t, t.pending, id, value, true);
}

void InputControls::WriteCurrent(int id, const InputValue& value) {
    Table& t = Built();
    WriteTo(t, t.current, id, value, false);
}

// Commit swaps buffers, so a pointer taken before it shows the previous values afterwards; fetch
// it again after each Commit.
const float* InputControls::CurrentData() { return Built().current.data(); }

int InputControls::Offset(int id) {
    const Table& t = Built();
    return ValidId(t, id) ? t.controls[static_cast<size_t>(id)].offset : 0;
}

void InputControls::Commit() {
    Table& t = Built();
    t.previous.swap(t.current);
    // Copied, not swapped, so pending keeps its values: a key written as 1 stays 1 through later
    // updates until something writes 0.
    t.current = t.pending;
    // Must follow the copy, so that current keeps the sum: motions of 3 and 4 read as 7 for one
    // update, then as 0.
    for (const Span& d : t.deltas) std::fill_n(t.pending.begin() + d.offset, d.dims, 0.0f);
}

void InputControls::ClearAll() {
    Table& t = Built();
    std::fill(t.current.begin(), t.current.end(), 0.0f);
    std::fill(t.previous.begin(), t.previous.end(), 0.0f);
    // Without this the next Commit would bring the old values back.
    std::fill(t.pending.begin(), t.pending.end(), 0.0f);
}

// Floats shared with an alias go to zero for that alias too. Zeroing previous as well means the
// reset does not show up as a change between two updates.
void InputControls::Clear(int id) {
    Table& t = Built();
    const InputValue zero = InputValue::Zero(Dimension(id));
    WriteTo(t, t.current, id, zero, false);
    WriteTo(t, t.pending, id, zero, false);
    WriteTo(t, t.previous, id, zero, false);
}

}  // namespace Engine
