#include "game/princess/ChosenPrincess.h"

#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"
#include "game/catalogue/GirlsData.h"

#include <string>

namespace game {

void ChosenPrincess::Start() {
    const int count = static_cast<int>(GetNode()->ChildCount());
    if (count == 0) return;
    const int stored = engine::Prefs().GetInt(GirlsData::kSelectedGirlKey, 0);
    shown = stored;
    if (stored < 0 || stored >= count) {
        // A damaged or older save: show someone rather than no one, and keep the stored value.
        engine::Log::Warning("ChosenPrincess on " + GetNode()->Path() + ": stored princess " +
                             std::to_string(stored) + " has no figure here (" + std::to_string(count) +
                             " figures); showing the first");
        shown = 0;
    }
    for (int i = 0; i < count; ++i)
        GetNode()->Child(static_cast<std::size_t>(i))->SetActive(i == shown);
}

} // namespace game

TIARA_REGISTER(game::ChosenPrincess)
