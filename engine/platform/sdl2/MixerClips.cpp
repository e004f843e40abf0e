#include "engine/platform/sdl2/MixerClips.h"

#include "engine/core/Log.h"
#include "engine/scene/Content.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace engine {

namespace {
constexpr int kFrequency = 44100;
// Every sound of the game is mono: a mono device keeps decoded clips at half the memory.
constexpr int kChannels = 1;
constexpr int kChunkSize = 1024;
} // namespace

MixerClips::MixerClips() {
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Error(std::string("audio: cannot start SDL audio (") + SDL_GetError() +
                       "); sounds are silent");
            return;
        }
        startedSdlAudio = true;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannels, kChunkSize) != 0) {
        Log::Error(std::string("audio: cannot open the audio device (") + Mix_GetError() +
                   "); sounds are silent");
        return;
    }
    opened = true;
}

MixerClips::~MixerClips() {
    if (opened) {
        Mix_HaltChannel(-1);
        for (auto& [path, entry] : clips)
            if (entry.clip.chunk) Mix_FreeChunk(entry.clip.chunk);
        Mix_CloseAudio();
    }
    clips.clear();
    // Mix_Quit unloads the decoders for every user of SDL_mixer; only the last one may call it.
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0) Mix_Quit();
    if (startedSdlAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

ClipStatus MixerClips::Load(const std::string& path, const Clip** clip) {
    *clip = nullptr;
    auto it = clips.find(path);
    if (it == clips.end()) {
        Entry entry{{}, ClipStatus::Ok, {}};
        const auto file = Content::Resolve(path);
        if (!opened) {
            entry.status = ClipStatus::NoDevice;
            entry.error = "no audio device";
        } else if (!file || !Content::Exists(path)) {
            entry.status = ClipStatus::Missing;
            entry.error = "no such file under " + Content::Root().string();
        } else if (Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromFile(file->string().c_str(), "rb"), 1)) {
            int frequency = 0, channels = 0;
            Uint16 format = 0;
            Mix_QuerySpec(&frequency, &format, &channels);
            // The chunk holds the whole clip converted to the device format, so its byte length
            // over the bytes per second is exactly how long the device plays it.
            const double bytesPerSecond =
                double(frequency) * double(channels) * double(SDL_AUDIO_BITSIZE(format) / 8);
            entry.clip = {chunk, bytesPerSecond > 0 ? double(chunk->alen) / bytesPerSecond : 0.0};
        } else {
            entry.status = ClipStatus::Unreadable;
            entry.error = Mix_GetError();
        }
        it = clips.emplace(path, std::move(entry)).first;
    }
    lastError = it->second.error;
    if (it->second.status == ClipStatus::Ok) *clip = &it->second.clip;
    return it->second.status;
}

ClipStatus MixerClips::Load(const std::string& path, double* seconds) {
    const Clip* clip = nullptr;
    const ClipStatus status = Load(path, &clip);
    if (seconds) *seconds = clip ? clip->seconds : 0.0;
    return status;
}

} // namespace engine
