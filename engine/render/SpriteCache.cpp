/*
 * Turns picture files into bitmaps of a requested size and keeps them in memory, least recently
 * used out first, with an optional folder of finished pixels on disk. A request is looked up by
 * path hash and size; on a miss the file is read, Produce takes the pixels from disk or the
 * decoder, and InsertLocked files the result and evicts what no longer fits. Work to be done ahead
 * goes through a queue that worker threads empty, or the calling thread when workers are off.
 * `mutex` guards the memory side and `diskMutex` the disk index; the two are not held together,
 * and files are read and decoded with `mutex` open. Keys in `inFlight` are queued or being made,
 * and `changed` wakes those who wait for them.
 */
#include "engine/render/SpriteCache.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Content.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace engine {

namespace {

// Starts each cache file. A file that begins otherwise counts as a miss, so changing these bytes
// makes older files unreadable and their pictures are made again.
constexpr char kDiskMagic[8] = {'T', 'I', 'A', 'R', 'A', 'P', 'X', '1'};

// Lowers only `s`, and only ASCII letters, so the suffix must be given in lower case: "A.SVG" ends
// with ".svg".
bool EndsWith(std::string_view s, std::string_view suffix) {
    if (s.size() < suffix.size()) return false;
    for (std::size_t i = 0; i < suffix.size(); ++i) {
        char c = s[s.size() - suffix.size() + i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != suffix[i]) return false;
    }
    return true;
}

/// The value of `name="..."` inside the first <svg ...> tag.
std::string_view SvgAttribute(std::string_view tag, std::string_view name) {
    std::size_t pos = 0;
    while ((pos = tag.find(name, pos)) != std::string_view::npos) {
        // The name must follow white space, so that looking for "width" does not stop at the tail
        // of "stroke-width"; the search then goes on behind it.
        const bool startOk = pos > 0 && (tag[pos - 1] == ' ' || tag[pos - 1] == '\n' ||
                                         tag[pos - 1] == '\t' || tag[pos - 1] == '\r');
        std::size_t p = pos + name.size();
        while (p < tag.size() && tag[p] == ' ')
            ++p;
        if (startOk && p < tag.size() && tag[p] == '=') {
            ++p;
            while (p < tag.size() && tag[p] == ' ')
                ++p;
            if (p < tag.size() && (tag[p] == '"' || tag[p] == '\'')) {
                const char quote = tag[p];
                // The value ends at the same kind of quote that opened it, so the other kind may
                // stand inside.
                const std::size_t end = tag.find(quote, p + 1);
                if (end != std::string_view::npos) return tag.substr(p + 1, end - p - 1);
            }
        }
        pos += name.size();
    }
    return {};
}

// Reads the number a value starts with and ignores what follows: "640px" gives 640. The copy is
// needed because strtof wants a terminated string, which a view does not promise. An empty value
// leaves `ok` false.
float LeadingNumber(std::string_view s, bool& ok) {
    std::string tmp(s);
    char* end = nullptr;
    const float v = std::strtof(tmp.c_str(), &end);
    ok = end != tmp.c_str();
    // Percentages and other relative units say nothing about the picture's shape.
    if (ok && *end == '%') ok = false;
    return v;
}

// Takes width and height when both are plain positive numbers, else the last two numbers of the
// viewBox: width="100%" with viewBox="0 0 64 32" gives 64x32. {0, 0} means the size is unknown.
Vec2 SvgSize(const std::string& bytes) {
    const std::size_t start = bytes.find("<svg");
    if (start == std::string::npos) return {0, 0};
    const std::size_t end = bytes.find('>', start);
    const std::string_view tag(bytes.data() + start, (end == std::string::npos ? bytes.size() : end) - start);
    bool okW = false, okH = false;
    const float w = LeadingNumber(SvgAttribute(tag, "width"), okW);
    const float h = LeadingNumber(SvgAttribute(tag, "height"), okH);
    if (okW && okH && w > 0 && h > 0) return {w, h};
    const std::string box(SvgAttribute(tag, "viewBox"));
    float x = 0, y = 0, bw = 0, bh = 0;
    // Each skipped set eats a run of spaces and commas and is not counted, so a result of 4 means
    // all four numbers were read.
    if (std::sscanf(box.c_str(), "%f%*[ ,]%f%*[ ,]%f%*[ ,]%f", &x, &y, &bw, &bh) == 4 && bw > 0 && bh > 0)
        return {bw, bh};
    return {0, 0};
}

// Reads the size from the header without decoding: width and height are big-endian at bytes 16 and
// 20, hence the 24 bytes needed. Other formats give {0, 0}, which NaturalSize reports as unknown.
Vec2 PngSize(const std::string& bytes) {
    if (bytes.size() < 24 || std::memcmp(bytes.data(), "\x89PNG", 4) != 0) return {0, 0};
    auto be32 = [&](std::size_t at) {
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
        return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
    };
    return {static_cast<float>(be32(16)), static_cast<float>(be32(20))};
}

// The name comes from the content and the size, not the path: an edited picture gets a new file,
// and two paths with the same content share one.
std::filesystem::path DiskFile(const std::filesystem::path& folder, std::uint64_t contentHash, int w, int h) {
    char name[64];
    std::snprintf(name, sizeof name, "%016llx_%dx%d.px", static_cast<unsigned long long>(contentHash), w, h);
    return folder / name;
}

// How many elements an SVG has, about: its tags.
std::size_t SvgElements(const std::string& bytes) {
    return static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '<'));
}

} // namespace

