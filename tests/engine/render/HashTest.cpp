// The hash behind texts, content and cache keys (the disk cache's file names among them): inputs
// that differ only in length, in a trailing zero, or in one byte on either side of an eight-byte
// boundary hash apart, and so do the same bytes from two seeds.

#include "engine/render/DrawList.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace engine {
namespace {

TEST(HashTest, NearlyEqualInputsHashApart) {
    using namespace std::string_literals;
    const std::string inputs[] = {
        ""s,
        "\0"s,
        "a"s,
        "a\0"s,
        "\0a"s,
        "abcdefg"s,
        "abcdefgh"s,
        "abcdefghi"s,
        "abcdefgh\0"s,
        "abcdefgI"s,
        "bbcdefgh"s,
        "art/ui/btn_home.svg"s,
        "art/ui/btn_home.svh"s,
        "brt/ui/btn_home.svg"s,
        "art/ui/btn_hoMe.svg"s,
    };
    std::set<std::uint64_t> hashes;
    for (const std::string& s : inputs)
        EXPECT_TRUE(hashes.insert(HashText(s)).second) << "a second input hashes like \"" << s << "\"";
    EXPECT_NE(HashText("art/ui/panel.svg", 1), HashText("art/ui/panel.svg", 2));
}

} // namespace
} // namespace engine
