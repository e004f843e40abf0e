#include "game/shell/SoundSettings.h"

#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/Node.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Image.h"
#include "game/shell/SoundManager.h"

namespace game {

namespace {
void SetIconShown(const char* objectName, bool shown) {
    engine::Node* n = engine::Engine::Get().Find(objectName);
    if (auto* image = n ? n->GetComponent<engine::Image>() : nullptr) image->SetEnabled(shown);
}

void StoreBoth() {
    auto& prefs = engine::Prefs();
    prefs.SetInt(SoundManager::kSoundOnKey, SoundManager::soundOn);
    prefs.SetInt(SoundManager::kMusicOnKey, SoundManager::musicOn);
    prefs.Save();
}
} // namespace

void SoundSettings::InitialiseSoundSettings() {
    auto& prefs = engine::Prefs();
    if (prefs.HasKey(SoundManager::kSoundOnKey)) {
        SoundManager::musicOn = prefs.GetInt(SoundManager::kMusicOnKey, 1);
        SoundManager::soundOn = prefs.GetInt(SoundManager::kSoundOnKey, 1);
    }
    if (SoundManager::soundOn == 0) SetIconShown("SoundOnOff", true);
    if (SoundManager::musicOn == 0) SetIconShown("MusicOnOff", true);
}

void SoundSettings::SoundOnOff() {
    if (SoundManager::soundOn == 1) {
        SoundManager::soundOn = 0;
        SetIconShown("SoundOnOff", true);
    } else {
        SoundManager::soundOn = 1;
        if (SoundManager* s = engine::FindFirst<SoundManager>()) s->Play_ButtonClick();
        SetIconShown("SoundOnOff", false);
    }
    StoreBoth();
}

void SoundSettings::MusicOnOff() {
    if (SoundManager::musicOn == 1) {
        // Stopped while the setting is still on, since the stop tests it.
        if (SoundManager* s = engine::FindFirst<SoundManager>()) s->Stop_MenuMusic();
        SoundManager::musicOn = 0;
        SetIconShown("MusicOnOff", true);
    } else {
        SoundManager::musicOn = 1;
        if (SoundManager* s = engine::FindFirst<SoundManager>()) s->Play_MenuMusic();
        SetIconShown("MusicOnOff", false);
    }
    StoreBoth();
}

} // namespace game

TIARA_REGISTER(game::SoundSettings)
