#pragma once

#include <concepts>
#include <cstdint>
#include <exception>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Animation/Easing.h"
#include "engine/Core/AnimationCurve.h"
#include "engine/Core/Vector3.h"
#include "engine/Objects/Ref.h"
#include "engine/Storage/Resources.h"

namespace Engine {

// Reads the editor values of one data asset from its content file. A member that is absent keeps
// the field's construction value; a member of the wrong type, or a link naming an asset that cannot
// be loaded, keeps it too and writes one error line naming the asset and the member.
class EditorValues {
public:
    EditorValues(const Object& asset, const nlohmann::json& data) : _asset(asset), _data(data) {}

    bool Has(const char* member) const { return Find(member) != nullptr; }
    // The values of a member that is an object of its own; errors name the member as
    // "section.member". An absent member reads as an empty object, one of another type too (with
    // one error line).
    EditorValues Section(const char* member) const;

    void Read(const char* member, bool& field) const;
    void Read(const char* member, std::int32_t& field) const;
    void Read(const char* member, float& field) const;
    void Read(const char* member, std::string& field) const;
    // [x, y, z].
    void Read(const char* member, Vector3& field) const;
    // The keys in time order, each [time, value] (flat tangents) or [time, value, inTangent,
    // outTangent]; both ends clamp.
    void Read(const char* member, AnimationCurve& field) const;
    // By the ease's name ("OutQuad").
    void Read(const char* member, Ease& field) const;
    // A link by its key text, such as an addressable reference: any type made from its key that
    // answers it through RuntimeKey().
    template <class KeyLink>
        requires std::constructible_from<KeyLink, std::string> && requires(const KeyLink& link) {
            { link.RuntimeKey() } -> std::convertible_to<std::string>;
        }
    void Read(const char* member, KeyLink& field) const {
        std::string key = field.RuntimeKey();
        Read(member, key);
        field = KeyLink(std::move(key));
    }

    // A member read by `read` (the member's JSON value to the field's type), which throws a
    // std::exception for a value it cannot read: then the field keeps its value, as for the others.
    template <class T, class ReadValue>
    void ReadWith(const char* member, T& field, ReadValue&& read) const {
        const nlohmann::json* v = Find(member);
        if (!v) return;
        try {
            field = read(*v);
        } catch (const std::exception& e) {
            Error(member, e.what());
        }
    }

    // An enumeration by value name (as listed) or by its integer value.
    template <class E>
    void ReadEnum(const char* member, E& field, std::initializer_list<std::pair<const char*, E>> names) const {
        const nlohmann::json* v = Find(member);
        if (!v) return;
        if (v->is_string()) {
            for (const auto& [name, value] : names) {
                if (v->get<std::string>() == name) {
                    field = value;
                    return;
                }
            }
        } else if (v->is_number_integer()) {
            const auto n = v->get<long long>();
            for (const auto& [name, value] : names) {
                if (static_cast<long long>(value) == n) {
                    field = value;
                    return;
                }
            }
        }
        Error(member, "not a value of its enumeration");
    }

    // A link to another data asset, by asset name; null (or absent) leaves no link.
    template <class T>
    void ReadAsset(const char* member, Ref<T>& field) const {
        const nlohmann::json* v = Find(member);
        if (!v) return;
        if (v->is_null()) {
            field = nullptr;
            return;
        }
        if (!v->is_string()) return Error(member, "expected an asset name");
        if (T* asset = Load<T>(member, v->get<std::string>())) field = asset;
    }

    // A list of links, in order; entries that cannot be loaded are left out.
    template <class T>
    void ReadAssets(const char* member, std::vector<Ref<T>>& field) const {
        const nlohmann::json* v = Find(member);
        if (!v) return;
        if (!v->is_array()) return Error(member, "expected an array of asset names");
        std::vector<Ref<T>> list;
        for (const auto& e : *v) {
            if (!e.is_string()) {
                Error(member, "an entry is not an asset name; left out");
                continue;
            }
            if (T* asset = Load<T>(member, e.get<std::string>())) list.emplace_back(asset);
        }
        field = std::move(list);
    }

private:
    EditorValues(const Object& asset, const nlohmann::json& data, std::string prefix)
        : _asset(asset), _data(data), _prefix(std::move(prefix)) {}

    const nlohmann::json* Find(const char* member) const;
    void Error(const char* member, const std::string& what) const;

    template <class T>
    T* Load(const char* member, const std::string& name) const {
        ScriptableObject* object = Resources::LoadObject(name);
        if (!object) {
            Error(member, "asset \"" + name + "\" cannot be loaded");
            return nullptr;
        }
        T* asset = dynamic_cast<T*>(object);
        if (!asset) Error(member, "asset \"" + name + "\" is of the wrong class");
        return asset;
    }

    const Object& _asset;
    const nlohmann::json& _data;
    std::string _prefix;  // "section." for the values of a section
};

}  // namespace Engine
