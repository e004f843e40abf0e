/*
 * Keeps both switches as static ints and copies them to and from the preference store. A flip
 * changes the int first and then stores it, so the value in memory and the stored one move
 * together.
 */
#include "game/shell/SoundSwitches.h"

#include "engine/core/ProcessState.h"
#include "engine/store/PreferenceStore.h"

namespace game {

bool SoundSwitches::Load() {
    engine::PreferenceStore& prefs = engine::Prefs();
    // The sound key alone decides: a save that holds only the music key returns false here and
    // leaves both ints as they were.
    if (!prefs.HasKey(kSoundOnKey)) return false;
    music = prefs.GetInt(kMusicOnKey, 1);
    sound = prefs.GetInt(kSoundOnKey, 1);
    return true;
}

void SoundSwitches::FlipSound() {
    sound = sound == 1 ? 0 : 1;
    engine::Prefs().SetInt(kSoundOnKey, sound);
}

void SoundSwitches::FlipMusic() {
    music = music == 1 ? 0 : 1;
    engine::Prefs().SetInt(kMusicOnKey, music);
}

void SoundSwitches::StoreBoth() {
    engine::PreferenceStore& prefs = engine::Prefs();
    prefs.SetInt(kSoundOnKey, sound);
    prefs.SetInt(kMusicOnKey, music);
}

void SoundSwitches::Reset() {
    sound = 1;
    music = 1;
}

} // namespace game

// A fresh start of the game in the same process begins with both switches on.
TIARA_PROCESS_RESET([] { game::SoundSwitches::Reset(); })