// Built on the first call; the language makes that first call thread-safe.
SpriteCache& SpriteCache::Get() {
    static SpriteCache cache;
    return cache;
}

SpriteCache::SpriteCache() = default;

// Queued pictures are dropped, but one being made is finished before its thread can be joined. The
// joins come after the lock is let go, since a worker needs the mutex to see `stopping`.
SpriteCache::~SpriteCache() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
        queue.clear();
    }
    changed.notify_all();
    for (auto& t : workers)
        t.join();
}

void SpriteCache::SetDecoder(Decoder d) {
    std::lock_guard lock(mutex);
    decoder = std::move(d);
    // What the old decoder could not make may work with the new one, so failed keys get another
    // try. Pictures already made stay.
    failed.clear();
}

void SpriteCache::SetDiskFolder(std::filesystem::path folder) {
    std::lock_guard lock(mutex);
    diskFolder = std::move(folder);
}

void SpriteCache::SetMemoryBudget(std::size_t b) {
    std::lock_guard lock(mutex);
    budget = b;
    // A smaller budget takes effect at once rather than at the next insert.
    EvictLocked();
}

void SpriteCache::SetDiskBudget(std::size_t b) {
    std::lock_guard lock(diskMutex);
    diskBudget = b;
    TrimDiskLocked();
}

// Copies the folder under `mutex` and lets go before taking `diskMutex`, so no order between the
// two locks can be got wrong.
std::size_t SpriteCache::DiskBytes() {
    std::filesystem::path folder;
    {
        std::lock_guard lock(mutex);
        folder = diskFolder;
    }
    std::lock_guard lock(diskMutex);
    if (!folder.empty()) IndexDiskLocked(folder);
    return diskBytes;
}

// Lists the folder once and then relies on WriteDisk, TouchDisk and TrimDiskLocked to keep the
// index right; it is listed again only when another folder is given. Needs `diskMutex` held.
void SpriteCache::IndexDiskLocked(const std::filesystem::path& folder) {
    if (folder == indexedFolder) return;
    indexedFolder = folder;
    diskFiles.clear();
    diskBytes = 0;
    struct Found {
        std::string name;
        std::size_t bytes;
        std::filesystem::file_time_type time;
    };
    std::vector<Found> found;
    // Errors come back as codes, not exceptions: a folder that does not exist yet simply gives an
    // empty index.
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(folder, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        std::error_code fileEc;
        if (!it->is_regular_file(fileEc)) continue;
        const auto bytesOnDisk = it->file_size(fileEc);
        const auto time = it->last_write_time(fileEc);
        if (!fileEc)
            found.push_back({it->path().filename().string(), static_cast<std::size_t>(bytesOnDisk), time});
    }
    // What earlier runs left is ordered by when it was last written or read.
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.time < b.time; });
    for (const Found& f : found) {
        // Uses are ordered by a counter, not by time. The files found are numbered from oldest to
        // newest, and whatever is used in this run gets a higher number.
        diskFiles[f.name] = {f.bytes, ++diskClock};
        diskBytes += f.bytes;
    }
    TrimDiskLocked();
}

// Removes the file with the lowest `lastUse` until the total fits. An entry leaves the index even
// if its file could not be removed, so the loop always ends.
void SpriteCache::TrimDiskLocked() {
    if (indexedFolder.empty()) return;
    // The newest file always stays, even when it alone is over the budget.
    while (diskBytes > diskBudget && diskFiles.size() > 1) {
        auto oldest = diskFiles.begin();
        for (auto it = diskFiles.begin(); it != diskFiles.end(); ++it)
            if (it->second.lastUse < oldest->second.lastUse) oldest = it;
        std::error_code ec;
        std::filesystem::remove(indexedFolder / oldest->first, ec);
        // The minimum keeps the unsigned total from wrapping below zero.
        diskBytes -= std::min(diskBytes, oldest->second.bytes);
        diskFiles.erase(oldest);
    }
}

// Reads into its own buffer first, so `out` is unchanged when the file is missing, cut short or of
// another size.
bool SpriteCache::ReadDisk(const std::filesystem::path& file, int w, int h, Bitmap& out) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h);
    if (!ReadDiskInto(file, w, h, pixels.data(), w * 4)) return false;
    out.width = w;
    out.height = h;
    out.pixels = std::move(pixels);
    return true;
}

