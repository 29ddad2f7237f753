#pragma once

#include <functional>
#include <string>
#include <type_traits>

#include "engine/Core/Log.h"
#include "engine/Core/TypeName.h"
#include "engine/Objects/Pool.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Objects/Templates.h"
#include "korvanta/Helper/TemplatePoolExtensions.h"
#include "korvanta/UI/UIComponent.h"

namespace Korvanta {

// Makes and removes interface elements (cards, columns, markers) from object templates whose root
// carries a T, plainly or through the template's pool. The set-up callback always runs before the
// element is shown, so its Show sees what Init gave it. A template whose root has no T gives null
// with an error line, and what it made is removed again.
class ElementBaseInstantiationHelper {
public:
    ElementBaseInstantiationHelper() = delete;

    template <class T>
    using SetUp = std::function<void(T&)>;

    // A new copy of the template, a root object.
    template <class T>
    static T* InstantiateElementBase(const std::string& templateKey, const SetUp<T>& setUp, bool show) {
        return Made<T>(Engine::Instantiate(templateKey), setUp, show, false);
    }

    // A new copy under `parent` (its rectangle places it there).
    template <class T>
    static T* InstantiateElementBase(const std::string& templateKey, const SetUp<T>& setUp, Engine::Transform* parent, bool show) {
        return Made<T>(Engine::Instantiate(templateKey, Engine::Vector3::zero(), Engine::Quaternion::identity(), parent), setUp, show,
                       false);
    }

    // An instance from the template's pool (made when there is none), a root object.
    template <class T>
    static T* InstantiateElementBaseOnPool(const std::string& templateKey, const SetUp<T>& setUp, bool show) {
        return InstantiateElementBaseOnPool<T>(templateKey, setUp, nullptr, show);
    }

    // An instance from the template's pool under `parent`, as its last child, keeping its local
    // placement rather than its world position.
    template <class T>
    static T* InstantiateElementBaseOnPool(const std::string& templateKey, const SetUp<T>& setUp, Engine::Transform* parent, bool show) {
        Engine::Pool* pool = Engine::Pool::Find(templateKey);
        if (!pool) pool = Helper::TemplatePoolExtensions::CreateTemplatePool(templateKey, Engine::PoolNotificationType::None, "");
        return Made<T>(pool->Spawn(parent), setUp, show, true);
    }

    template <class T>
    static T* InstantiateElementBaseOnPool(const std::string& templateKey, Engine::Transform* parent, bool show) {
        return InstantiateElementBaseOnPool<T>(templateKey, SetUp<T>{}, parent, show);
    }

    // Hides it first when asked, takes it off its parent at once (so the parent's child indices
    // are right straight away), and destroys its object at the end of the frame.
    template <class T>
    static void DestroyElementBase(T* instance, bool hide) {
        if (!Engine::IsAlive(instance)) return;
        Engine::Ref<T> alive(instance);
        if (hide) instance->Hide();
        if (!alive) return;
        instance->GetTransform()->SetParent(nullptr);
        Engine::Destroy(instance->GetSceneObject());
    }

    // Hides it first when asked, then gives it back to its pool at once.
    template <class T>
    static void DeSpawnElementBaseOnPool(T* instance, bool hide) {
        if (!Engine::IsAlive(instance)) return;
        Engine::Ref<T> alive(instance);
        if (hide) instance->Hide();
        if (!alive) return;
        Engine::SceneObject* object = instance->GetSceneObject();
        if (Engine::Pool* pool = Engine::Pool::Of(object)) {
            pool->Despawn(object);
        } else {
            Engine::Log::Error("ElementBaseInstantiationHelper: \"" + object->GetName() + "\" came from no pool; it is destroyed instead");
            DestroyElementBase(instance, false);
        }
    }

private:
    template <class T>
    static T* Made(Engine::SceneObject* object, const SetUp<T>& setUp, bool show, bool pooled) {
        static_assert(std::is_base_of_v<UIComponent, T>, "interface elements are UIComponents");
        if (!object) return nullptr;
        T* element = object->GetComponent<T>();
        if (!element) {
            Engine::Log::Error("ElementBaseInstantiationHelper: template \"" + object->GetName() + "\" has no " + Engine::TypeName(typeid(T)) +
                               " on its root");
            if (Engine::Pool* pool = pooled ? Engine::Pool::Of(object) : nullptr) {
                pool->Despawn(object);
            } else {
                object->GetTransform()->SetParent(nullptr);
                Engine::Destroy(object);
            }
            return nullptr;
        }
        Engine::Ref<T> alive(element);
        if (setUp) setUp(*element);
        if (show && alive) element->Show();
        return alive.Get();
    }
};

}  // namespace Korvanta
