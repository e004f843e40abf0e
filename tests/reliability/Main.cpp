/*
 * Runs the GoogleTest suite with three optional number flags, which tests read back through
 * GetFlags. InitGoogleTest goes first because it takes its own arguments out of argv, so what is
 * left must be a flag known here or the run ends with status 2.
 */
#include "tests/reliability/Flags.h"

#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <iostream>
#include <string_view>

namespace reliability {
namespace {
Flags gFlags;

// Returns false only when the prefix differs; a matching flag with a bad number ends the process.
// "--kills=12" gives 12, while "12x" stops at the x and exits.
bool Take(std::string_view arg, std::string_view name, long long& out) {
    if (!arg.starts_with(name)) return false;
    char* end = nullptr;
    const std::string value(arg.substr(name.size()));
    out = std::strtoll(value.c_str(), &end, 10);
    if (value.empty() || *end != '\0' || out < 0) {
        std::cerr << "reliability_tests: " << arg << ": expected a whole number of 0 or more\n";
        std::exit(2);
    }
    return true;
}
} // namespace

const Flags& GetFlags() {
    return gFlags;
}

} // namespace reliability

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i < argc; ++i) {
        long long value = 0;
        const std::string_view arg = argv[i];
        if (reliability::Take(arg, "--kills=", value))
            reliability::gFlags.kills = static_cast<int>(value);
        else if (reliability::Take(arg, "--monkey-events=", value))
            reliability::gFlags.monkeyEvents = static_cast<int>(value);
        else if (reliability::Take(arg, "--seed=", value))
            reliability::gFlags.seed = static_cast<std::uint64_t>(value);
        else {
            std::cerr << "reliability_tests: unknown flag " << arg
                      << " (--kills=N, --monkey-events=N, --seed=N)\n";
            return 2;
        }
    }
    return RUN_ALL_TESTS();
}
