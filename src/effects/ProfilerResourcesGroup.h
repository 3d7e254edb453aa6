/*
 * Measures loaded resources by kind. A kind supplies a name and a listing function, and the
 * template turns it into a group behind a common interface, so different kinds can sit in one
 * list. A measurement refreshes the count, the total and the name and size list together, at most
 * once for a given frame. A snapshot remembers the ids present at one moment, and later
 * measurements can leave those out to show what has been loaded since.
 */
#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

// One measured resource: its instance number, name and size in bytes.
struct ProfiledResource {
    // Tells resources of one kind apart between a snapshot and a later measurement; depending on
    // the kind it is an address or a hash of the name.
    uintptr_t id = 0;
    std::string name;
    uint32_t size = 0;
};

// A kind of loaded resource the memory overlay measures.
class IProfilerResourcesGroup {
public:
    // The overlay owns its groups through pointers to this interface, so deleting one has to reach
    // the derived class.
    virtual ~IProfilerResourcesGroup() = default;
    virtual const std::string& GroupTypeName() const = 0;
    virtual void GroupTypeName(const std::string& name) = 0;
    virtual bool IsEnabled() const = 0;
    virtual void IsEnabled(bool on) = 0;
    virtual int NumResources() const = 0;
    // Refers to the group's own list, which the next measurement or ClearResourcesInfo changes;
    // copy it to keep it.
    virtual const std::vector<std::pair<std::string, uint32_t>>& ResourcesInfo() const = 0;
    virtual uint32_t GroupMemSize() const = 0;
    virtual bool FilterSnapshotResources() const = 0;
    virtual void FilterSnapshotResources(bool on) = 0;
    virtual const std::set<uintptr_t>& LastResourcesSnapshot() const = 0;
    virtual void CreateResourcesSnapshot() = 0;
    virtual void ClearResourcesSnapshot() = 0;
    virtual void UpdateProfilerInfo() = 0;
    // Empties the listed resources (the list is refilled by the next measurement).
    virtual void ClearResourcesInfo() = 0;
};

// The group of kind T: T::kName names it and T::Enumerate() lists the loaded resources,
// inactive and hidden ones too.
template <class T>
class ProfilerResourcesGroup : public IProfilerResourcesGroup {
public:
    // Stored for the caller: the measuring code here does not look at it.
    bool isEnabled = true;
    std::string typeName = T::kName;
    // Frame of the last measurement or snapshot; -1 stands for none and lets the next one through.
    int lastFrameProfilerInfoUpdated = -1;
    // Counts all resources found, including those the filter leaves out of the list and the total.
    int numResources = 0;
    std::set<uintptr_t> snapshotResourcesIds;
    // Read when a measurement is made, so switching it leaves the current list as it is until the
    // next one.
    bool filterSnapshotResources = false;
    std::vector<std::pair<std::string, uint32_t>> listResourcesInfo;
    uint32_t totalMemSize = 0;

    const std::string& GroupTypeName() const override { return typeName; }
    void GroupTypeName(const std::string& name) override { typeName = name; }
    bool IsEnabled() const override { return isEnabled; }
    void IsEnabled(bool on) override { isEnabled = on; }
    int NumResources() const override { return numResources; }
    const std::vector<std::pair<std::string, uint32_t>>& ResourcesInfo() const override { return listResourcesInfo; }
    uint32_t GroupMemSize() const override { return totalMemSize; }
    bool FilterSnapshotResources() const override { return filterSnapshotResources; }
    void FilterSnapshotResources(bool on) override { filterSnapshotResources = on; }
    const std::set<uintptr_t>& LastResourcesSnapshot() const override { return snapshotResourcesIds; }
    // Resetting the frame lets the snapshot go ahead even if the group was already measured in
    // this frame. Afterwards the frame counts as done, so UpdateProfilerInfo changes nothing until
    // the next one.
    void CreateResourcesSnapshot() override {
        lastFrameProfilerInfoUpdated = -1;
        InternalUpdateProfilerInfo(true, false);
    }
    // With no ids left, the filter hides nothing.
    void ClearResourcesSnapshot() override { snapshotResourcesIds.clear(); }
    void UpdateProfilerInfo() override { InternalUpdateProfilerInfo(false, filterSnapshotResources); }
    // Empties the list alone; the count and total keep their last values, and the list fills again
    // in a later frame.
    void ClearResourcesInfo() override { listResourcesInfo.clear(); }

    // Does the work for both snapshots and measurements. Listing a kind can mean going through the
    // whole scene, so repeated calls with the same frame return at once.
    void InternalUpdateProfilerInfo(bool createSnapshot, bool filterOutSnapshot, int frame = CurrentFrame()) {
        if (lastFrameProfilerInfoUpdated == frame) return;
        lastFrameProfilerInfoUpdated = frame;
        std::vector<ProfiledResource> found = T::Enumerate();
        if (createSnapshot) {
            snapshotResourcesIds.clear();
            for (const ProfiledResource& r : found) snapshotResourcesIds.insert(r.id);
            // A snapshot stops here, leaving the displayed count, total and list untouched.
            return;
        }
        numResources = static_cast<int>(found.size());
        listResourcesInfo.clear();
        totalMemSize = 0;
        for (const ProfiledResource& r : found) {
            // With 10 resources found, 4 of them in the snapshot and the filter on, the list and
            // total cover 6 while numResources stays 10.
            if (filterOutSnapshot && snapshotResourcesIds.count(r.id)) continue;
            totalMemSize += r.size;
            listResourcesInfo.emplace_back(Trim(r.name), r.size);
        }
    }

private:
    static int CurrentFrame();
    // Cuts blanks from both ends: two spaces, "tree" and a space give a = 2 and b = 5, so four
    // characters are kept. A name of blanks alone becomes empty.
    static std::string Trim(const std::string& s) {
        size_t a = s.find_first_not_of(" \t\r\n");
        if (a == std::string::npos) return "";
        size_t b = s.find_last_not_of(" \t\r\n");
        return s.substr(a, b - a + 1);
    }
};

// The five kinds, in the overlay's order.
struct TextureResources {
    static constexpr const char* kName = "Texture";
    static std::vector<ProfiledResource> Enumerate();
};
struct AudioClipResources {
    static constexpr const char* kName = "AudioClip";
    static std::vector<ProfiledResource> Enumerate();
};
struct MeshResources {
    static constexpr const char* kName = "Mesh";
    static std::vector<ProfiledResource> Enumerate();
};
struct MaterialResources {
    static constexpr const char* kName = "Material";
    static std::vector<ProfiledResource> Enumerate();
};
struct GameObjectResources {
    static constexpr const char* kName = "GameObject";
    static std::vector<ProfiledResource> Enumerate();
};

// Has to be declared before the template member below, whose call does not depend on T and is
// looked up where it is written.
int ProfilerFrameCount();
template <class T>
int ProfilerResourcesGroup<T>::CurrentFrame() {
    return ProfilerFrameCount();
}
