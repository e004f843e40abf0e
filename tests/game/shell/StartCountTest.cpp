// The count of starts is stored data: whatever the save holds, counting one more start is defined
// and stays within 1..the largest int.
#include "game/shell/Rate.h"
#include "tests/game/catalogue/TempStore.h"

#include <gtest/gtest.h>
#include <limits>
#include <optional>

namespace game {
namespace {

TEST(StartCount, CountsOnFromWhatTheSaveHoldsWithoutOverflow) {
    constexpr int kMost = std::numeric_limits<int>::max();
    struct Case {
        std::optional<int> stored;
        int counted;
    };
    const Case cases[] = {
        {std::nullopt, 1},
        {0, 1},
        {5, 6},
        {kMost - 1, kMost},
        {kMost, kMost},
        {-3, 1},
        {std::numeric_limits<int>::min(), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "no count");
        test::TempStore store;
        if (c.stored) store->SetInt(Rate::kAppStartedKey, *c.stored);
        EXPECT_EQ(Rate::CountStart(), c.counted);
        EXPECT_EQ(store->GetInt(Rate::kAppStartedKey), c.counted);
    }
}

} // namespace
} // namespace game
