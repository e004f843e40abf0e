#pragma once
// Internal to the platform: the headless backend. SDL's dummy drivers, the software renderer
// drawing into a surface of the configured size (default 1280 x 720), no vsync, no window.

#include "engine/platform/Platform.h"

#include <memory>

namespace engine {

std::unique_ptr<Platform> MakeHeadlessPlatform(const PlatformConfig& config);

} // namespace engine
