/*
 * Owns the process's single sound device and picks it lazily. The first Device() call after a boot
 * opens the SDL mixer under the "sdl" backend and otherwise falls back to a recorder. Asking for
 * the device name or the recorded events goes through Device() too, so even a query can create the
 * device. A reset hook drops it, so a pointer from Device() must not be kept across boots.
 */
#include "engine/audio/Audio.h"
#include <algorithm>
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/backend/sdl/SdlMixerAudioDevice.h"

namespace {
std::unique_ptr<AudioDevice> g_device;

void EnsureAudioHooked() {
    static bool hooked = false;
    if (hooked) return;
    hooked = true;
    // Each boot picks again: the backend may have changed.
    Engine::AddResetHook([] { g_device.reset(); });
}

std::unique_ptr<AudioDevice> Choose() {
    Backend* backend = Engine::GetBackend();
    if (!backend || std::string(backend->Name()) != "sdl") {
        Debug::Log("[Audio] headless: sounds are recorded, not played");
        return std::make_unique<RecordingAudioDevice>();
    }
    std::string error;
    if (auto device = CreateSdlMixerAudioDevice(&error)) return device;
    Debug::LogWarning("[Audio] no sound device (" + error + "): sounds are recorded, not played");
    return std::make_unique<RecordingAudioDevice>();
}
}  // namespace

AudioDevice* Audio::Device() {
    EnsureAudioHooked();
    if (!g_device) g_device = Choose();
    return g_device.get();
}

std::string Audio::DeviceName() { return Device()->Name(); }

void Audio::UseDevice(std::unique_ptr<AudioDevice> device) {
    EnsureAudioHooked();
    // Passing null leaves no device, so the next Device() call chooses one again.
    g_device = std::move(device);
}

const std::vector<AudioEvent>& Audio::Recorded() {
    // Static so that the returned reference stays valid when there is no recorder.
    static const std::vector<AudioEvent> none;
    auto* rec = dynamic_cast<RecordingAudioDevice*>(Device());
    return rec ? rec->Events() : none;
}

void Audio::ClearRecorded() {
    if (auto* rec = dynamic_cast<RecordingAudioDevice*>(Device())) rec->Clear();
}

int Audio::PlayCount(const std::string& clip) {
    const auto& events = Recorded();
    return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const AudioEvent& e) {
        return e.kind == AudioEvent::Kind::Play && e.clip == clip;
    }));
}
