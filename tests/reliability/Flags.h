#pragma once
// The harnesses' own flags, read before GoogleTest's: how many kills, how many monkey events, and
// the seed every random choice comes from.
//   --kills=N            SIGKILLs of the saving child (CI: 200)
//   --monkey-events=N    events of one monkey run (CI: 5,000 a run, four runs)
//   --seed=N             the seed (CI: fixed per test); the same seed plays the same run

#include <cstdint>

namespace reliability {

struct Flags {
    int kills = 200;
    int monkeyEvents = 5000;
    std::uint64_t seed = 1;
};

const Flags& GetFlags();

} // namespace reliability
