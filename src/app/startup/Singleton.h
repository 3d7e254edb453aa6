#pragma once
#include <cxxabi.h>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

// Base of the persistent managers: one object per manager type, found or created on first
// request and kept through scene loads. Managers that override OnDestroy must call
// Singleton<T>::OnDestroy().
template <class T>
class Singleton : public Behaviour {
public:
    static T* Instance() {
        RegisterReset();
        if (applicationIsQuitting) {
            Debug::LogWarning("[Singleton] Instance '" + TypeName() +
                              "' already destroyed on application quit. Won't create again - returning null.");
            return nullptr;
        }
        std::lock_guard<std::recursive_mutex> guard(lock_);
        if (!instance_) {
            auto found = Engine::FindObjectsOfType<T>();
            if (found.size() > 1)
                Debug::LogError("[Singleton] Something went really wrong  - there should never be more than 1 "
                                "singleton! Reopening the scene might fix it.");
            if (!found.empty()) {
                instance_ = found.front();
            } else {
                GameObject* go = GameObject::Create("(singleton) " + TypeName());
                DontDestroyOnLoad(go);
                // A request made from inside the new manager's creation steps finds it above.
                T* created = go->AddComponent<T>();
                if (!instance_) instance_ = created;
            }
        }
        return instance_.get();
    }

    static bool HasInstance() { return static_cast<bool>(instance_); }

    void OnDestroy() override {
        // Only the registered manager's end closes the type; a stray duplicate leaves it usable.
        if (instance_.get() == static_cast<T*>(this)) {
            applicationIsQuitting = true;
            instance_.reset();
        }
    }

    static inline bool applicationIsQuitting = false;

    static std::string TypeName() {
        int status = 0;
        const char* mangled = typeid(T).name();
        std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
        std::string full = status == 0 && d ? std::string(d.get()) : std::string(mangled);
        size_t colons = full.rfind("::");   // the plain class name, as the object is named
        return colons == std::string::npos ? full : full.substr(colons + 2);
    }

private:
    static void RegisterReset() {
        if (resetRegistered_) return;
        resetRegistered_ = true;
        Engine::AddResetHook([] {
            instance_.reset();
            applicationIsQuitting = false;
        });
    }
    static inline Ref<T> instance_;
    static inline std::recursive_mutex lock_;
    static inline bool resetRegistered_ = false;
};
