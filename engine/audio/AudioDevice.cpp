/*
 * Hands out voice handles counting up from 1, so 0 stays free for none.
 */
#include "engine/audio/AudioDevice.h"

namespace engine {

VoiceId AudioDevice::NextVoiceId() {
    static VoiceId next = 1;
    return next++;
}

} // namespace engine
