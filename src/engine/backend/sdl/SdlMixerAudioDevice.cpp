/*
 * Plays clips on a fixed set of SDL_mixer channels and hands out voice numbers that stay distinct
 * from the channels, which get reused. Playing a clip converts it once to a mixer chunk, starts it
 * on a free channel and records the new voice as that channel's owner. Later calls look the voice
 * up among the owners and do nothing when it has lost its channel. The factory opens the audio
 * subsystem and device first, and the destructor closes them.
 */
#include "engine/backend/sdl/SdlMixerAudioDevice.h"
#include <SDL.h>
#include <SDL_mixer.h>
#include <map>
#include <vector>
#include "engine/Debug.h"

namespace {
constexpr int kChannels = 64;

class SdlMixerAudioDevice : public AudioDevice {
public:
    SdlMixerAudioDevice() : owner_(kChannels, 0) {}
    ~SdlMixerAudioDevice() override {
        // Only while the audio subsystem is still up: after SDL_Quit the mixer is gone already.
        if (SDL_WasInit(SDL_INIT_AUDIO)) {
            // Playback stops before the chunks it reads are freed, and the chunks go before the
            // mixer closes.
            Mix_HaltChannel(-1);
            for (auto& [clip, chunk] : chunks_) Mix_FreeChunk(chunk);
            Mix_CloseAudio();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }

    const char* Name() const override { return "sdl_mixer"; }

    int Play(const AudioClipPtr& clip, float volume, bool loop) override {
        Mix_Chunk* chunk = ChunkFor(clip);
        if (!chunk) return 0;
        int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0 || channel >= kChannels) return 0;   // every channel busy: dropped
        // The channel is known only once playing starts, and it would otherwise keep the volume of
        // its previous sound.
        Mix_Volume(channel, ToMixVolume(volume));
        int voice = nextVoice_++;
        // Replaces the earlier owner: if voice 3 ended on channel 0 and voice 9 now has it,
        // Stop(3) finds no channel and voice 9 plays on.
        owner_[channel] = voice;
        return voice;
    }

    void Pause(int voice) override {
        if (int ch = ChannelOf(voice); ch >= 0) Mix_Pause(ch);
    }
    void Resume(int voice) override {
        if (int ch = ChannelOf(voice); ch >= 0) Mix_Resume(ch);
    }
    void Stop(int voice) override {
        if (int ch = ChannelOf(voice); ch >= 0) {
            Mix_HaltChannel(ch);
            owner_[ch] = 0;
        }
    }
    void SetVolume(int voice, float volume) override {
        if (int ch = ChannelOf(voice); ch >= 0) Mix_Volume(ch, ToMixVolume(volume));
    }

private:
    static int ToMixVolume(float v) {
        if (v < 0) v = 0;
        if (v > 1) v = 1;
        // Adding 0.5 rounds to the nearest step: with a maximum of 128, 0.7 gives 90.1, cut to 90.
        return static_cast<int>(v * MIX_MAX_VOLUME + 0.5f);
    }

    // A channel that finished on its own may have been given to a newer voice: only the
    // voice that owns the channel may touch it.
    int ChannelOf(int voice) const {
        // Zero marks an unowned channel and is also what Play returns on failure, so it must not
        // match one.
        if (voice <= 0) return -1;
        for (int ch = 0; ch < kChannels; ++ch)
            if (owner_[ch] == voice) return ch;
        return -1;
    }

    Mix_Chunk* ChunkFor(const AudioClipPtr& clip) {
        if (!clip || clip->Samples().empty()) return nullptr;
        auto it = chunks_.find(clip.get());
        if (it != chunks_.end()) return it->second;
        std::vector<uint8_t> wav = clip->ToWav();
        // The WAV bytes need to last only through the load; the 1 passed below makes the mixer
        // close the reader.
        SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
        Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;   // converted to the device format
        if (!chunk) {
            Debug::LogWarning("[Audio] cannot load clip " + clip->name + ": " + Mix_GetError());
            // Failures are not remembered, so playing the clip again retries and logs again.
            return nullptr;
        }
        keep_.push_back(clip);
        chunks_[clip.get()] = chunk;
        return chunk;
    }

    std::vector<AudioClipPtr> keep_;   // clips whose chunks we hold, so their keys stay valid
    std::map<const AudioClip*, Mix_Chunk*> chunks_;
    std::vector<int> owner_;
    int nextVoice_ = 1;
};
}  // namespace

std::unique_ptr<AudioDevice> CreateSdlMixerAudioDevice(std::string* error) {
    auto fail = [&](const std::string& what) -> std::unique_ptr<AudioDevice> {
        if (error) *error = what;
        return nullptr;
    };
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail(std::string("no audio driver: ") + SDL_GetError());
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // The message is copied before the subsystem shuts down, as that could change it.
        std::string why = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail("cannot open the sound device: " + why);
    }
    // Matches the size of owner_, which is indexed by channel.
    Mix_AllocateChannels(kChannels);
    return std::make_unique<SdlMixerAudioDevice>();
}
