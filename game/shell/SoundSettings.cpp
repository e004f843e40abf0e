#include "game/shell/SoundSettings.h"

#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "game/shell/SceneLoading.h"
#include "game/shell/SoundManager.h"
#include "game/shell/SoundSwitches.h"

namespace game {

namespace {
void SetIconShown(const char* objectName, bool shown) {
    engine::Node* n = engine::Engine::Get().Find(objectName);
    if (auto* image = n ? n->GetComponent<engine::Image>() : nullptr) image->SetEnabled(shown);
}
} // namespace

void SoundSettings::InitialiseSoundSettings() {
    SoundSwitches::Load();
    if (!SoundSwitches::SoundOn()) SetIconShown("SoundOnOff", true);
    if (!SoundSwitches::MusicOn()) SetIconShown("MusicOnOff", true);
}

void SoundSettings::SoundOnOff() {
    SoundSwitches::FlipSound();
    // The switch is heard at once: a child who switches the sound off expects silence now, not
    // after the next start.
    if (auto* s = engine::FindFirst<SoundManager>()) {
        if (SoundSwitches::SoundOn()) {
            s->UnmuteAllSounds();
            s->Play_ButtonClick();
        } else {
            s->MuteAllSounds();
        }
        s->ShowSoundIcon();
    }
    SetIconShown("SoundOnOff", !SoundSwitches::SoundOn());
    SoundSwitches::StoreBoth();
}

void SoundSettings::MusicOnOff() {
    auto* s = engine::FindFirst<SoundManager>();
    // Stopped while the switch is still on, since the stops ask it.
    if (s && SoundSwitches::MusicOn()) s->StopMusic();
    SoundSwitches::FlipMusic();
    // Back on, the scene's own music plays: the menu music here, the gameplay music in a room.
    if (s && SoundSwitches::MusicOn()) s->PlaySceneMusic(ActiveSceneName());
    SetIconShown("MusicOnOff", !SoundSwitches::MusicOn());
    SoundSwitches::StoreBoth();
}

} // namespace game

TIARA_REGISTER(game::SoundSettings)
