#pragma once
#include <deque>
#include <string>
#include "engine/Component.h"
#include "engine/Object.h"

class TextMesh;

// An on-screen log panel: the last maxLines lines in the 3D text of its object.
class ScreenDebug : public Behaviour {
public:
    int maxLines = 30;
    Ref<TextMesh> internalDebugText;
    std::deque<std::string> debugStrings;
    static inline Ref<ScreenDebug> instance;

    ScreenDebug() = default;
    ScreenDebug(const ScreenDebug&) = delete;

    // Append a line to the panel when one exists.
    static void Log(const std::string& line);
    static void LogWarning(const std::string& line) { Log(line); }

    void Awake() override;
    void Append(const std::string& line);
};
