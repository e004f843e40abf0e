#pragma once
// The sound and music switches, and the one owner of their stored keys "SoundOn" and "MusicOn".
// The sound player and the settings panel ask it and flip through it; nothing else reads or
// writes those keys.
//
// A switch holds the int that is stored: 1 is on, any other value is off, and flipping a switch
// that is off (whatever it holds) turns it on. Both are on in a fresh process and in a save that
// has never stored them.

#include <string_view>

namespace game {

class SoundSwitches {
public:
    static constexpr std::string_view kSoundOnKey = "SoundOn";
    static constexpr std::string_view kMusicOnKey = "MusicOn";

    static bool SoundOn() { return sound == 1; }
    static bool MusicOn() { return music == 1; }

    /// Takes both switches from the store once "SoundOn" has been stored ("MusicOn" is read only
    /// then, on when missing). False when the save has no switches yet: they stay as they are.
    static bool Load();

    /// Flips the sound switch and stores "SoundOn".
    static void FlipSound();
    /// Flips the music switch and stores "MusicOn".
    static void FlipMusic();
    /// Stores both switches as they are (the settings panel keeps the two together).
    static void StoreBoth();

    /// Both on, as a fresh process starts; the store is not touched.
    static void Reset();

private:
    static inline int sound = 1;
    static inline int music = 1;
};

} // namespace game
