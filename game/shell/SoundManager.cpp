/*
 * Plays sounds by name and moves between two music tracks as scenes load. A name is looked up in a
 * table of member pointers and its source is started only when idle. Each scene load after Start
 * refreshes the sound icon and then picks the track. The sound switch works by muting sources,
 * while the music switch decides whether a track is started at all. The gameplay track fades out
 * over many frames, and `fade` and `volumeBeforeFade` are shared by the methods that start, cancel
 * and finish that fade.
 */
#include "game/shell/SoundManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/scene/SceneManager.h"
#include "game/shell/SoundSwitches.h"

#include <algorithm>
#include <utility>

namespace game {

namespace {
// Holds a pointer to a member rather than a source, so one constant table serves the class and
// SourceFor applies it to the instance at hand.
struct NamedSource {
    std::string_view name;
    SoundManager::Source SoundManager::*source;
};
// The names game code and scene authors use, and the source each one plays.
constexpr NamedSource kSounds[] = {
    {"GameName", &SoundManager::nameOfGameSound},
    {"Model1", &SoundManager::model1Name},
    {"Model2", &SoundManager::model2Name},
    {"Model3", &SoundManager::model3Name},
    {"Model4", &SoundManager::model4Name},
    {"MakeUpRoom", &SoundManager::makeUpRoomSound},
    {"DressUpRoom", &SoundManager::dressUpRoomSound},
    {"NecklaceRoom", &SoundManager::necklaceRoomSound},
    {"BraceletRoom", &SoundManager::braceletRoomSound},
    {"EarringsRoom", &SoundManager::earringRoomSound},
    {"TiaraRoom", &SoundManager::tiaraRoomSound},
    {"ChooseNecklaceModel", &SoundManager::chooseNecklaceModel},
    {"ChooseBraceletModel", &SoundManager::chooseBraceletModel},
    {"ChooseEarringsModel", &SoundManager::chooseEarringModel},
    {"ChooseTiaraModel", &SoundManager::chooseTiaraModel},
    {"Hammering", &SoundManager::hammeringSound},
    {"Welding", &SoundManager::weldingSound},
    {"RustRemoval", &SoundManager::rustRemovalSound},
    {"ToolTake", &SoundManager::toolTakeSound},
    {"MoveMenu", &SoundManager::moveMenuSound},
    {"MainStoneIconClick", &SoundManager::mainStoneIconClickSound},
    {"ColorIconClick", &SoundManager::colorIconClickSound},
    {"ColorChosen", &SoundManager::colorChosenSound},
    {"SideStonesAndClothesChosen", &SoundManager::sideStonesAndClothesChangeSound},
    {"MainStoneDecorationFinished", &SoundManager::returnToJewelryAfterMainStoneDecorationSound},
    {"MakeUpChosen", &SoundManager::makeUpChosenSound},
};

// The source, when it has a clip and its switch is on; the click and the music follow the switches.
AudioSource* Switched(const SoundManager::Source& source, bool on) {
    // The result is null if the source is unset, has no clip or is switched off, so callers need a
    // single test.
    AudioSource* s = source.Get();
    return s && s->HasClip() && on ? s : nullptr;
}

// Accepts null, which lets callers pass a failed lookup straight in. A source that is already
// sounding is not restarted, so repeated requests during a clip have no effect.
void PlayIfIdle(AudioSource* source) {
    if (source && !source->IsPlaying() && source->HasClip()) source->Play();
}
} // namespace

void SoundManager::Reflect(engine::TypeBuilder<SoundManager>& t) {
    t.Field("buttonClick", &SoundManager::buttonClick)
        .Field("menuMusic", &SoundManager::menuMusic)
        .Field("gameplayMusic", &SoundManager::gameplayMusic)
        .Field("nameOfGameSound", &SoundManager::nameOfGameSound)
        .Field("model1Name", &SoundManager::model1Name)
        .Field("model2Name", &SoundManager::model2Name)
        .Field("model3Name", &SoundManager::model3Name)
        .Field("model4Name", &SoundManager::model4Name)
        .Field("tiaraRoomSound", &SoundManager::tiaraRoomSound)
        .Field("braceletRoomSound", &SoundManager::braceletRoomSound)
        .Field("makeUpRoomSound", &SoundManager::makeUpRoomSound)
        .Field("earringRoomSound", &SoundManager::earringRoomSound)
        .Field("necklaceRoomSound", &SoundManager::necklaceRoomSound)
        .Field("dressUpRoomSound", &SoundManager::dressUpRoomSound)
        .Field("chooseNecklaceModel", &SoundManager::chooseNecklaceModel)
        .Field("chooseBraceletModel", &SoundManager::chooseBraceletModel)
        .Field("chooseEarringModel", &SoundManager::chooseEarringModel)
        .Field("chooseTiaraModel", &SoundManager::chooseTiaraModel)
        .Field("hammeringSound", &SoundManager::hammeringSound)
        .Field("weldingSound", &SoundManager::weldingSound)
        .Field("rustRemovalSound", &SoundManager::rustRemovalSound)
        .Field("toolTakeSound", &SoundManager::toolTakeSound)
        .Field("moveMenuSound", &SoundManager::moveMenuSound)
        .Field("mainStoneIconClickSound", &SoundManager::mainStoneIconClickSound)
        .Field("colorIconClickSound", &SoundManager::colorIconClickSound)
        .Field("colorChosenSound", &SoundManager::colorChosenSound)
        .Field("returnToJewelryAfterMainStoneDecorationSound",
               &SoundManager::returnToJewelryAfterMainStoneDecorationSound)
        .Field("sideStonesAndClothesChangeSound", &SoundManager::sideStonesAndClothesChangeSound)
        .Field("makeUpChosenSound", &SoundManager::makeUpChosenSound)
        .Field("dressUpShouts", &SoundManager::dressUpShouts)
        .Field("menuScenes", &SoundManager::menuScenes)
        .Field("quietScenes", &SoundManager::quietScenes)
        .Method("PlaySound", &SoundManager::PlaySound)
        .Method("StopSound", &SoundManager::StopSound)
        .Method("Play_ButtonClick", &SoundManager::Play_ButtonClick)
        .Method("Play_MenuMusic", &SoundManager::Play_MenuMusic)
        .Method("Stop_MenuMusic", &SoundManager::Stop_MenuMusic)
        .Method("Play_GameplayMusic", &SoundManager::Play_GameplayMusic)
        .Method("Stop_GameplayMusic", &SoundManager::Stop_GameplayMusic)
        .Method("MuteUnmute", &SoundManager::MuteUnmute)
        .Method("MuteAllSounds", &SoundManager::MuteAllSounds)
        .Method("UnmuteAllSounds", &SoundManager::UnmuteAllSounds);
}

void SoundManager::Awake() {
    engine::Engine::Get().DontDestroyOnLoad(GetNode());
}

void SoundManager::Start() {
    // Until the player has switched the sound, every source keeps its authored mute flag.
    if (SoundSwitches::Load()) SetAllMuted(!SoundSwitches::SoundOn());
    // The player's own scene keeps its sources as authored; the music follows the loads after it.
    if (engine::SceneManager::Exists())
        sceneLoaded = engine::SceneManager::Get().sceneLoaded.Connect([this](const std::string& scene) {
            ShowSoundIcon();
            PlaySceneMusic(scene);
        });
    // The screen is kept awake by the platform while the game runs.
}

void SoundManager::ShowSoundIcon() {
    // The toggle is looked up afresh on each call because it belongs to the loaded scene, while
    // this object outlives scenes. A scene without one is left alone.
    engine::Node* toggle = engine::Engine::Get().Find("SoundOnOff");
    if (!toggle) return;
    if (engine::Node* off = toggle->FindChild("IconOff")) off->SetActive(!SoundSwitches::SoundOn());
}

AudioSource* SoundManager::SourceFor(std::string_view name) const {
    // A listed name can also give null, when its source is not set, so callers test the result
    // either way.
    for (const NamedSource& s : kSounds)
        if (s.name == name) return (this->*s.source).Get();
    return nullptr;
}

void SoundManager::PlaySound(const std::string& name) {
    if (name == "DressUpShout") {
        // Four calls in ten shout.
        if (engine::Random::Range(0, 10) < 6 || dressUpShouts.empty()) return;
        // The upper bound is exclusive: three shouts give index 0, 1 or 2. The empty list has been
        // turned away above, so the index is valid.
        const int index = engine::Random::Range(0, static_cast<int>(dressUpShouts.size()));
        PlayIfIdle(dressUpShouts[static_cast<std::size_t>(index)].Get());
        return;
    }
    // The sound setting is not tested: muted sources play silently.
    PlayIfIdle(SourceFor(name));
}

void SoundManager::StopSound(const std::string& name) {
    AudioSource* source = SourceFor(name);
    if (!source || !source->HasClip()) return;
    StartRoutine(StopLater(source));
}

// Takes a reference instead of a pointer and resolves it after the wait, since the source may be
// gone by then.
engine::Routine SoundManager::StopLater(Source source) {
    co_await engine::Seconds(0.2f);
    if (AudioSource* s = source.Get())
        if (s->IsPlaying()) s->Stop();
}

void SoundManager::Play_ButtonClick() {
    if (AudioSource* s = Switched(buttonClick, SoundSwitches::SoundOn())) s->Play();
}

void SoundManager::Play_MenuMusic() {
    if (AudioSource* s = Switched(menuMusic, SoundSwitches::MusicOn())) s->Play();
}

// Does nothing once the music switch is off, because Switched then gives null. Code that turns the
// music off has to stop the track before flipping the switch, or use StopMusic, which does not ask
// it.
void SoundManager::Stop_MenuMusic() {
    if (AudioSource* s = Switched(menuMusic, SoundSwitches::MusicOn())) s->Stop();
}

void SoundManager::Play_GameplayMusic() {
    if (AudioSource* s = Switched(gameplayMusic, SoundSwitches::MusicOn())) s->Play();
}

void SoundManager::Stop_GameplayMusic() {
    AudioSource* s = Switched(gameplayMusic, SoundSwitches::MusicOn());
    if (!s || fade) return; // a fade under way goes on
    // Recorded only when no fade is running. Taken in the middle of one, it would save a lowered
    // volume, and the track would come back quieter after each interrupted fade.
    volumeBeforeFade = s->volume;
    fade = StartRoutine(FadeOut(s));
}

// FadeOut restores the volume only when it reaches its end, so a fade that is cut short has to
// have it restored here. The track itself keeps playing.
void SoundManager::CancelFade() {
    if (!fade) return;
    StopRoutine(fade);
    fade = {};
    if (AudioSource* s = gameplayMusic.Get()) s->volume = volumeBeforeFade;
}

// Lowers the volume once per frame, so the length depends on the frame rate: from volume 1 in
// steps of 0.005 it takes about 200 frames, a little over three seconds at 60 frames per second.
// The source is resolved again each frame, and the loop ends if it has gone.
engine::Routine SoundManager::FadeOut(Source source) {
    while (AudioSource* s = source.Get()) {
        // The exact comparison works because the step below assigns 0 instead of subtracting past
        // it. The volume is put back after the stop, so the restored level is not heard and the
        // next play starts at full strength.
        if (s->volume == 0.0f) {
            s->Stop();
            s->volume = volumeBeforeFade;
            co_return;
        }
        // Toward zero by at most one step, landing on zero exactly.
        s->volume = s->volume <= kFadeStepPerFrame ? 0.0f : s->volume - kFadeStepPerFrame;
        co_await engine::NextFrame();
    }
}

void SoundManager::MuteUnmute() {
    SoundSwitches::FlipSound();
    // Read after the flip, so it describes the new state that the sources and the icon must both
    // show.
    const bool off = !SoundSwitches::SoundOn();
    SetAllMuted(off);
    if (engine::Node* toggle = engine::Engine::Get().Find("SoundOnOff"))
        if (engine::Node* icon = toggle->FindChild("IconOff")) icon->SetActive(off);
}

// Changes only the sources and leaves the sound switch as it is; a caller that wants the two to
// agree flips the switch itself, as SoundSettings does.
void SoundManager::MuteAllSounds() {
    SetAllMuted(true);
}
void SoundManager::UnmuteAllSounds() {
    SetAllMuted(false);
}

void SoundManager::SetAllMuted(bool muted) {
    // The shouts sit in a group of their own, and a source may be inactive when the switch flips.
    std::vector<AudioSource*> sources;
    GetNode()->GetComponentsInChildren<AudioSource>(sources, true);
    for (AudioSource* source : sources)
        source->mute = muted;
}

void SoundManager::PlaySceneMusic(const std::string& scene) {
    if (!SoundSwitches::MusicOn()) return;
    auto listed = [&scene](const std::vector<std::string>& scenes) {
        return std::find(scenes.begin(), scenes.end(), scene) != scenes.end();
    };
    // The menu list is tested first, so a scene named in both lists plays the menu music. With the
    // default lists "Map" is a menu, "Splash" is neither, and a name in no list counts as a room.
    const bool menu = listed(menuScenes);
    const bool room = !menu && !listed(quietScenes);
    // The music switch was tested on entry, so passing true leaves only the checks for a source
    // and a clip.
    if (AudioSource* m = Switched(menuMusic, true)) {
        if (menu)
            PlayIfIdle(m);
        else if (m->IsPlaying())
            m->Stop();
    }
    if (AudioSource* g = Switched(gameplayMusic, true)) {
        if (room) {
            // Must come before the play. A track in the middle of its fade still counts as
            // playing, so PlayIfIdle would leave it alone and the fade would go on to silence it
            // in the new room.
            CancelFade();
            PlayIfIdle(g);
        } else if (g->IsPlaying() && !fade) {
            // Starts the fade and returns at once, so on the way to a menu scene the menu music
            // begins while the gameplay music is still dying away.
            Stop_GameplayMusic();
        }
    }
}

void SoundManager::StopMusic() {
    // Cancelled first so that the gameplay source has its own volume again when it is next played,
    // and no routine goes on changing it.
    CancelFade();
    // Uses the sources directly, without Switched, so the stop works whether the music switch is
    // on or off.
    for (AudioSource* s : {menuMusic.Get(), gameplayMusic.Get()})
        if (s && s->IsPlaying()) s->Stop();
}

} // namespace game

TIARA_REGISTER(game::SoundManager)
