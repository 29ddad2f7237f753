#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Objects/Ref.h"

namespace Korvanta {

// Saved text is written with members in declaration order, so written objects are ordered.
using SaveJson = nlohmann::ordered_json;

// Stored text of the wrong shape. The message starts with the path of the offending value.
class SaveFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class SaveWrite {
    Always,          // written at every value, defaults included
    WhenNotDefault,  // left out at the type's zero value (false, 0, empty text)
};

// State of one read. A read runs twice over the same text: first with `apply` false, which only
// checks every value the members would take (and throws SaveFormatError at the first bad one), then
// with `apply` true, which stores them. So a text of the wrong shape changes nothing at all.
struct SaveReadContext {
    bool apply = false;
    int droppedItems = 0;  // stored list elements whose id matched no existing item
    std::vector<std::string> path;

    std::string Path() const {
        std::string text;
        for (const auto& part : path) {
            if (!text.empty() && part.front() != '[') text += '.';
            text += part;
        }
        return text.empty() ? "(top)" : text;
    }
    [[noreturn]] void Fail(const std::string& what) const { throw SaveFormatError(Path() + ": " + what); }
};

// The saved members of one class, declared once: name in the text, when it is written, how it is
// written and how it is read back into an existing object. One generic writer and one generic
// in-place reader serve every saveable class through its contract.
template <class T>
class SaveContract {
public:
    using Writer = std::function<std::optional<SaveJson>(const T&)>;  // nullopt: left out
    using Reader = std::function<void(T&, const nlohmann::json&, SaveReadContext&)>;

    struct Member {
        std::string name;
        Writer write;
        Reader read;
    };

    SaveContract& Add(std::string name, Writer write, Reader read) {
        _members.push_back(Member{std::move(name), std::move(write), std::move(read)});
        return *this;
    }

    // The members of a base class, at this position of the order.
    template <class Base>
    SaveContract& Include(const SaveContract<Base>& base) {
        static_assert(std::is_base_of_v<Base, T>);
        for (const auto& m : base.Members()) {
            auto w = m.write;
            auto r = m.read;
            Add(
                m.name, [w](const T& o) { return w(static_cast<const Base&>(o)); },
                [r](T& o, const nlohmann::json& v, SaveReadContext& c) { r(static_cast<Base&>(o), v, c); });
        }
        return *this;
    }

    SaveContract& Bool(std::string name, bool T::*field, SaveWrite rule) {
        return Add(
            std::move(name),
            [field, rule](const T& o) -> std::optional<SaveJson> {
                if (rule == SaveWrite::WhenNotDefault && !(o.*field)) return std::nullopt;
                return SaveJson(o.*field);
            },
            [field](T& o, const nlohmann::json& v, SaveReadContext& c) {
                if (!v.is_boolean()) c.Fail("expected true or false");
                if (c.apply) o.*field = v.get<bool>();
            });
    }

    SaveContract& Int(std::string name, std::int32_t T::*field, SaveWrite rule) {
        return Integral(std::move(name), field, rule);
    }

    SaveContract& UInt(std::string name, std::uint32_t T::*field, SaveWrite rule) {
        return Integral(std::move(name), field, rule);
    }

    // An empty text counts as unset: left out under WhenNotDefault, and a stored null reads as unset.
    SaveContract& Text(std::string name, std::string T::*field, SaveWrite rule) {
        return Add(
            std::move(name),
            [field, rule](const T& o) -> std::optional<SaveJson> {
                if (rule == SaveWrite::WhenNotDefault && (o.*field).empty()) return std::nullopt;
                return SaveJson(o.*field);
            },
            [field](T& o, const nlohmann::json& v, SaveReadContext& c) {
                if (!v.is_string() && !v.is_null()) c.Fail("expected a text");
                if (c.apply) o.*field = v.is_null() ? std::string() : v.get<std::string>();
            });
    }

