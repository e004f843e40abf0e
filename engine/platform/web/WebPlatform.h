#pragma once
// Internal to the platform: the web backend (a page's canvas under emscripten).

#include "engine/platform/Platform.h"

#include <memory>

namespace engine {

std::unique_ptr<Platform> MakeWebPlatform(const PlatformConfig& config);

} // namespace engine
