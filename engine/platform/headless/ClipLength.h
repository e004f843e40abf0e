#pragma once
// Internal to the platform: how long a clip plays, read from the file's own headers without
// decoding a sample or opening a sound device, so a headless run starts and ends at once.
//
// Ogg Vorbis: the identification header gives the sample rate, the last page's granule position
// the number of samples, which is where a decoder stops; every page's checksum is verified on the
// way, so a damaged file is refused as a decoder would refuse it. WAV (PCM or float): the data
// chunk over the byte rate. Anything else cannot be played headless and says so.

#include "engine/audio/AudioDevice.h"

#include <string>

namespace engine {

/// Reads the clip file's length. On Unreadable, `error` says what is wrong and where.
ClipStatus ReadClipLength(const std::string& bytes, double& seconds, std::string& error);

} // namespace engine
