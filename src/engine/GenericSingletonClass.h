/*
 * Keeps one component of type T per process: Instance() returns the held one, else adopts one
 * found in the current world, else creates a holder object named after the type. A component added
 * by other means registers itself through OnCreate and AssignInstance, and a later duplicate has
 * its object destroyed. The holding object is kept across scenes, and once the held component has
 * been destroyed Instance() makes no replacement.
 */
#pragma once

#include <mutex>
#include <string>

#include "core/Log.h"
#include "engine/SceneObject.h"
#include "engine/World.h"

namespace orvane {

// Base for scene objects that must exist once and survive scene changes. T derives from
// GenericSingletonClass<T> and names itself with ORVANE_COMPONENT(T, GenericSingletonClass<T>).
// A derived OnCreate must call GenericSingletonClass<T>::OnCreate() first (it may destroy a
// duplicate).
template <class T>
class GenericSingletonClass : public Component {
public:
    static const TypeInfo* StaticType() {
        static const TypeInfo info{"GenericSingletonClass", Component::StaticType()};
        return &info;
    }
    const TypeInfo* DynamicType() const override { return StaticType(); }

    static T* Instance() {
        const std::string typeName = T::StaticType()->name;
        // Both conditions matter: destroying a duplicate also sets the flag, yet the surviving
        // instance must still be returned.
        if (applicationIsQuitting && !instance) {
            Log::Warning("[Singleton] Instance '" + typeName +
                         "' already destroyed on application quit. Won't create again - "
                         "returning null.");
            return nullptr;
        }
        // Held while AddComponent runs OnCreate, and std::mutex is not recursive, so a derived
        // OnCreate must not call Instance().
        std::lock_guard<std::mutex> guard(lock);
        if (!instance) {
            World* world = World::Current();
            if (world == nullptr) {
                Log::Error("[Singleton] No world to hold '" + typeName + "'");
                return nullptr;
            }
            if (T* found = world->FindComponent<T>()) {
                instance = MakeRef(found);
                Log::Info("Found singleton: " + found->object().name());
            } else {
                SceneObject* holder = world->CreateObject(typeName);
                // Adding runs OnCreate, which assigns the instance.
                T* made = holder->AddComponent<T>();
                instance = MakeRef(made);
                Log::Info("Create: " + holder->name());
                world->KeepAcrossScenes(holder);
            }
        }
        return instance.Get();
    }

    // Returns false for a duplicate; its object goes at the end of the frame, so code after this
    // call still runs on it.
    bool AssignInstance() {
        if (instance) {
            world().Destroy(&object());
            return false;
        }
        instance = MakeRef(static_cast<T*>(this));
        world().KeepAcrossScenes(&object());
        return true;
    }

protected:
    void OnCreate() override {
        Log::Info("AWAKE: " + object().name());
        AssignInstance();
    }
    void OnDestroyed() override {
        Log::Info("Destroy singleton: " + object().name());
        applicationIsQuitting = true;
    }

private:
    static inline std::mutex lock;
    static inline Ref<T> instance;
    static inline bool applicationIsQuitting = false;
};

}  // namespace orvane
