#pragma once
// The one sound player of the game. Its object survives scene loads and carries the audio sources,
// one per sound; game code asks for sounds by name. It plays and mutes as the sound and music
// switches say (SoundSwitches).
//
// The music follows the scene that is loaded: the menu scenes play the menu music, the quiet ones
// (the start-up chain) none, and every other scene, each room of the game, the gameplay music. A
// new room needs nothing for it; a new menu scene is added to `menuScenes`.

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

    /// Scenes that play the menu music, and scenes that play no music; the others are rooms.
    std::vector<std::string> menuScenes{"HomeScene", "GirlChoose", "Map", "MapScene"};
    std::vector<std::string> quietScenes{"Intro", "Loading", "Splash"};

    /// Volume taken off the gameplay music per frame while it fades out.
    static constexpr float kFadeStepPerFrame = 0.005f;

    void Awake() override;
    void Start() override;

    void PlaySound(const std::string& name);
    /// Stops the named sound 0.2 s from now (a play within that time is stopped too).
    void StopSound(const std::string& name);
    void Play_ButtonClick();
    void Play_MenuMusic();
    void Stop_MenuMusic();
    void Play_GameplayMusic();
    void Stop_GameplayMusic();
    void MuteUnmute();
    /// Mutes or unmutes every source the player owns, wherever it sits below its object.
    void MuteAllSounds();
    void UnmuteAllSounds();

    /// Starts the music `scene` plays, when music is on, and stops the other track: the menu music
    /// at once, the gameplay music with its fade. A track already playing goes on.
    void PlaySceneMusic(const std::string& scene);
    /// Both tracks stop at once (the music switch was turned off).
    void StopMusic();
    /// Shows the scene's "SoundOnOff/IconOff" exactly while the sound is off.
    void ShowSoundIcon();

    /// The source a sound name plays, or nullptr for "DressUpShout" and names outside the table.
    AudioSource* SourceFor(std::string_view name) const;

    static void Reflect(engine::TypeBuilder<SoundManager>& t);

private:
    void SetAllMuted(bool muted);
    /// Ends a fade of the gameplay music, giving it back its volume.
    void CancelFade();
    engine::Routine StopLater(Source source);
    engine::Routine FadeOut(Source source);

    engine::Connection sceneLoaded;
    engine::RoutineHandle fade;
    float volumeBeforeFade = 1;
};

} // namespace game
