#pragma once
// Pictures (SVG and PNG under the content folder) rasterised at the pixel size they are drawn at.
//
// Scaled copies are slow on the software renderer, so every picture is made at its exact size on
// screen and kept: in memory (least recently used go first once the byte budget is spent) and on
// disk under the user's cache folder, keyed by the file's content hash and the size, so a second run
// reads pixels instead of rasterising. Worker threads pre-rasterise what a scene needs while it
// loads (Prewarm); a size that is asked for while being made is waited for. Without threads (the
// web build) the same queue is worked off on the main thread, a little at the start of each
// frame's drawing, and at once for a picture a draw needs.
//
// The decoder that turns file bytes into pixels comes from the platform (it owns the image
// libraries); without one every picture fails to load.
//
// Limits keep a bad picture from freezing the game or filling the disk: a picture is never made
// larger than twice the screen per side nor beyond twice the screen's pixels (a larger one is made
// at the largest size that fits and drawn scaled); an SVG with more elements or bytes than any of
// the game's pictures by far is refused with one log line, and one merely heavy is made by a worker
// while the frames go on; the disk cache keeps to a byte budget, the least recently used files
// going first.

#include "engine/core/Math.h"
#include "engine/core/Threads.h"
#include "engine/render/Bitmap.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

struct SpriteRequest {
    std::string path;
    int width = 0;
    int height = 0;
};

class SpriteCache {
public:
    /// Turns a file's bytes into pixels at exactly width x height; false when it cannot.
    using Decoder =
        std::function<bool(const std::string& bytes, bool svg, int width, int height, Bitmap& out)>;

    static SpriteCache& Get();

    SpriteCache();
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    void SetDecoder(Decoder decoder);
    /// Where rasterised pictures are kept between runs (the platform sets it, under the user's cache
    /// folder); an empty path, the default, turns the disk cache off.
    void SetDiskFolder(std::filesystem::path folder);
    const std::filesystem::path& DiskFolder() const { return diskFolder; }
    void SetMemoryBudget(std::size_t bytes);
    /// Bytes the disk cache may hold (64 MB unless set); the least recently used files go first.
    void SetDiskBudget(std::size_t bytes);
    /// Bytes of the files in the disk cache, as this cache counts them.
    std::size_t DiskBytes();

    /// The largest picture made: each side at most `side` pixels (0: twice the larger of the screen
    /// and the reference canvas), at most `pixels` in all (0: twice the larger of their areas).
    void SetRasterCap(int side, std::size_t pixels);
    /// The size a picture asked for at `width` x `height` is made at: the same, or scaled down to
    /// fit the cap with its shape kept.
    void CappedSize(int& width, int& height) const;
    /// An SVG beyond either limit is refused.
    static constexpr std::size_t kMostSvgElements = 20000;
    static constexpr std::size_t kMostSvgBytes = 2u << 20;
    /// An SVG with more elements than this (three times the game's heaviest) is made by a worker;
    /// a caller waits for it this long at most and draws nothing of it until it is ready.
    static constexpr std::size_t kHeavySvgElements = 1000;
    static constexpr std::chrono::milliseconds kHeavyPatience{100};
    /// Bytes of pixels held in memory (pictures whose pixels were let go count nothing).
    std::size_t MemoryBytes() const;

    /// With this on, a picture from this cache gives up its pixels once the backend has copied them
    /// into a texture (ReleasePixels), and gets them back from the disk cache when they are needed
    /// again (RestorePixels): a picture on screen is then held once, not twice. Off by default.
    void SetReleaseUploadedPixels(bool on);
    bool ReleasesUploadedPixels() const { return releaseUploaded; }
    /// Drops the pixels of a picture this cache made; false (pixels kept) for any other bitmap,
    /// when the setting is off, or without a disk cache to read them back from.
    bool ReleasePixels(const Bitmap& bitmap);
    /// Brings back the pixels of a picture whose pixels were let go; true when it has them.
    bool RestorePixels(const Bitmap& bitmap);
    /// Whether a scene's load has the workers read back the pictures whose pixels were let go (on by
    /// default): worth it where a texture is filled from a picture's pixels (a GPU renderer), not
    /// where it can be filled with CopyPixelsTo straight from the disk cache (the software one).
    void SetReadReleasedAhead(bool on);
    /// Writes a picture's pixels into `out` (bitmap.height rows, `pitch` bytes apart): its own when it
    /// holds them, else those of its disk cache file read straight in and not kept (a texture being
    /// filled needs no second copy), else made again. False when there are none to be had.
    bool CopyPixelsTo(const Bitmap& bitmap, std::uint32_t* out, int pitch);

    /// Whether the asset file exists and can be read.
    bool Exists(std::string_view path);
    /// The picture's own size (SVG width/height or viewBox, PNG header); false when unknown.
    bool NaturalSize(std::string_view path, Vec2& out);

    /// The picture at exactly width x height, made now when needed (or waited for when a worker is
    /// making it). Null when the file is missing or cannot be decoded.
    std::shared_ptr<const Bitmap> Acquire(std::string_view path, int width, int height);
    /// As Acquire, but when another size of the same picture is at hand it returns that one at once
    /// and has a worker make the exact size (for sizes that change from frame to frame).
    /// Marks the start of a frame's drawing (for sizes that change from frame to frame).
    void BeginFrame();
    std::shared_ptr<const Bitmap> AcquireOrNearest(std::string_view path, int width, int height);