// `pitch` is the length of an output row in bytes and may exceed w * 4. After a failure `out` may
// be partly written, so the caller must fill it again or not use it.
bool SpriteCache::ReadDiskInto(const std::filesystem::path& file, int w, int h, std::uint32_t* out,
                               int pitch) {
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return false;
    char magic[8];
    std::int32_t size[2];
    bool ok = std::fread(magic, 1, 8, f) == 8 && std::memcmp(magic, kDiskMagic, 8) == 0 &&
              std::fread(size, sizeof(std::int32_t), 2, f) == 2 && size[0] == w && size[1] == h;
    // Rows without padding are read in one go. Otherwise each row is read by itself and its
    // padding left alone: with w = 100 and a pitch of 512, 400 bytes are filled and 112 skipped.
    if (ok && pitch == w * 4) {
        const std::size_t count = static_cast<std::size_t>(w) * h;
        ok = std::fread(out, sizeof(std::uint32_t), count, f) == count;
    } else {
        auto* row = reinterpret_cast<unsigned char*>(out);
        for (int y = 0; ok && y < h; ++y, row += pitch)
            ok = std::fread(row, sizeof(std::uint32_t), static_cast<std::size_t>(w), f) ==
                 static_cast<std::size_t>(w);
    }
    std::fclose(f);
    if (ok) TouchDisk(file);
    return ok;
}

void SpriteCache::TouchDisk(const std::filesystem::path& file) {
    // A file read is a file used: it goes after those that were not, in this run and the next.
    std::error_code ec;
    // The file's time carries the use over to the next run, whose index sorts by it; `lastUse`
    // below does the same for this run.
    std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now(), ec);
    std::lock_guard lock(diskMutex);
    IndexDiskLocked(file.parent_path());
    if (auto it = diskFiles.find(file.filename().string()); it != diskFiles.end())
        it->second.lastUse = ++diskClock;
}

void SpriteCache::WriteDisk(const std::filesystem::path& folder, const std::filesystem::path& file,
                            const Bitmap& b) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // Written aside and renamed, so a reader (or another run) never sees half a file.
    std::filesystem::path tmp = file;
    // The number keeps two threads apart when they write the same file at once, which can happen
    // when two paths have the same content.
    tmp += ".tmp" + std::to_string(Bitmap::NextId());
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return;
    const std::int32_t size[2] = {b.width, b.height};
    bool ok = std::fwrite(kDiskMagic, 1, 8, f) == 8 && std::fwrite(size, sizeof(std::int32_t), 2, f) == 2 &&
              std::fwrite(b.pixels.data(), sizeof(std::uint32_t), b.pixels.size(), f) == b.pixels.size();
    // Closing flushes what is still buffered, so a full disk may show only here. fclose stands
    // first so that it also runs when a write has already failed.
    ok = std::fclose(f) == 0 && ok;
    if (ok) std::filesystem::rename(tmp, file, ec);
    if (!ok || ec) {
        // A failed write is not reported: the caller has the bitmap already, and the picture is
        // merely made again another time.
        std::filesystem::remove(tmp, ec);
        return;
    }
    std::lock_guard lock(diskMutex);
    IndexDiskLocked(folder);
    DiskEntry& entry = diskFiles[file.filename().string()];
    // Takes off what the entry counted before, since the file may have been replaced or just been
    // found by the listing above. The 16 bytes are the header, 8 of magic and two sizes of 4: a
    // 100x50 picture counts 20000 + 16 = 20016.
    diskBytes = diskBytes - std::min(diskBytes, entry.bytes) + b.pixels.size() * sizeof(std::uint32_t) + 16;
    entry = {b.pixels.size() * sizeof(std::uint32_t) + 16, ++diskClock};
    TrimDiskLocked();
}

// A side of 0 or less, or 0 pixels, stands for a limit taken from the screen size in CappedSize.
void SpriteCache::SetRasterCap(int side, std::size_t pixels) {
    std::lock_guard lock(mutex);
    capSide = side;
    capPixels = pixels;
}

// Shrinks a size in proportion until both the longest side and the area fit. With a 1920x1080
// screen the limits are 3840 and 4147200 pixels: for 4000x4000 the side asks for 0.96 and the area
// for about 0.509, so it becomes 2036x2036. It takes `mutex` itself, so it must be called before
// the caller locks. Keys are built from the capped size, so big requests that end up equal share
// one entry.
void SpriteCache::CappedSize(int& width, int& height) const {
    int side = 0;
    std::size_t pixels = 0;
    {
        std::lock_guard lock(mutex);
        side = capSide;
        pixels = capPixels;
    }
    const Camera& cam = Camera::Main();
    const int screenW = std::max(cam.OutputWidth(), static_cast<int>(Camera::kReferenceWidth));
    const int screenH = std::max(cam.OutputHeight(), static_cast<int>(Camera::kReferenceHeight));
    if (side <= 0) side = 2 * std::max(screenW, screenH);
    if (pixels == 0) pixels = 2 * static_cast<std::size_t>(screenW) * static_cast<std::size_t>(screenH);
    double scale = 1;
    scale = std::min(scale, static_cast<double>(side) / std::max(width, 1));
    scale = std::min(scale, static_cast<double>(side) / std::max(height, 1));
    const double area = static_cast<double>(width) * static_cast<double>(height);
    if (area > static_cast<double>(pixels))
        scale = std::min(scale, std::sqrt(static_cast<double>(pixels) / area));
    if (scale >= 1) return;
    // Rounded down, but not below a side the cap allows exactly (3840 / 100000 * 100000).
    const auto scaled = [scale](int v) { return std::max(1, static_cast<int>(v * scale * (1 + 1e-9))); };
    width = scaled(width);
    height = scaled(height);
}

