#pragma once
// One component of type T on a scene object, for managers that need the frame loop, routines or
// audio. The first read adopts an active T already in the loaded scenes, or creates a host object
// named after the class that survives scene changes. The slot belongs to the engine context, like
// the scene objects it refers to. Main thread only.
#include "engine/core/Behaviour.h"
#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/core/ISingleton.h"

namespace rkFW {

template <class T>
class MonoSingleton : public engine::Behaviour, public ISingleton {
public:
    static T& Instance() {
        engine::Ref<T>& instance = engine::EngineContext::Current().Get<Slot>().instance;
        if (!instance) instance = engine::FindObjectOfType<T>();
        if (!instance) {
            engine::GameObject* host = engine::GameObject::Create(engine::SimpleTypeName<T>());
            engine::Object::DontDestroyOnLoad(host);
            // The component's Awake runs inside AddComponent, before the slot is filled.
            T* created = host->AddComponent<T>();
            instance = created;
        }
        return *instance;
    }

    /// Destroys the host object at the end of the frame.
    void Dispose() override { engine::Object::Destroy(&gameObject()); }

protected:
    MonoSingleton() = default;

    void OnDestroy() override {
        Slot* slot = engine::EngineContext::Current().Find<Slot>();
        if (slot && slot->instance.get() == static_cast<T*>(this)) slot->instance = nullptr;
    }

private:
    /// T's slot in one context. A checked handle: it reads as empty once the component is gone,
    /// even when it was destroyed before its Awake ran (and so never reached OnDestroy).
    struct Slot {
        engine::Ref<T> instance;
    };
};

}  // namespace rkFW
