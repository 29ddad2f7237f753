#pragma once

#include "engine/Objects/Ref.h"
#include "engine/Objects/SceneObject.h"

namespace Orvik {

// A component of which a scene keeps one: the first live one becomes the instance, a later one
// removes itself. The instance reads as absent once its object is destroyed.
template <class T>
class Singleton : public Engine::Component {
public:
    bool dontDestroyOnLoad = false;  // editor-set: the object survives scene loads

    static T* Instance() { return _Instance.Get(); }

    // Final so that a subclass cannot skip the instance rule; subclasses set up in AwakeSingleton.
    void Awake() final {
        if (_Instance) {
            Engine::Destroy(this);  // this duplicate, not whichever T comes first on the object
            return;
        }
        _Instance = static_cast<T*>(this);
        if (dontDestroyOnLoad) Engine::DontDestroyOnLoad(GetSceneObject());
        AwakeSingleton();
    }

protected:
    virtual void AwakeSingleton() {}

private:
    static inline Engine::Ref<T> _Instance;
};

}  // namespace Orvik
