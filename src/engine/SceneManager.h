#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

class GameObject;

// Scenes are builder functions registered by name; a load is applied at the end of the frame.
class SceneManager {
public:
    using Builder = std::function<void()>;
    static void Register(const std::string& name, Builder builder);
    static bool Exists(const std::string& name);
    static void LoadScene(const std::string& name);
    static const std::string& ActiveSceneName();
    static bool IsLoadPending();

    // Called after every scene load with the scene's name.
    static int AddSceneLoaded(std::function<void(const std::string&)> listener);
    static void RemoveSceneLoaded(int id);

private:
    friend class Engine;
    static void Apply(const std::string& name);
    static void ResetListeners();
    static inline std::map<std::string, Builder> scenes_;
    static inline std::string active_;
    static inline std::vector<std::pair<int, std::function<void(const std::string&)>>> listeners_;
    static inline int nextId_ = 1;
};

// Templates ("prefabs") are builder functions registered by resource path. A builder makes a
// fresh object tree and returns its root; Instantiate wraps it so components wake afterwards.
class Templates {
public:
    using Builder = std::function<GameObject*()>;
    static void Register(const std::string& path, Builder builder);
    static bool Exists(const std::string& path);
    // Paths registered under a folder ("BoardObjects/"), sorted.
    static std::vector<std::string> ListFolder(const std::string& folder);
    static GameObject* Build(const std::string& path);   // none (logged) when not registered

private:
    static inline std::map<std::string, Builder> templates_;
};
