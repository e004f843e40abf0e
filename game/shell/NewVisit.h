#pragma once
// What the home scene forgets when it starts, so that the next trip through the rooms is a new
// visit. A room above the shell that keeps something for one visit only (the contest's rivals, the
// companion) owns its keys and registers how to forget them; the home scene asks for all of it
// without naming any of those keys.
//
//   namespace { const bool kRegistered = NewVisit::Register(&ContestManager::ForgetRivals); }

#include <cstddef>

namespace game {

class NewVisit {
public:
    using Forget = void (*)();

    /// Adds `forget` to what a new visit runs; true, so that a file-scope constant can register.
    static bool Register(Forget forget);
    /// Runs everything registered, in the order it was registered.
    static void Begin();
    static std::size_t RegisteredCount();
};

} // namespace game
