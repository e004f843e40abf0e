#include "game/shell/SoundSettings.h"

#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/Node.h"
#include "engine/ui/Image.h"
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
    if (SoundSwitches::SoundOn())
        if (auto* s = engine::FindFirst<SoundManager>()) s->Play_ButtonClick();
    SetIconShown("SoundOnOff", !SoundSwitches::SoundOn());
    SoundSwitches::StoreBoth();
}

void SoundSettings::MusicOnOff() {
    auto* s = engine::FindFirst<SoundManager>();
    // Stopped while the switch is still on, since the stop asks it.
    if (s && SoundSwitches::MusicOn()) s->Stop_MenuMusic();
    SoundSwitches::FlipMusic();
    if (s && SoundSwitches::MusicOn()) s->Play_MenuMusic();
    SetIconShown("MusicOnOff", !SoundSwitches::MusicOn());
    SoundSwitches::StoreBoth();
}

} // namespace game

TIARA_REGISTER(game::SoundSettings)