    // A list of texts, always written as an array (also when empty) while `writeWhen` holds. No
    // converter takes it, so reading appends the stored elements to the list as it stands.
    SaveContract& Texts(std::string name, std::vector<std::string> T::*field, std::function<bool()> writeWhen) {
        return Add(
            std::move(name),
            [field, writeWhen](const T& o) -> std::optional<SaveJson> {
                if (writeWhen && !writeWhen()) return std::nullopt;
                SaveJson array = SaveJson::array();
                for (const auto& text : o.*field) array.push_back(text);
                return array;
            },
            [field](T& o, const nlohmann::json& v, SaveReadContext& c) {
                if (!v.is_array()) c.Fail("expected an array of texts");
                for (std::size_t i = 0; i < v.size(); ++i) {
                    if (!v[i].is_string()) {
                        c.path.push_back("[" + std::to_string(i) + "]");
                        c.Fail("expected a text");
                    }
                }
                if (!c.apply) return;
                auto& list = o.*field;
                list.reserve(list.size() + v.size());
                for (const auto& e : v) list.push_back(e.get<std::string>());
            });
    }

    // A list of saveable items. Written as an array of the items that differ from their defaults
    // (always present, possibly empty). Read by matching each stored element to the first existing
    // item with the same id and populating it in place; elements that match no item are dropped.
    // Item offers ID(), IsDefault(), WriteSaveJson() and ReadSaveJson(json, context).
    template <class Item>
    SaveContract& Items(std::string name, std::vector<Engine::Ref<Item>> T::*field) {
        return Add(
            std::move(name),
            [field](const T& o) -> std::optional<SaveJson> {
                SaveJson array = SaveJson::array();
                for (const auto& ref : o.*field) {
                    const Item* item = ref.Get();
                    if (item && !item->IsDefault()) array.push_back(item->WriteSaveJson());
                }
                return array;
            },
            [field](T& o, const nlohmann::json& v, SaveReadContext& c) {
                if (!v.is_array()) c.Fail("expected an array of items");
                const auto& items = o.*field;
                for (std::size_t i = 0; i < v.size(); ++i) {
                    const auto& element = v[i];
                    c.path.push_back("[" + std::to_string(i) + "]");
                    if (!element.is_object()) c.Fail("expected an item object");
                    std::string id;
                    if (auto it = element.find("id"); it != element.end() && !it->is_null()) {
                        if (!it->is_string()) {
                            c.path.push_back("id");
                            c.Fail("expected a text");
                        }
                        id = it->template get<std::string>();
                    }
                    Item* match = nullptr;
                    for (const auto& ref : items) {
                        Item* item = ref.Get();
                        if (item && item->ID() == id) {
                            match = item;
                            break;
                        }
                    }
                    if (match) {
                        match->ReadSaveJson(element, c);
                    } else if (c.apply) {
                        ++c.droppedItems;
                    }
                    c.path.pop_back();
                }
            });
    }

    SaveJson Write(const T& object) const {
        SaveJson out = SaveJson::object();
        for (const auto& m : _members) {
            if (auto value = m.write(object)) out[m.name] = std::move(*value);
        }
        return out;
    }

    // Members absent from the text keep their values; members no class declares are ignored.
    void Read(T& object, const nlohmann::json& data, SaveReadContext& context) const {
        if (!data.is_object()) context.Fail("expected an object");
        for (const auto& m : _members) {
            auto it = data.find(m.name);
            if (it == data.end()) continue;
            context.path.push_back(m.name);
            m.read(object, *it, context);
            context.path.pop_back();
        }
    }

    const std::vector<Member>& Members() const { return _members; }

private:
    // A whole number that must fit its field exactly; anything else is bad input.
    template <class I>
    SaveContract& Integral(std::string name, I T::*field, SaveWrite rule) {
        return Add(
            std::move(name),
            [field, rule](const T& o) -> std::optional<SaveJson> {
                if (rule == SaveWrite::WhenNotDefault && o.*field == 0) return std::nullopt;
                return SaveJson(o.*field);
            },
            [field](T& o, const nlohmann::json& v, SaveReadContext& c) {
                const auto value = Integer(v, c, std::numeric_limits<I>::min(), std::numeric_limits<I>::max());
                if (c.apply) o.*field = static_cast<I>(value);
            });
    }

    static long long Integer(const nlohmann::json& v, SaveReadContext& c, long long min, long long max) {
        if (!v.is_number_integer()) c.Fail("expected a whole number");
        if (v.is_number_unsigned()) {
            const auto u = v.get<unsigned long long>();
            if (u > static_cast<unsigned long long>(max)) c.Fail("number out of range");
            return static_cast<long long>(u);
        }
        const auto s = v.get<long long>();
        if (s < min || s > max) c.Fail("number out of range");
        return s;
    }

    std::vector<Member> _members;
};

}  // namespace Korvanta
