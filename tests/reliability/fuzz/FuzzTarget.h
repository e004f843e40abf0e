#pragma once
// One loader's fuzz entry point, written once and built two ways: with clang's libFuzzer each
// target is its own program (LLVMFuzzerTestOneInput); in the ordinary test build every target
// registers itself under its name, so the replay test can run each kept input through it.
//
//   TIARA_FUZZ_TARGET(scene) { ... read `data`, `size` ...; return 0; }
//
// A target returns 0 whatever the input: a bad input is a fault the loader reports, never a
// crash. Sanitizers (ASan, UBSan) turn anything worse into a failure.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace reliability {

using FuzzFunction = int (*)(const std::uint8_t* data, std::size_t size);

struct FuzzTargetInfo {
    std::string name;
    FuzzFunction run;
};

/// Every target linked into this program, by name.
std::vector<FuzzTargetInfo>& FuzzTargets();

struct FuzzRegistration {
    FuzzRegistration(const char* name, FuzzFunction run) { FuzzTargets().push_back({name, run}); }
};

/// The content folder of this checkout, where the loaders find the pictures and prefabs a fuzzed
/// file names; the log is switched off (every input is full of faults).
void PrepareFuzzing();

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

} // namespace reliability

#ifdef TIARA_LIBFUZZER
#define TIARA_FUZZ_TARGET(name)                                                                              \
    static int FuzzOne_##name(const std::uint8_t* data, std::size_t size);                                   \
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {                      \
        static const bool prepared = (::reliability::PrepareFuzzing(), true);                                \
        (void)prepared;                                                                                      \
        return FuzzOne_##name(data, size);                                                                   \
    }                                                                                                        \
    static int FuzzOne_##name(const std::uint8_t* data, std::size_t size)
#else
#define TIARA_FUZZ_TARGET(name)                                                                              \
    static int FuzzOne_##name(const std::uint8_t* data, std::size_t size);                                   \
    static const ::reliability::FuzzRegistration kRegistered_##name(#name, FuzzOne_##name);                  \
    static int FuzzOne_##name(const std::uint8_t* data, std::size_t size)
#endif