std::size_t SpriteCache::MemoryBytes() const {
    std::lock_guard lock(mutex);
    return bytes;
}

SpriteCache::Stats SpriteCache::GetStats() const {
    std::lock_guard lock(mutex);
    return stats;
}

// Returns what is known of a file, reading it on first use. The lock may be opened on the way, so
// anything looked up before the call must be looked up again after it. The result refers to a slot
// another thread may overwrite, so callers copy it before they unlock. A missing file is
// remembered too, and not looked for again until ClearMemory.
const SpriteCache::AssetInfo& SpriteCache::InfoLocked(std::string_view path, std::uint64_t pathHash,
                                                      std::unique_lock<std::mutex>& lock) {
    auto it = assets.find(pathHash);
    // The path is compared as well, so two paths with the same hash never get each other's
    // picture; they take turns in the slot.
    if (it != assets.end() && it->second.path == path) return it->second;
    // Read outside the lock: files may be slow, and workers keep going meanwhile.
    const std::string owned(path);
    lock.unlock();
    AssetInfo info;
    info.path = owned;
    if (auto text = Content::ReadText(owned)) {
        info.exists = true;
        info.svg = EndsWith(owned, ".svg");
        info.heavy = info.svg && SvgElements(*text) > kHeavySvgElements;
        if (info.svg && (text->size() > kMostSvgBytes || SvgElements(*text) > kMostSvgElements)) {
            // Rasterising it would stop the game for seconds, or for good.
            info.refused = true;
            Log::Error("Picture " + owned + " is too heavy to draw (" + std::to_string(text->size()) +
                       " bytes, about " + std::to_string(SvgElements(*text)) + " elements; at most " +
                       std::to_string(kMostSvgBytes) + " bytes and " + std::to_string(kMostSvgElements) +
                       " elements); it is left out");
        }
        // The kind goes into the hash along with the bytes, and through it into the name of the
        // disk file.
        info.contentHash = HashText(*text, HashText(info.svg ? "svg" : "img"));
        info.naturalSize = info.svg ? SvgSize(*text) : PngSize(*text);
        // Moved last, after the hash and the size were taken from the text. Sharing the bytes
        // makes copies of AssetInfo cheap.
        info.bytes = std::make_shared<const std::string>(std::move(*text));
    }
    lock.lock();
    // Looked up anew, as other threads may have changed the map meanwhile. If two of them read the
    // same file, the later result stays.
    auto& slot = assets[pathHash];
    slot = std::move(info);
    return slot;
}

bool SpriteCache::Exists(std::string_view path) {
    std::unique_lock lock(mutex);
    return InfoLocked(path, HashText(path), lock).exists;
}

// Leaves `out` alone when it returns false. A picture refused as too heavy still has its size
// here, so layout can go on without its pixels.
bool SpriteCache::NaturalSize(std::string_view path, Vec2& out) {
    std::unique_lock lock(mutex);
    const AssetInfo& info = InfoLocked(path, HashText(path), lock);
    if (!info.exists || info.naturalSize.x <= 0 || info.naturalSize.y <= 0) return false;
    out = info.naturalSize;
    return true;
}

// A hit moves to the front of the eviction order; splice moves the node without breaking the
// iterator kept in the entry. The bitmap returned may have given up its pixels, which
// RestorePixels or CopyPixelsTo bring back.
std::shared_ptr<const Bitmap> SpriteCache::FindLocked(const Key& key, std::string_view path) {
    auto it = entries.find(key);
    if (it == entries.end() || it->second.path != path) return nullptr;
    // A picture that gave up its pixels and is being made again by a worker is waited for.
    if (it->second.bytes == 0 && inFlight.count(key)) return nullptr;
    lru.splice(lru.begin(), lru, it->second.lru);
    ++stats.memoryHits;
    return it->second.bitmap;
}

