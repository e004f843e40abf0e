/*
 * Deletes the given keys from the preference store one by one; an empty span deletes nothing.
 */
#include "game/catalogue/UnlockLists.h"

#include "engine/store/PreferenceStore.h"

namespace game {

void EraseChoices(std::span<const std::string_view> keys) {
    engine::PreferenceStore& prefs = engine::Prefs();
    for (std::string_view key : keys)
        prefs.DeleteKey(key);
}

} // namespace game
