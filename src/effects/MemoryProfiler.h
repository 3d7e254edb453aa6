#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "effects/ProfilerResourcesGroup.h"
#include "engine/Component.h"

class MemoryProfiler;

struct GuiRect {
    float x = 0, y = 0, width = 0, height = 0;
};

// A debug window: drawn while visible, at its rectangle, which each drawing updates.
class CustomGUIWindow {
public:
    CustomGUIWindow();
    virtual ~CustomGUIWindow() = default;
    int windowId = 0;
    std::string title;
    GuiRect windowRect;
    bool isVisible = false;
    bool useAutoLayout = true;
    IProfilerResourcesGroup* userObject = nullptr;
    std::function<void(int)> windowDrawHandler;

    void Draw();
    virtual void DrawWindowOverride(int windowId) {}
};

class ToggleWindow : public CustomGUIWindow {
public:
    explicit ToggleWindow(MemoryProfiler* p);
    MemoryProfiler* parent;
    GuiRect screenRect;
    void DrawWindowOverride(int id) override;
};

class SummaryWindow : public CustomGUIWindow {
public:
    explicit SummaryWindow(MemoryProfiler* p);
    MemoryProfiler* parent;
    GuiRect screenRect;
    uint32_t totalGroupsMemory = 0;
    void DrawWindowOverride(int id) override;
};

class DetailsWindow : public CustomGUIWindow {
public:
    explicit DetailsWindow(MemoryProfiler* p);
    MemoryProfiler* parent;
    GuiRect screenRect;
    float detailsWinScroll[2] = {0, 0};
    void DrawWindowOverride(int id) override;
};

// The memory overlay: a toggle window opens a summary of the loaded resources by kind, with
// the heap in use and buttons to drop unused resources; a kind's button lists its resources.
class MemoryProfiler : public Behaviour {
public:
    static inline MemoryProfiler* instance = nullptr;
    std::vector<std::unique_ptr<IProfilerResourcesGroup>> listResourceGroups;
    GuiRect screenRect;
    std::unique_ptr<ToggleWindow> toggleWindow;
    std::unique_ptr<SummaryWindow> profilerWindow;
    std::unique_ptr<DetailsWindow> detailsWindow;

    MemoryProfiler() = default;
    MemoryProfiler(const MemoryProfiler&) = delete;

    void Awake() override;
    void OnDestroy() override;
    // One drawing of the three windows (inside an ImGui frame).
    void OnGUI();

    static std::string FormatBytesSize(uint32_t bytes);
    static size_t HeapInUse();

private:
    int handler_ = 0;
};
