#pragma once
// Internal to the platform: PNG files of screenshots, contact sheets and test references. Written
// for speed, since a play script takes many: rows unfiltered, one fast deflate pass (a flat,
// cartoon-like frame compresses about as well as with the slow default, in a tenth of the time).
// An opaque picture is written as RGB, one with any transparency as RGBA; every pixel reads back
// exactly as it was. A screen is opaque whatever its alpha says (blending leaves it a little under
// full here and there), so a screenshot is written as RGB.

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

enum class PngAlpha { AsNeeded, Opaque };

/// Writes 0xAARRGGBB pixels, `stride` pixels apart from row to row, to a PNG file. False with
/// the reason in `error` when it cannot.
bool WritePng(const std::uint32_t* pixels, int width, int height, std::size_t stride, const std::string& path,
              std::string& error, PngAlpha alpha = PngAlpha::AsNeeded);

} // namespace engine
