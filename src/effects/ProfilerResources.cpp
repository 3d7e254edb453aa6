// What the memory overlay counts for each kind of resource. Our engine makes its pictures and
// sounds from descriptions, so the sizes are those of what it made: a sprite's picture at the
// drawing resolution, a clip's samples, a line's or particle system's points.
#include <functional>
#include <set>
#include "effects/ProfilerResourcesGroup.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/audio/AudioClips.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteLibrary.h"

namespace {
// Pixels a world unit of sprite takes when drawn.
constexpr float kPixelsPerUnit = 64;

// Sizes too big for 32 bits stop at the maximum instead of wrapping round to a small number.
uint32_t Clamp32(size_t n) { return n > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(n); }
}  // namespace

// Lets the group template in the header read the frame number without including the engine's clock
// there.
int ProfilerFrameCount() { return Time::frameCount; }

// Sprites are known here by name alone, so the name's hash serves as the id and stays the same
// from one measurement to the next.
std::vector<ProfiledResource> TextureResources::Enumerate() {
    std::vector<ProfiledResource> out;
    for (const std::string& name : SpriteLibrary::Names()) {
        Vector2 s = SpriteLibrary::Size(name);
        // Sides are at least one pixel, and a pixel takes four bytes: a sprite of 2 by 1.5 units
        // is 128 x 96 x 4 = 49152 bytes.
        size_t w = static_cast<size_t>(std::max(1.0f, s.x * kPixelsPerUnit));
        size_t h = static_cast<size_t>(std::max(1.0f, s.y * kPixelsPerUnit));
        out.push_back({std::hash<std::string>{}(name), name, Clamp32(w * h * 4)});
    }
    return out;
}

// Counts 16-bit samples, so 44100 of them are 88200 bytes. The clip's address is its id, which
// identifies it only while it stays loaded.
std::vector<ProfiledResource> AudioClipResources::Enumerate() {
    std::vector<ProfiledResource> out;
    for (const AudioClipPtr& c : AudioClips::Loaded())
        out.push_back({reinterpret_cast<uintptr_t>(c.get()), c->name, Clamp32(c->samples.size() * sizeof(int16_t))});
    return out;
}

// Puts lines and particle systems in one group. A line is charged for the points it has, a
// particle system for its full capacity however few particles are alive; a negative capacity
// counts as 0.
std::vector<ProfiledResource> MeshResources::Enumerate() {
    std::vector<ProfiledResource> out;
    for (LineRenderer* l : Engine::FindObjectsOfType<LineRenderer>(true))
        out.push_back({reinterpret_cast<uintptr_t>(l), l->gameObject()->name,
                       Clamp32(sizeof(LineRenderer) + l->positions().size() * sizeof(Vector3))});
    for (ParticleSystem* p : Engine::FindObjectsOfType<ParticleSystem>(true))
        out.push_back({reinterpret_cast<uintptr_t>(p), p->gameObject()->name,
                       Clamp32(sizeof(ParticleSystem) + static_cast<size_t>(std::max(p->maxParticles, 0)) *
                                                           sizeof(ParticleSystem::Particle))});
    return out;
}

std::vector<ProfiledResource> MaterialResources::Enumerate() {
    std::vector<ProfiledResource> out;
    std::set<const Material*> seen;
    for (Renderer* r : Engine::FindObjectsOfType<Renderer>(true)) {
        const Material* m = r->sharedMaterial.get();
        // Renderers can share a material; the set lets it through the first time only, so its
        // memory is counted once.
        if (!m || !seen.insert(m).second) continue;
        out.push_back({reinterpret_cast<uintptr_t>(m), m->name, Clamp32(sizeof(Material) + m->colors().size() * 48)});
    }
    return out;
}

// Charges each object for its own structure alone, without its components, so the group's total is
// the object count times one fixed size.
std::vector<ProfiledResource> GameObjectResources::Enumerate() {
    std::vector<ProfiledResource> out;
    for (const auto& go : Engine::AllObjects())
        if (go) out.push_back({reinterpret_cast<uintptr_t>(go.get()), go->name, Clamp32(sizeof(GameObject))});
    return out;
}
