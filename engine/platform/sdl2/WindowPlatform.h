#pragma once
// Internal to the platform: the windowed SDL2 backend.

#include "engine/platform/Platform.h"

#include <memory>

namespace engine {

std::unique_ptr<Platform> MakeWindowPlatform(const PlatformConfig& config);

} // namespace engine
