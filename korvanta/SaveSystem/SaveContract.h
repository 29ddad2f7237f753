#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Core/Log.h"
#include "engine/Core/TypeName.h"
#include "engine/Objects/Ref.h"

namespace Korvanta {

// Saved text is written with members in declaration order, so written objects are ordered.
using SaveJson = nlohmann::ordered_json;

// Stored text of the wrong shape. The message starts with the path of the offending value.
class SaveFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The member names of an enumeration, for reading keys that name them.
template <class E>
using SaveEnumNames = std::vector<std::pair<std::string, E>>;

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
            if (!text.empty() && (part.empty() || part.front() != '[')) text += '.';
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
            [field](T& o, const nlohmann::json& v, SaveReadContext& c) { ReadItems(o.*field, v, c); });
    }

    // A list of saveable items written in full, for finding content faults: every item is written
    // (defaults too), and the error log names each missing item, each item without an id and each
    // item whose id occurs more than once, since reading matches items by id. Read like Items.
    template <class Item>
    SaveContract& ItemsCheckingIds(std::string name, std::vector<Engine::Ref<Item>> T::*field) {
        return Add(
            name,
            [field, name](const T& o) -> std::optional<SaveJson> {
                const auto& items = o.*field;
                std::map<std::string, int> idCounts;
                for (const auto& ref : items) {
                    if (const Item* item = ref.Get()) ++idCounts[item->ID()];
                }
                SaveJson array = SaveJson::array();
                for (std::size_t i = 0; i < items.size(); ++i) {
                    const Item* item = items[i].Get();
                    if (!item) {
                        Engine::Log::Error("Item not found in list " + name + "[" + std::to_string(i) + "]");
                        continue;
                    }
                    const std::string text = item->GetName() + " (" + Engine::TypeNameOf(*item) + ")";
                    if (item->ID().empty()) {
                        Engine::Log::Error("<b><color=red>" + text + " IDSI BOŞ!</color></b>");
                    } else if (idCounts[item->ID()] > 1) {
                        Engine::Log::Error("<b><color=red>" + text + " IDSI DUPLICATE!</color></b>");
                    }
                    array.push_back(item->WriteSaveJson());
                }
                return array;
            },
            [field](T& o, const nlohmann::json& v, SaveReadContext& c) { ReadItems(o.*field, v, c); });
    }

    // A single saveable item, written only while the member holds one that differs from its
    // defaults. Read in place into the item it holds; with no item the stored value is ignored,
    // since an item is content and is not made from saved text.
    template <class Item>
    SaveContract& SingleItem(std::string name, Engine::Ref<Item> T::*field) {
        return Add(
            std::move(name),
            [field](const T& o) -> std::optional<SaveJson> {
                const Item* item = (o.*field).Get();
                if (!item || item->IsDefault()) return std::nullopt;
                return item->WriteSaveJson();
            },
            [field](T& o, const nlohmann::json& v, SaveReadContext& c) {
                if (Item* item = (o.*field).Get()) item->ReadSaveJson(v, c);
            });
    }

    // A dictionary of saveable values keyed by an enumeration or an integer, written as an object
    // with one member per value that differs from its defaults, named by the key's integer in
    // decimal. Read by DictionaryReader (below). Value offers IsDefault(), WriteSaveJson() and
    // ReadSaveJson(json, context) and can be made empty.
    template <class Key, class Value>
    SaveContract& ItemDictionary(std::string name, std::map<Key, Value> T::*field, SaveEnumNames<Key> names = {}) {
        static_assert(std::is_enum_v<Key> || std::is_same_v<Key, std::int32_t>);
        return Add(
            std::move(name),
            [field](const T& o) -> std::optional<SaveJson> {
                SaveJson out = SaveJson::object();
                for (const auto& [key, value] : o.*field) {
                    if (!value.IsDefault()) out[KeyText(key)] = value.WriteSaveJson();
                }
                return out;
            },
            DictionaryReader(field, std::move(names)));
    }

    // A dictionary keyed by an enumeration, written with every entry, each named by the key's
    // integer in decimal. Values are texts, whole numbers, booleans or saveable values.
    template <class Key, class Value>
    SaveContract& EnumDictionary(std::string name, std::map<Key, Value> T::*field, SaveEnumNames<Key> names) {
        static_assert(std::is_enum_v<Key>);
        return Add(
            std::move(name),
            [field](const T& o) -> std::optional<SaveJson> {
                SaveJson out = SaveJson::object();
                for (const auto& [key, value] : o.*field) {
                    if constexpr (IsPlainValue<Value>()) {
                        out[KeyText(key)] = value;
                    } else {
                        out[KeyText(key)] = value.WriteSaveJson();
                    }
                }
                return out;
            },
            DictionaryReader(field, std::move(names)));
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
    template <class Value>
    static constexpr bool IsPlainValue() {
        return std::is_same_v<Value, bool> || std::is_integral_v<Value> || std::is_same_v<Value, std::string>;
    }

    template <class Key>
    static std::string KeyText(Key key) {
        return std::to_string(static_cast<long long>(key));
    }

    // A stored member name as a key: one of the enumeration's member names (exact case), or the
    // decimal integer of a key the enumeration declares (of an integer key: any 32-bit integer).
    template <class Key>
    static Key ParseKey(const std::string& text, const SaveEnumNames<Key>& names, SaveReadContext& c) {
        for (const auto& [name, value] : names) {
            if (name == text) return value;
        }
        std::size_t digits = text.size() > 1 && text[0] == '-' ? 1 : 0;
        bool decimal = digits < text.size() && text.size() - digits <= 10;
        for (std::size_t i = digits; decimal && i < text.size(); ++i) decimal = text[i] >= '0' && text[i] <= '9';
        if (decimal) {
            const long long n = std::stoll(text);
            if constexpr (std::is_enum_v<Key>) {
                for (const auto& entry : names) {
                    if (static_cast<long long>(entry.second) == n) return entry.second;
                }
            } else if (n >= std::numeric_limits<Key>::min() && n <= std::numeric_limits<Key>::max()) {
                return static_cast<Key>(n);
            }
        }
        c.Fail("\"" + text + "\" is not a key of this dictionary");
    }

    // Reads a stored object into the existing dictionary: each stored member's value populates the
    // value held under its key in place, or a new value stored under that key. Plain values are set.
    template <class Key, class Value>
    static Reader DictionaryReader(std::map<Key, Value> T::*field, SaveEnumNames<Key> names) {
        return [field, names = std::move(names)](T& o, const nlohmann::json& v, SaveReadContext& c) {
            if (!v.is_object()) c.Fail("expected an object");
            auto& dictionary = o.*field;
            for (auto it = v.begin(); it != v.end(); ++it) {
                c.path.push_back(it.key());
                const Key key = ParseKey<Key>(it.key(), names, c);
                if constexpr (IsPlainValue<Value>()) {
                    const Value value = PlainValue<Value>(it.value(), c);
                    if (c.apply) dictionary[key] = value;
                } else if (auto held = dictionary.find(key); held != dictionary.end()) {
                    held->second.ReadSaveJson(it.value(), c);
                } else if (c.apply) {
                    dictionary.try_emplace(key).first->second.ReadSaveJson(it.value(), c);
                } else {
                    Value unsaved;
                    unsaved.ReadSaveJson(it.value(), c);
                }
                c.path.pop_back();
            }
        };
    }

    template <class Value>
    static Value PlainValue(const nlohmann::json& v, SaveReadContext& c) {
        if constexpr (std::is_same_v<Value, bool>) {
            if (!v.is_boolean()) c.Fail("expected true or false");
            return v.get<bool>();
        } else if constexpr (std::is_same_v<Value, std::string>) {
            if (!v.is_string()) c.Fail("expected a text");
            return v.get<std::string>();
        } else {
            return static_cast<Value>(
                Integer(v, c, std::numeric_limits<Value>::min(), std::numeric_limits<Value>::max()));
        }
    }

    template <class Item>
    static void ReadItems(const std::vector<Engine::Ref<Item>>& items, const nlohmann::json& v, SaveReadContext& c) {
        if (!v.is_array()) c.Fail("expected an array of items");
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
    }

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
