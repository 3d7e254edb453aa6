#pragma once
#include <functional>
#include <string>
#include "engine/Component.h"

// Bridge to a Windows host (live tiles, language, sound toggles). No host sets its hooks; an
// object that a scene carries removes itself once made.
class WinNativeWrapper : public Behaviour {
public:
    using SetLiveTileInfoCallBack = std::function<void(int level, int score, int stars)>;
    using SetupLiveTileCallBack = std::function<void(const std::string&, const std::string&, const std::string&,
                                                     const std::string&, const std::string&)>;
    using GetLanguageCallBack = std::function<std::string()>;

    static inline Ref<WinNativeWrapper> _instance;
    static inline bool bInitCalled = false;
    static inline SetLiveTileInfoCallBack SetLiveTileInfo;
    static inline SetupLiveTileCallBack SetupLiveTile;
    static inline GetLanguageCallBack OSGetLanguage;

    static WinNativeWrapper* Instance();
    void Awake() override;
    void Init() { bInitCalled = true; }

    // The open options menu's toggles, else the sound switches flipped without saving.
    static void ToggleSfx();
    static void ToggleMusic();
    static void UpdateLiveTileInfo(int level, int score, int stars);
    static std::string GetLanguage();
};

// Marks objects a Windows build would leave out; does nothing.
class WindowsDisableComponent : public Behaviour {};