// Tries the disk file first, then the decoder, and saves what was decoded. It locks `mutex` itself
// and may take long, so it must be called with the lock open. Null means the picture cannot be
// made.
std::shared_ptr<Bitmap> SpriteCache::Produce(const AssetInfo& info, int width, int height, bool& fromDisk) {
    fromDisk = false;
    auto bitmap = std::make_shared<Bitmap>();
    std::filesystem::path folder;
    Decoder dec;
    {
        std::lock_guard lock(mutex);
        folder = diskFolder;
        // Working on copies lets the folder and the decoder be changed while this picture is being
        // made.
        dec = decoder;
    }
    const std::filesystem::path file =
        folder.empty() ? std::filesystem::path() : DiskFile(folder, info.contentHash, width, height);
    if (!folder.empty() && ReadDisk(file, width, height, *bitmap)) {
        fromDisk = true;
    } else {
        if (info.refused || !dec || !info.bytes || !dec(*info.bytes, info.svg, width, height, *bitmap))
            return nullptr;
        // A bitmap of another size must not get in: the key, the disk file and the row copies all
        // count on these exact dimensions.
        if (bitmap->width != width || bitmap->height != height ||
            bitmap->pixels.size() != static_cast<std::size_t>(width) * height)
            return nullptr;
        if (!folder.empty()) WriteDisk(folder, file, *bitmap);
    }
    // `origins` finds a bitmap by this id, so it has to be set before InsertLocked.
    bitmap->id = Bitmap::NextId();
    return bitmap;
}

void SpriteCache::InsertLocked(const Key& key, std::string_view path, std::shared_ptr<Bitmap> bitmap) {
    auto it = entries.find(key);
    // An older bitmap under this key leaves the byte count, the order and the size list together,
    // or it would be counted twice. Whoever still holds it keeps it alive.
    if (it != entries.end()) {
        bytes -= it->second.bytes;
        lru.erase(it->second.lru);
        entries.erase(it);
        auto& sizes = sizesByPath[key.pathHash];
        std::erase(sizes, key);
    }
    lru.push_front(key);
    const std::size_t size = bitmap->Bytes();
    bytes += size;
    // An origin tells how to make the pixels again, even after the entry was evicted. It holds the
    // bitmap weakly and so does not keep it alive. With 100 entries, dead origins are cleared once
    // there are more than 264.
    if (releaseUploaded) {
        // Pictures that went away leave their origin behind; drop those now and then.
        if (origins.size() > 2 * entries.size() + 64)
            std::erase_if(origins, [](const auto& o) { return o.second.bitmap.expired(); });
        origins[bitmap->id] = Origin{std::string(path), key, bitmap};
    }
    entries.emplace(key, Entry{std::string(path), std::move(bitmap), lru.begin(), size});
    sizesByPath[key.pathHash].push_back(key);
    EvictLocked();
}

void SpriteCache::EvictLocked() {
    // The newest entry always stays, even when it alone is over the budget.
    while (bytes > budget && lru.size() > 1) {
        // Copied, as pop_back destroys the node it came from.
        const Key victim = lru.back();
        lru.pop_back();
        auto it = entries.find(victim);
        if (it == entries.end()) continue;
        bytes -= it->second.bytes;
        entries.erase(it);
        auto s = sizesByPath.find(victim.pathHash);
        if (s != sizesByPath.end()) {
            std::erase(s->second, victim);
            if (s->second.empty()) sizesByPath.erase(s);
        }
    }
}

// Gives the exact size: found, waited for, or made here. Null means it failed, the file is
// missing, or a heavy picture is not ready yet. The lock is held on entry and on return but opened
// in between.
std::shared_ptr<const Bitmap> SpriteCache::MakeLocked(const Key& key, std::string_view path,
                                                      std::unique_lock<std::mutex>& lock) {
    // A heavy picture is made by a worker; the caller waits for it a moment, not for as long as
    // it takes, and draws it from the frame it is ready.
    const auto known = assets.find(key.pathHash);
    const bool heavy = known != assets.end() && known->second.path == path && known->second.heavy;
    // Set once before the loop, so being woken for other pictures does not lengthen the wait.
    const auto deadline = std::chrono::steady_clock::now() + kHeavyPatience;
    for (;;) {
        if (auto hit = FindLocked(key, path)) return hit;
        // A failed key is not tried again until SetDecoder or ClearMemory forgets it; otherwise a
        // broken picture would be decoded at each request.
        if (failed.count(key)) return nullptr;
        if (!inFlight.count(key)) break;
        if (!workerThreads) {
            UnqueueLocked(key); // nobody else will make it
            break;
        }
        // A worker is making it.
        if (!heavy)
            changed.wait(lock);
        else if (changed.wait_until(lock, deadline) == std::cv_status::timeout)
            return FindLocked(key, path);
    }
    const AssetInfo& infoRef = InfoLocked(path, key.pathHash, lock);
    if (!infoRef.exists) return nullptr;
    if (auto hit = FindLocked(key, path)) return hit; // made while the file was read
    // Without worker threads a heavy picture is made here, like any other.
    if (infoRef.heavy && !infoRef.refused && workerThreads) {
        // On a timeout the key stays in flight: the worker carries on, this caller gets null, and
        // a later request finds the picture.
        inFlight.insert(key);
        queue.push_back({std::string(path), key.width, key.height});
        StartWorkersLocked();
        changed.notify_all();
        while (inFlight.count(key))
            if (changed.wait_until(lock, deadline) == std::cv_status::timeout) break;
        return FindLocked(key, path);
    }
    // A copy, since the slot may be overwritten while the lock is open.
    const AssetInfo info = infoRef;
    // Other threads asking for this key now wait in the loop above instead of making it a second
    // time.
    inFlight.insert(key);
    lock.unlock();
    bool fromDisk = false;
    std::shared_ptr<Bitmap> made = Produce(info, key.width, key.height, fromDisk);
    lock.lock();
    // Taken out and filed under one hold of the lock, so a waiter sees the key either in flight or
    // settled as made or failed.
    inFlight.erase(key);
    std::shared_ptr<const Bitmap> result;
    if (made) {
        ++(fromDisk ? stats.diskHits : stats.rasterised);
        result = made;
        InsertLocked(key, path, made);
    } else {
        ++stats.failures;
        failed.insert(key);
    }
    changed.notify_all();
    return result;
}

