/*
 * Encodes 32-bit pixels as a PNG in memory and then writes it to disk in three pieces. WritePng
 * picks RGB or RGBA, lays the rows out with their filter bytes, compresses them with libdeflate or
 * wraps them in stored blocks, and builds the pixel chunk in place around the result. The small
 * chunks before and after it go through Chunk. The file is opened after the encoding has
 * succeeded, so an encoding failure leaves an existing file untouched.
 */
#include "engine/platform/PngWriter.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

// The web build has no libdeflate; it writes the pixels in stored (uncompressed) deflate blocks,
// which every PNG reader takes.
#if __has_include(<libdeflate.h>) && !defined(TIARA_PNG_STORED)
#include <libdeflate.h>
#define TIARA_PNG_DEFLATE 1
#endif

namespace engine {

namespace {

#ifdef TIARA_PNG_DEFLATE
constexpr int kFastest = 1;

std::uint32_t Crc32(const unsigned char* data, std::size_t size) {
    return libdeflate_crc32(0, data, size);
}
#else
// Table-driven CRC-32: the table holds the remainder of each byte value and is built once, on
// first use. The start value and the final inversion are those of the standard CRC, so the result
// equals what libdeflate_crc32 gives from 0.
std::uint32_t Crc32(const unsigned char* data, std::size_t size) {
    static const auto table = [] {
        std::vector<std::uint32_t> t(256);
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xffffffffu;
    for (std::size_t i = 0; i < size; ++i)
        c = table[(c ^ data[i]) & 0xff] ^ (c >> 8);
    return c ^ 0xffffffffu;
}

/// A zlib stream of stored blocks (at most 65,535 bytes each) around `raw`; its size.
std::size_t ZlibStored(const unsigned char* raw, std::size_t size, unsigned char* out) {
    unsigned char* start = out;
    *out++ = 0x78;
    *out++ = 0x01;
    // The two Adler-32 sums of the uncompressed bytes. Reducing them at each byte keeps both below
    // 65521, so each fits its 16-bit half of the checksum.
    std::uint32_t a = 1, b = 0;
    std::size_t done = 0;
    // The loop runs at least once, so empty input still gets its one final block. For 70,000 bytes
    // it writes 65,535 with flag 0, then 4,465 with flag 1.
    do {
        const std::size_t n = std::min<std::size_t>(size - done, 65535);
        *out++ = done + n == size ? 1 : 0;
        // The block length and its complement, low byte first: 4,465 is 0x1171 and gives 71 11 8e
        // ee.
        out[0] = static_cast<unsigned char>(n);
        out[1] = static_cast<unsigned char>(n >> 8);
        out[2] = static_cast<unsigned char>(~n);
        out[3] = static_cast<unsigned char>(~n >> 8);
        out += 4;
        std::memcpy(out, raw + done, n);
        for (std::size_t i = 0; i < n; ++i) {
            a = (a + raw[done + i]) % 65521;
            b = (b + a) % 65521;
        }
        out += n;
        done += n;
    } while (done < size);
    const std::uint32_t adler = (b << 16) | a;
    for (int shift : {24, 16, 8, 0})
        *out++ = static_cast<unsigned char>(adler >> shift);
    return static_cast<std::size_t>(out - start);
}

std::size_t ZlibStoredBound(std::size_t size) {
    // Two header bytes, five per block and four of checksum. 70,000 bytes need two blocks: 2 + 10
    // + 70,000 + 4 = 70,016. An exact multiple of 65,535 counts one block too many, which only
    // leaves room to spare.
    return 2 + (size / 65535 + 1) * 5 + size + 4;
}
#endif

// PNG numbers are big-endian: 258 becomes 0 0 1 2.
void Put32(std::vector<unsigned char>& out, std::uint32_t v) {
    for (int shift : {24, 16, 8, 0})
        out.push_back(static_cast<unsigned char>(v >> shift));
}

/// A chunk: length, type, data, and the CRC of type and data.
void Chunk(std::vector<unsigned char>& out, const char* type, const unsigned char* data, std::size_t size) {
    Put32(out, static_cast<std::uint32_t>(size));
    // Noted after the length is written, because the CRC leaves the length out; the + 4 below is
    // the type.
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    if (size) out.insert(out.end(), data, data + size);
    Put32(out, Crc32(out.data() + start, size + 4));
}

#ifdef TIARA_PNG_DEFLATE
struct CompressorFree {
    void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};
#endif

} // namespace

bool WritePng(const std::uint32_t* pixels, int width, int height, std::size_t stride, const std::string& path,
              std::string& error, PngAlpha alpha) {
    if (!pixels || width <= 0 || height <= 0 || stride < static_cast<std::size_t>(width)) {
        error = "the picture is empty";
        return false;
    }
    // With PngAlpha::Opaque the scan does not run and this stays true, so the alpha bytes are
    // dropped. With AsNeeded the first pixel below 255 ends both loops.
    bool opaque = true;
    for (int y = 0; y < height && opaque && alpha == PngAlpha::AsNeeded; ++y) {
        const std::uint32_t* row = pixels + static_cast<std::size_t>(y) * stride;
        for (int x = 0; x < width; ++x)
            if ((row[x] >> 24) != 255) {
                opaque = false;
                break;
            }
    }
    const std::size_t channels = opaque ? 3 : 4;
    // The extra byte is the row's filter type: an opaque row of 10 pixels takes 31 bytes.
    const std::size_t rowBytes = 1 + channels * static_cast<std::size_t>(width);
    // Left uninitialised: every byte is written below, and zeroing megabytes first costs as much.
    const std::size_t rawSize = rowBytes * static_cast<std::size_t>(height);
    const std::unique_ptr<unsigned char[]> raw(new unsigned char[rawSize]);
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* row = pixels + static_cast<std::size_t>(y) * stride;
        unsigned char* out = raw.get() + static_cast<std::size_t>(y) * rowBytes;
        *out++ = 0; // no filter: a flat picture compresses well without, and twice as fast
        if (opaque) {
            for (int x = 0; x < width; ++x, out += 3) {
                out[0] = static_cast<unsigned char>(row[x] >> 16);
                out[1] = static_cast<unsigned char>(row[x] >> 8);
                out[2] = static_cast<unsigned char>(row[x]);
            }
        } else {
            for (int x = 0; x < width; ++x, out += 4) {
                out[0] = static_cast<unsigned char>(row[x] >> 16);
                out[1] = static_cast<unsigned char>(row[x] >> 8);
                out[2] = static_cast<unsigned char>(row[x]);
                out[3] = static_cast<unsigned char>(row[x] >> 24);
            }
        }
    }
#ifdef TIARA_PNG_DEFLATE
    const std::unique_ptr<libdeflate_compressor, CompressorFree> compressor(
        libdeflate_alloc_compressor(kFastest));
    if (!compressor) {
        error = "out of memory";
        return false;
    }
#endif
    // The file is its chunks around the compressed pixels, which are written straight after the
    // header's place (only the pages the compressed bytes fill are ever touched).
    std::vector<unsigned char> head = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<unsigned char> header;
    Put32(header, static_cast<std::uint32_t>(width));
    Put32(header, static_cast<std::uint32_t>(height));
    // 8 bits a channel, RGB (2) or RGBA (6), deflate, no filter choice per row, not interlaced.
    header.insert(header.end(), {8, static_cast<unsigned char>(opaque ? 2 : 6), 0, 0, 0});
    Chunk(head, "IHDR", header.data(), header.size());
#ifdef TIARA_PNG_DEFLATE
    const std::size_t bound = libdeflate_zlib_compress_bound(compressor.get(), rawSize);
    // Eight bytes in front for the chunk's length and type, four behind for its CRC, so the
    // compressed data never has to be moved.
    const std::unique_ptr<unsigned char[]> idat(new unsigned char[8 + bound + 4]);
    const std::size_t packed =
        libdeflate_zlib_compress(compressor.get(), raw.get(), rawSize, idat.get() + 8, bound);
#else
    const std::unique_ptr<unsigned char[]> idat(new unsigned char[8 + ZlibStoredBound(rawSize) + 4]);
    const std::size_t packed = ZlibStored(raw.get(), rawSize, idat.get() + 8);
#endif
    // libdeflate returns 0 when the output does not fit.
    if (packed == 0) {
        error = "the pixels could not be compressed";
        return false;
    }
    for (int i = 0; i < 4; ++i) {
        idat[i] = static_cast<unsigned char>(packed >> (24 - 8 * i));
        idat[4 + i] = static_cast<unsigned char>("IDAT"[i]);
    }
    // Starts at the type, past the length, and so covers packed + 4 bytes.
    const std::uint32_t crc = Crc32(idat.get() + 4, packed + 4);
    for (int i = 0; i < 4; ++i)
        idat[8 + packed + i] = static_cast<unsigned char>(crc >> (24 - 8 * i));
    std::vector<unsigned char> tail;
    Chunk(tail, "IEND", nullptr, 0);

    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        error = std::strerror(errno);
        return false;
    }
    const bool written = std::fwrite(head.data(), 1, head.size(), f) == head.size() &&
                         std::fwrite(idat.get(), 1, packed + 12, f) == packed + 12 &&
                         std::fwrite(tail.data(), 1, tail.size(), f) == tail.size();
    // Saved now because fclose may change errno.
    const int writeError = errno;
    // fclose stands first so that the file is closed even after a failed write. Buffered bytes may
    // reach the disk only here, so its own failure counts too, and the partial file is removed.
    if (std::fclose(f) != 0 || !written) {
        error = std::strerror(written ? errno : writeError);
        std::remove(path.c_str());
        return false;
    }
    return true;
}

} // namespace engine
