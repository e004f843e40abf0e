#pragma once
// Internal to the platform: SDL_mixer opened for the process, and the clips decoded through it,
// cached by content path, for the sound device of a window. (The headless device opens no device;
// it reads each clip's length from the file, headless/ClipLength.h.) The header forward-declares
// the one SDL_mixer type it holds a pointer to, so the device's header shows no SDL type.

#include "engine/audio/AudioDevice.h"

#include <memory>
#include <string>
#include <unordered_map>

struct Mix_Chunk;

namespace engine {

class MixerClips {
public:
    /// Starts SDL's audio subsystem if nobody has (and stops it again at the end), opens the
    /// mixer at 44100 Hz. A failure is logged once; every clip then reads as NoDevice.
    MixerClips();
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
    /// The same, giving only the clip's length in seconds (0 when it cannot play).
    ClipStatus Load(const std::string& path, double* seconds);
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