std::shared_ptr<const Bitmap> SpriteCache::Acquire(std::string_view path, int width, int height) {
    if (width <= 0 || height <= 0 || path.empty()) return nullptr;
    CappedSize(width, height);
    const Key key{HashText(path), width, height};
    std::unique_lock lock(mutex);
    return MakeLocked(key, path, lock);
}

void SpriteCache::BeginFrame() {
    std::unique_lock lock(mutex);
    // The keys noted during the frame just ended become last frame's, and a new set is begun;
    // AcquireOrNearest compares the two.
    std::swap(standInThisFrame, standInLastFrame);
    standInThisFrame.clear();
    if (workerThreads || queue.empty()) return;
    const double budget = frameBudget;
    // MakeQueued takes the lock itself, so it must be open here.
    lock.unlock();
    MakeQueued(budget);
}

std::shared_ptr<const Bitmap> SpriteCache::AcquireOrNearest(std::string_view path, int width, int height) {
    if (width <= 0 || height <= 0 || path.empty()) return nullptr;
    CappedSize(width, height);
    const Key key{HashText(path), width, height};
    std::unique_lock lock(mutex);
    if (auto hit = FindLocked(key, path)) return hit;
    auto sizes = sizesByPath.find(key.pathHash);
    if (sizes != sizesByPath.end() && !sizes->second.empty() && !failed.count(key)) {
        // The closest size stands in (scaled) while a worker makes the exact one.
        const Key* best = nullptr;
        long bestDiff = 0;
        for (const Key& k : sizes->second) {
            if (k == key) continue; // released and being made again: waited for below
            // Distance is the sum of both differences: for 100x50, a 96x48 copy is 6 away and a
            // 200x100 copy 150, so the first one stands in.
            const long diff = std::labs(long(k.width) - width) + std::labs(long(k.height) - height);
            if (!best || diff < bestDiff) {
                best = &k;
                bestDiff = diff;
            }
        }
        auto it = best ? entries.find(*best) : entries.end();
        if (it != entries.end() && it->second.path == path) {
            std::shared_ptr<const Bitmap> standIn = it->second.bitmap;
            standInThisFrame.insert(key);
            // The exact size is ordered only if it was also asked for in the frame before. A
            // picture that changes size from frame to frame is thus not made at each step, but
            // once it comes to rest.
            if (!inFlight.count(key) && standInLastFrame.count(key)) {
                inFlight.insert(key);
                queue.push_back({std::string(path), width, height});
                StartWorkersLocked();
                changed.notify_all();
            }
            return standIn;
        }
    }
    // With no other size to show, or after a failure, it is handled as in Acquire, which may wait.
    return MakeLocked(key, path, lock);
}

// Queues what is not there yet and returns without waiting. With workers off, the queue is worked
// off by BeginFrame, MakeQueued or WaitIdle.
void SpriteCache::Prewarm(const std::vector<SpriteRequest>& wanted) {
    std::vector<SpriteRequest> requests = wanted;
    // Capped before the lock is taken, because CappedSize locks the same mutex.
    for (SpriteRequest& r : requests)
        if (r.width > 0 && r.height > 0) CappedSize(r.width, r.height);
    std::lock_guard lock(mutex);
    bool any = false;
    for (const SpriteRequest& r : requests) {
        if (r.width <= 0 || r.height <= 0 || r.path.empty()) continue;
        const Key key{HashText(r.path), r.width, r.height};
        // Also drops repeats within the list, since the first one has put its key in flight.
        if (inFlight.count(key) || failed.count(key)) continue;
        // A picture whose pixels went into a texture is read back ahead only where its texture is
        // filled from them; elsewhere it goes straight into its texture, held and copied once.
        if (auto it = entries.find(key); it != entries.end() && (it->second.bytes > 0 || !readReleasedAhead))
            continue;
        inFlight.insert(key);
        queue.push_back(r);
        any = true;
    }
    if (!any) return;
    StartWorkersLocked();
    changed.notify_all();
}

