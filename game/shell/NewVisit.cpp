#include "game/shell/NewVisit.h"

#include <algorithm>
#include <cassert>
#include <vector>

namespace game {

namespace {
// A function-local list: rooms register from their files' static initialisers, in any order.
std::vector<NewVisit::Forget>& Registered() {
    static std::vector<NewVisit::Forget> list;
    return list;
}
} // namespace

bool NewVisit::Register(Forget forget) {
    assert(forget && "NewVisit::Register needs a function to call at the start of a visit");
    auto& list = Registered();
    if (std::find(list.begin(), list.end(), forget) == list.end()) list.push_back(forget);
    return true;
}

void NewVisit::Begin() {
    for (Forget forget : Registered())
        forget();
}

std::size_t NewVisit::RegisteredCount() {
    return Registered().size();
}

} // namespace game
