/*
 * Draws a memory overlay of three ImGui windows: a small opener, a summary by resource group and a
 * detail list for one group. MemoryProfiler owns the windows and the groups and draws the windows
 * from a debug GUI handler. The windows hold a pointer back to it and switch screens by setting
 * each other's isVisible. Groups are refreshed while they are being drawn, so the figures follow
 * the running program.
 */
#include "effects/MemoryProfiler.h"
#include <imgui.h>
#include <malloc.h>
#include <cmath>
#include <cstdio>
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/audio/AudioClips.h"
#include "engine/debug/DebugGui.h"

namespace {
int g_nextWindowId = 1;

// Replaces {0} with a and any other one-character placeholder with b. It makes a single pass, so
// braces inside the inserted text stay as they are.
std::string Format(const char* fmt, const std::string& a, const std::string& b = "") {
    std::string out;
    for (size_t i = 0; fmt[i]; ++i) {
        if (fmt[i] == '{' && fmt[i + 1] && fmt[i + 2] == '}') {
            out += fmt[i + 1] == '0' ? a : b;
            i += 2;
        } else {
            out += fmt[i];
        }
    }
    return out;
}

// At most two decimals, no trailing zeros.
std::string TwoDecimals(double v) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.2f", std::round(v * 100) / 100);
    std::string s = buf;
    // Zeros are stripped just down to the point, so "10.00" becomes "10" and not "1"; "1.50"
    // becomes "1.5".
    if (s.find('.') != std::string::npos) {
        while (!s.empty() && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
    }
    return s;
}

GuiRect ScreenRect() {
    return {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

void Space(float px) { ImGui::Dummy(ImVec2(0, px)); }
}  // namespace

// ---- windows ----

CustomGUIWindow::CustomGUIWindow() : windowId(g_nextWindowId++) {
    // Captures this, so a window must stay at one address; the profiler holds them by unique_ptr.
    // The virtual call happens at draw time, when the derived override is in place.
    windowDrawHandler = [this](int id) { DrawWindowOverride(id); };
}

void CustomGUIWindow::Draw() {
    if (!isVisible || !windowDrawHandler) return;
    // Applied once, so the user can drag the window afterwards. Its real place and size are read
    // back below.
    ImGui::SetNextWindowPos(ImVec2(windowRect.x, windowRect.y), ImGuiCond_Once);
    ImGuiWindowFlags flags = useAutoLayout ? ImGuiWindowFlags_AlwaysAutoResize : 0;
    // One window shows at a time, so they share one id.
    std::string label = (title.empty() ? std::string(" ") : title) + "###profiler0";
    // Begin returns false when the window is collapsed, but End has to be called in both cases.
    if (ImGui::Begin(label.c_str(), nullptr, flags)) windowDrawHandler(0);
    ImVec2 p = ImGui::GetWindowPos(), s = ImGui::GetWindowSize();
    windowRect = {p.x, p.y, s.x, s.y};
    ImGui::End();
}

ToggleWindow::ToggleWindow(MemoryProfiler* p) : parent(p) {}

void ToggleWindow::DrawWindowOverride(int) {
    screenRect = ScreenRect();
    Space(10);
    if (ImGui::Button("Memory Profiler")) {
        parent->profilerWindow->isVisible = true;
        isVisible = false;
    }
    Space(10);
}

SummaryWindow::SummaryWindow(MemoryProfiler* p) : parent(p) {}

void SummaryWindow::DrawWindowOverride(int) {
    screenRect = ScreenRect();
    // Shows the sum gathered by the previous draw, because the groups are added up further down.
    ImGui::TextUnformatted(Format("Resources Total: {0}", MemoryProfiler::FormatBytesSize(totalGroupsMemory)).c_str());
    totalGroupsMemory = 0;
    for (auto& g : parent->listResourceGroups) {
        bool on = g->IsEnabled();
        if (ImGui::Checkbox(g->GroupTypeName().c_str(), &on)) g->IsEnabled(on);
        // A disabled group is not refreshed, adds nothing to the total and offers no details
        // button.
        if (g->IsEnabled()) {
            g->UpdateProfilerInfo();
            totalGroupsMemory += g->GroupMemSize();
            ImGui::SameLine();
            // ImGui hides the text after ## but includes it in the id, so two groups with equal
            // counts and sizes remain separate buttons.
            std::string label = Format("({0} -> {1})", std::to_string(g->NumResources()),
                                       MemoryProfiler::FormatBytesSize(g->GroupMemSize())) +
                                "##" + g->GroupTypeName();
            if (ImGui::Button(label.c_str())) {
                // A borrowed pointer: the group stays owned by listResourceGroups.
                parent->detailsWindow->userObject = g.get();
                parent->detailsWindow->isVisible = true;
                isVisible = false;
                break;
            }
        }
        Space(5);
    }
    // FormatBytesSize takes 32 bits, so the heap size is capped first. 5 GB then shows as 4 GB; a
    // bare cast would wrap it to 1 GB.
    ImGui::TextUnformatted(Format("MonoHeapMemory:{0}", MemoryProfiler::FormatBytesSize(
                                                            static_cast<uint32_t>(std::min<size_t>(MemoryProfiler::HeapInUse(), 0xFFFFFFFFu))))
                               .c_str());
    Space(25);
    if (ImGui::Button("Unload Unused Assets")) AudioClips::ClearCache();
    Space(10);
    // Asks the C library to return free heap memory to the system; it releases no live objects.
    if (ImGui::Button("Garbage Collect")) malloc_trim(0);
    Space(10);
    if (ImGui::Button("Close")) {
        isVisible = false;
        parent->toggleWindow->isVisible = true;
    }
}

DetailsWindow::DetailsWindow(MemoryProfiler* p) : parent(p) { title = "Memory Details"; }

void DetailsWindow::DrawWindowOverride(int) {
    screenRect = ScreenRect();
    IProfilerResourcesGroup* g = userObject;
    if (!g) return;
    g->UpdateProfilerInfo();
    std::string size = MemoryProfiler::FormatBytesSize(g->GroupMemSize());
    ImGui::TextUnformatted(Format(g->FilterSnapshotResources() ? "{0} - (New) Total Memory: {1}" : "{0} - Total Memory: {1}",
                                  g->GroupTypeName(), size)
                               .c_str());
    ImGui::BeginChild("list", ImVec2(screenRect.width * 0.4f, screenRect.height * 0.75f), true);
    for (const auto& [name, bytes] : g->ResourcesInfo()) {
        std::string s = MemoryProfiler::FormatBytesSize(bytes);
        if (name.empty()) ImGui::TextColored(ImVec4(0, 1, 0, 1), "%s", Format("{0} -> (MemAllocated)", s).c_str());
        else ImGui::TextUnformatted(Format("{0} -> {1}", s, name).c_str());
    }
    // Read before EndChild, while the list is still the current ImGui window.
    detailsWinScroll[1] = ImGui::GetScrollY();
    ImGui::EndChild();
    if (ImGui::Button("Show New MemAllocs")) {
        g->CreateResourcesSnapshot();
        g->ClearResourcesInfo();
        g->FilterSnapshotResources(true);
    }
    Space(10);
    if (ImGui::Button("Show All")) {
        g->ClearResourcesSnapshot();
        g->FilterSnapshotResources(false);
    }
    Space(10);
    if (ImGui::Button("Close")) {
        isVisible = false;
        parent->profilerWindow->isVisible = true;
    }
}

// ---- the profiler ----

void MemoryProfiler::Awake() {
    screenRect = ScreenRect();
    // A second profiler removes itself here, before it builds windows or registers a handler.
    if (instance && instance != this) {
        Destroy(gameObject());
        return;
    }
    instance = this;
    DontDestroyOnLoad(gameObject());
    toggleWindow = std::make_unique<ToggleWindow>(this);
    profilerWindow = std::make_unique<SummaryWindow>(this);
    detailsWindow = std::make_unique<DetailsWindow>(this);
    toggleWindow->isVisible = true;
    toggleWindow->windowRect = {10, 10, 0, 0};
    profilerWindow->windowRect = {10, 10, 0, 0};
    detailsWindow->windowRect = {10, 10, 0, 0};
    listResourceGroups.push_back(std::make_unique<ProfilerResourcesGroup<TextureResources>>());
    listResourceGroups.push_back(std::make_unique<ProfilerResourcesGroup<AudioClipResources>>());
    listResourceGroups.push_back(std::make_unique<ProfilerResourcesGroup<MeshResources>>());
    listResourceGroups.push_back(std::make_unique<ProfilerResourcesGroup<MaterialResources>>());
    listResourceGroups.push_back(std::make_unique<ProfilerResourcesGroup<GameObjectResources>>());
    // Registered last, because OnGUI uses the three windows without checking them.
    handler_ = DebugGui::AddHandler([this] { OnGUI(); });
}

void MemoryProfiler::OnDestroy() {
    // The handler captured this, so it must not outlive the object.
    if (handler_) DebugGui::RemoveHandler(handler_);
    handler_ = 0;
    // The comparison keeps a duplicate's teardown from clearing the live instance.
    if (instance == this) instance = nullptr;
}

void MemoryProfiler::OnGUI() {
    screenRect = ScreenRect();
    toggleWindow->Draw();
    // Drawn after the opener, so a click there brings up the summary in the same frame; going back
    // takes until the next one.
    profilerWindow->Draw();
    detailsWindow->Draw();
}

// Units step by 1024 and the unit is chosen before rounding: 1536 gives "1.5 KB", while 1048575
// gives "1024 KB".
std::string MemoryProfiler::FormatBytesSize(uint32_t bytes) {
    if (bytes == 0) return "0 B";
    if (bytes < 1024) return TwoDecimals(bytes) + " B";
    if (bytes < 1048576) return TwoDecimals(bytes / 1024.0) + " KB";
    if (bytes < 1073741824) return TwoDecimals(bytes / 1048576.0) + " MB";
    return TwoDecimals(bytes / 1073741824.0) + " GB";
}

size_t MemoryProfiler::HeapInUse() {
    struct mallinfo2 mi = mallinfo2();
    // Large blocks that malloc maps on their own are not counted in uordblks, so hblkhd is added.
    return mi.uordblks + mi.hblkhd;
}