// Turning workers off waits for the pictures they are busy with. The threads are moved out and
// joined with the lock open, as they need it to finish and to see `stopping`.
void SpriteCache::SetWorkerThreads(bool on) {
    assert((!on || kHasThreads) && "this program has no threads: leave the sprite cache's workers off");
    std::vector<std::thread> stopped;
    {
        std::lock_guard lock(mutex);
        workerThreads = on;
        if (on) {
            if (!queue.empty()) StartWorkersLocked();
            changed.notify_all();
            return;
        }
        if (workers.empty()) return;
        stopping = true;
        stopped.swap(workers);
    }
    // The queue stays: the main thread works it off from now on.
    changed.notify_all();
    for (auto& t : stopped)
        t.join();
    std::lock_guard lock(mutex);
    // Cleared again, or threads started later would leave at once.
    stopping = false;
}

bool SpriteCache::UsesWorkerThreads() const {
    std::lock_guard lock(mutex);
    return workerThreads;
}

void SpriteCache::SetFrameBudget(double seconds) {
    std::lock_guard lock(mutex);
    // A budget of 0 still gets one picture made per frame, as MakeQueued makes at least one.
    frameBudget = std::max(0.0, seconds);
}

// Time is checked between pictures, so the last one may run over. With 4 ms and pictures of 3 ms
// each, the second starts at 3 ms, ends at 6 ms, and 2 are made.
int SpriteCache::MakeQueued(double seconds) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    std::unique_lock lock(mutex);
    int made = 0;
    while (!queue.empty() &&
           (made == 0 || std::chrono::duration<double>(Clock::now() - start).count() < seconds)) {
        MakeFrontLocked(lock);
        ++made;
    }
    return made;
}

// Removes the request and its mark together: a queued key is always in flight too, and a mark left
// behind would keep others from ordering the picture.
void SpriteCache::UnqueueLocked(const Key& key) {
    std::erase_if(queue, [&](const SpriteRequest& r) {
        return r.width == key.width && r.height == key.height && HashText(r.path) == key.pathHash;
    });
    inFlight.erase(key);
}

void SpriteCache::StartWorkersLocked() {
    if (!workerThreads || !workers.empty()) return;
    const unsigned hw = std::thread::hardware_concurrency();
    // One thread is left for the rest of the program, within 1 to 4 workers: 8 hardware threads
    // give 4, 2 give 1, and an unknown count (0) gives 1.
    const unsigned count = std::clamp(hw > 1 ? hw - 1 : 1u, 1u, 4u);
    for (unsigned i = 0; i < count; ++i)
        workers.emplace_back([this] { WorkerLoop(); });
}

void SpriteCache::WorkerLoop() {
    std::unique_lock lock(mutex);
    for (;;) {
        // The wait opens the lock. `stopping` is looked at before the queue, so a worker told to
        // stop leaves the remaining requests where they are.
        changed.wait(lock, [this] { return stopping || !queue.empty(); });
        if (stopping) return;
        MakeFrontLocked(lock);
    }
}

// Makes the first queued picture. The queue must not be empty, and the lock is held on entry and
// on return but open while the file is read and the picture made.
void SpriteCache::MakeFrontLocked(std::unique_lock<std::mutex>& lock) {
    SpriteRequest r = std::move(queue.front());
    queue.pop_front();
    // The request has left the queue but is not finished; this count lets WaitIdle know.
    ++busyWorkers;
    const Key key{HashText(r.path), r.width, r.height};
    const AssetInfo& infoRef = InfoLocked(r.path, key.pathHash, lock);
    const AssetInfo info = infoRef;
    std::shared_ptr<Bitmap> made;
    bool fromDisk = false;
    if (info.exists) {
        lock.unlock();
        made = Produce(info, r.width, r.height, fromDisk);
        lock.lock();
    }
    inFlight.erase(key);
    if (made) {
        ++(fromDisk ? stats.diskHits : stats.rasterised);
        InsertLocked(key, r.path, made);
    } else {
        ++stats.failures;
        // A missing file ends up here as well, so its key is not queued again.
        failed.insert(key);
    }
    --busyWorkers;
    changed.notify_all();
}

// Returns when the queue is empty and no queued picture is still being made; with workers off, the
// caller makes them all itself, whatever the frame budget.
void SpriteCache::WaitIdle() {
    std::unique_lock lock(mutex);
    if (!workerThreads)
        while (!queue.empty())
            MakeFrontLocked(lock);
    changed.wait(lock, [this] { return queue.empty() && busyWorkers == 0; });
}

// Pictures inserted while this is off get no origin, so ReleasePixels later leaves them as they
// are.
void SpriteCache::SetReleaseUploadedPixels(bool on) {
    std::lock_guard lock(mutex);
    releaseUploaded = on;
}

void SpriteCache::SetReadReleasedAhead(bool on) {
    std::lock_guard lock(mutex);
    readReleasedAhead = on;
}

// Changes what a picture counts toward the budget, but only while the cache still holds this very
// bitmap. One that was evicted or replaced was already taken off the total.
void SpriteCache::AccountLocked(std::uint64_t bitmapId, std::size_t newBytes) {
    auto o = origins.find(bitmapId);
    if (o == origins.end()) return;
    auto it = entries.find(o->second.key);
    if (it == entries.end() || it->second.bitmap->id != bitmapId) return;
    bytes = bytes - it->second.bytes + newBytes;
    it->second.bytes = newBytes;
}

