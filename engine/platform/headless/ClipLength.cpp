/*
 * Works out a clip's playing time from the raw bytes of its file. ReadClipLength picks the parser
 * by the leading signature, not by a file name. The Ogg path walks page by page, checking each
 * checksum, and divides the last sample position it accepts by the rate from the first page. The
 * WAV path walks the chunks until it reaches the sound data, which needs the format chunk before
 * it. Damage in the Ogg headers makes a clip unreadable, while damage or a cut later on leaves it
 * playable.
 */
#include "engine/platform/headless/ClipLength.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace engine {

namespace {

// Built byte by byte, so neither the host's byte order nor the alignment of p matters. The casts
// come before the shifts because a byte of 128 or more shifted by 24 would not fit a signed int.
std::uint32_t Le32(const unsigned char* p) {
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
           (std::uint32_t(p[3]) << 24);
}

std::uint16_t Le16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint64_t Le64(const unsigned char* p) {
    return std::uint64_t(Le32(p)) | (std::uint64_t(Le32(p + 4)) << 32);
}

/// The Ogg page checksum: CRC-32 with polynomial 0x04c11db7, not reflected, starting at zero.
const std::array<std::uint32_t, 256>& CrcTable() {
    // Built once, on first use. Entry i is the checksum remainder of the single byte i, which lets
    // PageCrc take a byte per step instead of a bit.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t r = i << 24;
            for (int b = 0; b < 8; ++b)
                r = (r & 0x80000000u) ? (r << 1) ^ 0x04c11db7u : r << 1;
            t[i] = r;
        }
        return t;
    }();
    return table;
}

std::uint32_t PageCrc(const unsigned char* page, std::size_t size) {
    const auto& table = CrcTable();
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < size; ++i) {
        // The checksum field itself (bytes 22..25) counts as zero.
        const unsigned char byte = (i >= 22 && i < 26) ? 0 : page[i];
        crc = (crc << 8) ^ table[((crc >> 24) ^ byte) & 0xff];
    }
    return crc;
}

constexpr std::size_t kPageHeader = 27;
constexpr unsigned char kEndOfStream = 0x04;
// All bits set marks a page on which no packet ends, so it carries no sample position.
constexpr std::uint64_t kNoGranule = ~std::uint64_t(0);
constexpr int kVorbisHeaders = 3; // identification, comment, setup

