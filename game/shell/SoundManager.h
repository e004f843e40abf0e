#pragma once
// The one sound player of the game. Its object survives scene loads and carries one child per
// sound, each with an audio source; game code asks for sounds by name. It plays and mutes as the
// sound and music switches say (SoundSwitches).

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Node.h"
#include "engine/core/Reflection.h"
#include "game/shell/EngineParts.h"

#include <string>
#include <string_view>
#include <vector>

namespace game {

class SoundManager : public engine::Behaviour {
    TIARA_COMPONENT(SoundManager)
public:
    using Source = engine::Ref<AudioSource>;

    Source buttonClick, menuMusic, gameplayMusic, nameOfGameSound, model1Name, model2Name, model3Name,
        model4Name;
    Source tiaraRoomSound, braceletRoomSound, makeUpRoomSound, earringRoomSound, necklaceRoomSound,
        dressUpRoomSound;
    Source chooseNecklaceModel, chooseBraceletModel, chooseEarringModel, chooseTiaraModel;
    Source hammeringSound, weldingSound, rustRemovalSound, toolTakeSound, moveMenuSound;
    Source mainStoneIconClickSound, colorIconClickSound, colorChosenSound;
    Source returnToJewelryAfterMainStoneDecorationSound, sideStonesAndClothesChangeSound, makeUpChosenSound;
    std::vector<Source> dressUpShouts;

    /// Volume taken off the gameplay music per frame while it fades out.
    static constexpr float kFadeStepPerFrame = 0.005f;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void PlaySound(const std::string& name);
    /// Stops the named sound 0.2 s from now (a play within that time is stopped too).
    void StopSound(const std::string& name);
    void Play_ButtonClick();
    void Play_MenuMusic();
    void Stop_MenuMusic();
    void Play_GameplayMusic();
    void Stop_GameplayMusic();
    void MuteUnmute();
    void MuteAllSounds();
    void UnmuteAllSounds();

    /// The source a sound name plays, or nullptr for "DressUpShout" and names outside the table.
    AudioSource* SourceFor(std::string_view name) const;

    static void Reflect(engine::TypeBuilder<SoundManager>& t);

private:
    void SetAllMuted(bool muted);
    void ShowSoundIcon();
    engine::Routine StopLater(Source source);
    engine::Routine FadeOut(Source source);

    engine::ListenerId sceneLoadedListener = 0;
    bool listening = false;
};

} // namespace game