// Frees the pixels but keeps the bitmap, its size and its id, so holders can go on using it.
// Returns false when the pixels stay or the bitmap has no living origin.
bool SpriteCache::ReleasePixels(const Bitmap& bitmap) {
    std::lock_guard lock(mutex);
    // Without a disk cache a released picture would have to be rasterised again: kept instead.
    if (!releaseUploaded || diskFolder.empty()) return false;
    auto o = origins.find(bitmap.id);
    if (o == origins.end()) return false;
    std::shared_ptr<Bitmap> owned = o->second.bitmap.lock();
    if (!owned) return false;
    // Changed under the lock: workers read the sizes of cached pictures when they insert theirs.
    std::vector<std::uint32_t>().swap(owned->pixels);
    AccountLocked(bitmap.id, 0);
    return true;
}

// Makes the picture again at its old key and moves the pixels into the existing bitmap, so those
// who hold it see them return under the same id. A bitmap without an origin can only report
// whether it still has pixels.
bool SpriteCache::RestorePixels(const Bitmap& bitmap) {
    std::unique_lock lock(mutex);
    auto o = origins.find(bitmap.id);
    if (o == origins.end()) return !bitmap.pixels.empty();
    std::shared_ptr<Bitmap> owned = o->second.bitmap.lock();
    if (!owned) return false;
    if (!owned->pixels.empty()) return true;
    // Path and key are copied, as the origin may be gone once the lock has been opened.
    const std::string path = o->second.path;
    const Key key = o->second.key;
    const AssetInfo info = InfoLocked(path, key.pathHash, lock);
    if (!info.exists) return false;
    lock.unlock();
    bool fromDisk = false;
    std::shared_ptr<Bitmap> made = Produce(info, key.width, key.height, fromDisk);
    lock.lock();
    if (!made) return false;
    ++(fromDisk ? stats.diskHits : stats.rasterised);
    owned->pixels = std::move(made->pixels);
    AccountLocked(owned->id, owned->Bytes());
    // The total has grown again, so others may have to go. If this picture itself is evicted,
    // `owned` and its holders still keep it.
    EvictLocked();
    return true;
}

// Fills `out` without giving the pixels back to the bitmap: a released picture is read from disk
// straight into the target, and its memory count stays at 0. `out` needs room for the bitmap's
// height in rows of `pitch` bytes.
bool SpriteCache::CopyPixelsTo(const Bitmap& bitmap, std::uint32_t* out, int pitch) {
    const auto copyRows = [&](const Bitmap& from) {
        // Released pixels leave the size but an empty vector, so this check keeps the copy from
        // reading past its end.
        if (from.pixels.size() < static_cast<std::size_t>(from.width) * from.height) return false;
        auto* row = reinterpret_cast<unsigned char*>(out);
        for (int y = 0; y < from.height; ++y, row += pitch)
            std::memcpy(row, from.pixels.data() + static_cast<std::size_t>(y) * from.width,
                        static_cast<std::size_t>(from.width) * 4);
        return true;
    };
    std::unique_lock lock(mutex);
    auto o = origins.find(bitmap.id);
    if (o == origins.end()) return copyRows(bitmap);
    std::shared_ptr<Bitmap> owned = o->second.bitmap.lock();
    if (!owned) return false;
    // Pixels are let go and brought back under the lock, so they are copied under it.
    if (!owned->pixels.empty()) return copyRows(*owned);
    const std::string path = o->second.path;
    const Key key = o->second.key;
    const AssetInfo info = InfoLocked(path, key.pathHash, lock);
    if (!info.exists) return false;
    const std::filesystem::path folder = diskFolder;
    lock.unlock();
    // If the read breaks off halfway, the rows already written are overwritten by the copy at the
    // end.
    if (!folder.empty() && ReadDiskInto(DiskFile(folder, info.contentHash, key.width, key.height), key.width,
                                        key.height, out, pitch)) {
        lock.lock();
        ++stats.diskHits;
        return true;
    }
    bool fromDisk = false;
    std::shared_ptr<Bitmap> made = Produce(info, key.width, key.height, fromDisk);
    lock.lock();
    if (!made) return false;
    ++(fromDisk ? stats.diskHits : stats.rasterised);
    // Copied from a bitmap that was never put into the cache and is freed on return.
    return copyRows(*made);
}

void SpriteCache::ClearMemory() {
    // Called before locking, since it takes the mutex itself; otherwise queued work would put its
    // results back after the clearing.
    WaitIdle();
    std::lock_guard lock(mutex);
    // Pictures still in use keep their origin: their pixels may have to come back.
    std::erase_if(origins, [](const auto& o) { return o.second.bitmap.expired(); });
    entries.clear();
    lru.clear();
    sizesByPath.clear();
    // Files are read anew after this, so one that was edited gets a new content hash and with it
    // new pixels. The disk folder is left as it is.
    assets.clear();
    failed.clear();
    bytes = 0;
}

} // namespace engine
