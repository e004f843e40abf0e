#pragma once
// A picture in memory: 32-bit pixels 0xAARRGGBB (straight alpha), rows top to bottom. The render
// module makes and caches these; the platform turns them into textures.

#include <cstdint>
#include <vector>

namespace engine {

struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    /// Unique for the life of the process, so a backend can key its textures by it.
    std::uint64_t id = 0;

    std::size_t Bytes() const { return pixels.size() * sizeof(std::uint32_t); }
    std::uint8_t AlphaAt(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height || pixels.empty()) return 0;
        return static_cast<std::uint8_t>(pixels[static_cast<std::size_t>(y) * width + x] >> 24);
    }
    static std::uint64_t NextId();
};

} // namespace engine