ClipStatus OggVorbisLength(const std::string& bytes, double& seconds, std::string& error) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t size = bytes.size();
    std::uint32_t serial = 0;
    std::uint32_t rate = 0;
    std::uint64_t samples = 0;
    int packets = 0; // completed packets of the stream; the first three are its headers
    std::size_t at = 0;
    // Captures the position by reference, so the message names the start of the page being read
    // when it is called.
    auto refuse = [&](const char* what) {
        error = std::string(what) + " at byte " + std::to_string(at);
        return ClipStatus::Unreadable;
    };
    while (at < size) {
        // Taken before this page's packets are counted, so the page that completes the headers is
        // still treated as a header page.
        const bool inHeaders = packets < kVorbisHeaders;
        // The size test comes first: it keeps the signature, the version byte and the segment
        // count at offset 26 within the data.
        if (size - at < kPageHeader || std::memcmp(data + at, "OggS", 4) != 0 || data[at + 4] != 0) {
            if (inHeaders) return refuse(at == 0 ? "no Ogg page" : "a broken Ogg header page");
            break; // what follows is not a page: the decoder plays up to here
        }
        const unsigned char* page = data + at;
        const std::size_t segments = page[26];
        std::size_t body = 0;
        int ended = 0;
        // A segment of 255 bytes means the packet goes on, a shorter one ends it: sizes 255, 255,
        // 40 are one packet of 550 bytes, and 255, 0 one of 255. The bound stops at the end of the
        // file; the page size computed below then exceeds what is left, and the page counts as
        // cut.
        for (std::size_t s = 0; s < segments && kPageHeader + s < size - at; ++s) {
            body += page[kPageHeader + s];
            if (page[kPageHeader + s] < 255) ++ended;
        }
        const std::size_t pageSize = kPageHeader + segments + body;
        if (size - at < pageSize) {
            // A file cut short plays up to its last whole page, as a decoder plays it.
            if (inHeaders) return refuse("an Ogg file cut in its headers");
            break;
        }
        if (PageCrc(page, pageSize) != Le32(page + 22)) {
            // A decoder skips a damaged page of sound, but cannot start without the headers.
            if (inHeaders) return refuse("a damaged Ogg header page");
            at += pageSize;
            continue;
        }
        if (at == 0) {
            // The first page holds the identification header alone.
            const unsigned char* packet = page + kPageHeader + segments;
            if (body < 30 || packet[0] != 1 || std::memcmp(packet + 1, "vorbis", 6) != 0)
                return refuse("no Vorbis stream");
            rate = Le32(packet + 12);
            if (Le32(packet + 7) != 0 || packet[11] == 0 || rate == 0 || (packet[29] & 1) == 0)
                return refuse("a malformed Vorbis header");
            serial = Le32(page + 14);
        }
        // Pages of other streams interleaved in the file carry another serial number and are
        // stepped over.
        if (Le32(page + 14) == serial) {
            packets += ended;
            const std::uint64_t granule = Le64(page + 6);
            // The position is a running total, so the latest one replaces the earlier: 96000 at a
            // rate of 48000 gives 2 seconds.
            if (!inHeaders && granule != kNoGranule) samples = granule;
            if (page[5] & kEndOfStream) break;
        }
        at += pageSize;
    }
    if (packets < kVorbisHeaders) return refuse("an Ogg file cut in its headers");
    // The rate cannot be zero here: three counted packets mean the first page passed its checks.
    seconds = static_cast<double>(samples) / rate;
    return ClipStatus::Ok;
}

ClipStatus WavLength(const std::string& bytes, double& seconds, std::string& error) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t size = bytes.size();
    std::uint32_t byteRate = 0;
    std::uint16_t format = 0;
    // Chunks start after the 12 bytes of RIFF, size and WAVE that ReadClipLength has already
    // checked for.
    for (std::size_t at = 12; at + 8 <= size;) {
        const std::uint32_t chunk = Le32(data + at + 4);
        const unsigned char* body = data + at + 8;
        if (std::memcmp(data + at, "fmt ", 4) == 0 && chunk >= 16 && at + 8 + 16 <= size) {
            format = Le16(body);
            byteRate = Le32(body + 8);
        } else if (std::memcmp(data + at, "data", 4) == 0) {
            // PCM, IEEE float, or the extensible header around either.
            if (byteRate == 0 || (format != 1 && format != 3 && format != 0xfffe)) {
                error = "a WAV file in a format that cannot be played";
                return ClipStatus::Unreadable;
            }
            // A file cut short counts just the bytes it holds. With 44100 bytes held at 88200
            // bytes per second, the clip lasts 0.5 seconds.
            const std::size_t held = std::min<std::size_t>(chunk, size - at - 8);
            seconds = static_cast<double>(held) / byteRate;
            return ClipStatus::Ok;
        }
        // Chunks are padded to an even length: one of 5 bytes moves on by 8 + 5 + 1 = 14.
        at += 8 + std::size_t(chunk) + (chunk & 1);
    }
    error = "a WAV file without sound data";
    return ClipStatus::Unreadable;
}

} // namespace

ClipStatus ReadClipLength(const std::string& bytes, double& seconds, std::string& error) {
    seconds = 0;
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0)
        return OggVorbisLength(bytes, seconds, error);
    if (bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 &&
        std::memcmp(bytes.data() + 8, "WAVE", 4) == 0)
        return WavLength(bytes, seconds, error);
    error = "not an Ogg Vorbis or WAV file";
    return ClipStatus::Unreadable;
}

} // namespace engine