    /// Has the workers make these sizes (those not yet in memory).
    void Prewarm(const std::vector<SpriteRequest>& requests);
    /// Whether queued pictures are made by worker threads (the default where the program has
    /// threads) or on the main thread: within the frame budget when each frame's drawing begins
    /// (BeginFrame), and at once when a draw asks for one still queued.
    void SetWorkerThreads(bool on);
    bool UsesWorkerThreads() const;
    /// How long the start of a frame's drawing may spend on queued pictures without worker threads.
    void SetFrameBudget(double seconds);
    /// Without worker threads: makes queued pictures until `seconds` have passed (at least one when
    /// any is queued). How many were made.
    int MakeQueued(double seconds);
    /// Waits until the workers have nothing left to do.
    void WaitIdle();
    /// Drops what is in memory (the disk cache stays) and forgets what it knew about files.
    void ClearMemory();

    struct Stats {
        std::uint64_t memoryHits = 0, diskHits = 0, rasterised = 0, failures = 0;
    };
    Stats GetStats() const;

private:
    struct Key {
        std::uint64_t pathHash;
        int width, height;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            return static_cast<std::size_t>(k.pathHash ^ (std::uint64_t(k.width) << 20) ^
                                            (std::uint64_t(k.height) << 40));
        }
    };
    struct Entry {
        std::string path;
        std::shared_ptr<const Bitmap> bitmap;
        std::list<Key>::iterator lru;
        std::size_t bytes = 0; // what this entry adds to `bytes`
    };
    /// Where a picture came from, so its pixels can be made again after they were let go.
    struct Origin {
        std::string path;
        Key key;
        std::weak_ptr<Bitmap> bitmap;
    };
    struct AssetInfo {
        bool exists = false;
        bool refused = false; ///< too heavy to rasterise; said so once
        bool heavy = false;   ///< made by a worker, never on the caller's thread
        bool svg = false;
        std::string path;
        std::shared_ptr<const std::string> bytes;
        std::uint64_t contentHash = 0;
        Vec2 naturalSize{0, 0};
    };

    const AssetInfo& InfoLocked(std::string_view path, std::uint64_t pathHash,
                                std::unique_lock<std::mutex>& lock);
    std::shared_ptr<const Bitmap> FindLocked(const Key& key, std::string_view path);
    std::shared_ptr<const Bitmap> MakeLocked(const Key& key, std::string_view path,
                                             std::unique_lock<std::mutex>& lock);
    std::shared_ptr<Bitmap> Produce(const AssetInfo& info, int width, int height, bool& fromDisk);
    void InsertLocked(const Key& key, std::string_view path, std::shared_ptr<Bitmap> bitmap);
    void AccountLocked(std::uint64_t bitmapId, std::size_t newBytes);
    void EvictLocked();
    void StartWorkersLocked();
    void WorkerLoop();
    /// Makes the front of the queue (the lock is let go while it is made).
    void MakeFrontLocked(std::unique_lock<std::mutex>& lock);
    /// Without worker threads, a queued size that a draw needs is taken off the queue to be made now.
    void UnqueueLocked(const Key& key);
    void WriteDisk(const std::filesystem::path& folder, const std::filesystem::path& file, const Bitmap& b);
    bool ReadDisk(const std::filesystem::path& file, int w, int h, Bitmap& out);
    /// Reads a disk cache file of a w x h picture into rows `pitch` bytes apart.
    bool ReadDiskInto(const std::filesystem::path& file, int w, int h, std::uint32_t* out, int pitch);
    /// Counts a disk cache file as used now.
    void TouchDisk(const std::filesystem::path& file);
    /// Reads what the folder holds the first time it is needed.
    void IndexDiskLocked(const std::filesystem::path& folder);
    void TrimDiskLocked();

    /// The disk cache's files, by last use: oldest first.
    struct DiskEntry {
        std::size_t bytes = 0;
        std::uint64_t lastUse = 0;
    };
    std::mutex diskMutex; // guards the fields below; never taken while waiting on `mutex`
    std::filesystem::path indexedFolder;
    std::unordered_map<std::string, DiskEntry> diskFiles;
    std::size_t diskBytes = 0;
    std::size_t diskBudget = 64u << 20;
    std::uint64_t diskClock = 0;

    mutable std::mutex mutex;
    std::condition_variable changed;
    Decoder decoder;
    std::filesystem::path diskFolder;
    std::size_t budget = 256u << 20;
    int capSide = 0;
    std::size_t capPixels = 0;
    std::size_t bytes = 0;
    std::unordered_map<Key, Entry, KeyHash> entries;
    std::list<Key> lru; // front: most recently used
    std::unordered_map<std::uint64_t, std::vector<Key>> sizesByPath;
    std::unordered_map<std::uint64_t, AssetInfo> assets;
    std::unordered_map<std::uint64_t, Origin> origins; // by bitmap id
    bool releaseUploaded = false;
    bool readReleasedAhead = true;
    std::unordered_set<Key, KeyHash> inFlight;
    /// Sizes drawn with a stand-in this frame and the frame before: a size is made only once it
    /// holds for two frames, so a picture that grows and shrinks (a pulsing button) is not
    /// rasterised at every size it passes through.
    std::unordered_set<Key, KeyHash> standInThisFrame;
    std::unordered_set<Key, KeyHash> standInLastFrame;
    std::unordered_set<Key, KeyHash> failed;
    std::deque<SpriteRequest> queue;
    std::vector<std::thread> workers;
    int busyWorkers = 0;
    bool stopping = false;
    bool workerThreads = kHasThreads;
    double frameBudget = 0.008;
    Stats stats;
};

} // namespace engine
