#pragma once
// SDL_mixer opened for the process, and the clips decoded through it, cached by content path.
//
// SDL and SDL_mixer headers are included only by .cpp files of engine/audio/ (in the rest of the
// engine only engine/platform/ includes SDL). The audio module wraps SDL_mixer the way engine/store
// wraps SQLite: headers forward-declare the one type they hold a pointer to, and nothing outside the
// module sees an SDL type.

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioDevice.h"

struct Mix_Chunk;

namespace engine {

class MixerClips {
public:
    /// Starts SDL's audio subsystem if nobody has (and stops it again at the end), opens the
    /// mixer at 44100 Hz. A failure is logged once; every clip then reads as NoDevice. With
    /// `silentDriver`, a subsystem started here uses SDL's dummy driver unless SDL_AUDIODRIVER says
    /// otherwise: a headless run decodes clips without taking the machine's sound card.
    explicit MixerClips(bool silentDriver = false);
    ~MixerClips();
    MixerClips(const MixerClips&) = delete;
    MixerClips& operator=(const MixerClips&) = delete;

    bool IsOpen() const { return opened; }

    struct Clip {
        Mix_Chunk* chunk = nullptr;
        double seconds = 0;
    };
    /// The decoded clip for a content path ("sounds/ButtonClick.ogg"); a failure is remembered
    /// so a missing file is looked for once.
    ClipStatus Load(const std::string& path, const Clip** clip);
    const std::string& LastError() const { return lastError; }

private:
    struct Entry {
        Clip clip;
        ClipStatus status;
        std::string error;
    };
    std::unordered_map<std::string, Entry> clips;
    std::string lastError;
    bool startedSdlAudio = false;
    bool opened = false;
};

} // namespace engine
