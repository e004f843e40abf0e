// The sound player: names to sources, no restarts, delayed stops, the music fade, the settings and
// their icons, and the MenuManager shortcuts.

#include "engine/core/Find.h"
#include "engine/ui/Image.h"
#include "game/shell/SoundSettings.h"
#include "game/shell/SoundSwitches.h"
#include "tests/game/shell/ShellWorld.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace game {
namespace {

using test::ShellWorld;

// Checks the sound player by playing, stopping and muting through its public calls and reading the
// state of the audio sources. Each test gets a new world and calls Start to boot a scene; the
// player comes from the boot scene and outlives later scene loads, so sound stays valid until
// Restart. Sources, the two switches and the stored settings are separate states that have to
// agree, and many tests compare them after one toggle. Delayed stops and fades advance only with
// frames of 1/60 s. The two tests without the fixture need a world prepared differently.
class Sounds : public ::testing::Test {
protected:
    // Called by the tests rather than from SetUp, because some pick another scene and one has to
    // store settings before the player starts. After Restart it also fetches the new player.
    void Start(const char* scene = "Workshop") {
        w.Boot(scene);
        w.Frame();
        sound = engine::FindFirst<SoundManager>();
        ASSERT_NE(sound, nullptr);
    }
    ShellWorld w;
    SoundManager* sound = nullptr;
};

TEST_F(Sounds, EveryNameOfTheTablePlaysItsOwnSource) {
    Start();
    using S = SoundManager;
    // Pairs each name with the player's field for it, as pointers to members, so that the loops
    // below can set and clear the fields generically.
    const std::pair<const char*, S::Source S::*> table[] = {
        {"GameName", &S::nameOfGameSound},
        {"Model1", &S::model1Name},
        {"Model2", &S::model2Name},
        {"Model3", &S::model3Name},
        {"Model4", &S::model4Name},
        {"MakeUpRoom", &S::makeUpRoomSound},
        {"DressUpRoom", &S::dressUpRoomSound},
        {"NecklaceRoom", &S::necklaceRoomSound},
        {"BraceletRoom", &S::braceletRoomSound},
        {"EarringsRoom", &S::earringRoomSound},
        {"TiaraRoom", &S::tiaraRoomSound},
        {"ChooseNecklaceModel", &S::chooseNecklaceModel},
        {"ChooseBraceletModel", &S::chooseBraceletModel},
        {"ChooseEarringsModel", &S::chooseEarringModel},
        {"ChooseTiaraModel", &S::chooseTiaraModel},
        {"Hammering", &S::hammeringSound},
        {"Welding", &S::weldingSound},
        {"RustRemoval", &S::rustRemovalSound},
        {"ToolTake", &S::toolTakeSound},
        {"MoveMenu", &S::moveMenuSound},
        {"MainStoneIconClick", &S::mainStoneIconClickSound},
        {"ColorIconClick", &S::colorIconClickSound},
        {"ColorChosen", &S::colorChosenSound},
        {"SideStonesAndClothesChosen", &S::sideStonesAndClothesChangeSound},
        {"MainStoneDecorationFinished", &S::returnToJewelryAfterMainStoneDecorationSound},
        {"MakeUpChosen", &S::makeUpChosenSound},
    };
    // buttonClick is not in the table, so clearing the table's fields leaves this pointer usable.
    AudioSource* probe = sound->buttonClick.Get();
    // For each of the 26 names every field is cleared and only its own gets the probe. All 26
    // names are then looked up, 676 checks in all, so two swapped names show up even if the
    // fixture gives their fields no source or the same one.
    for (const auto& [name, field] : table) {
        for (const auto& entry : table)
            sound->*entry.second = nullptr;
        sound->*field = probe;
        for (const auto& [other, unused] : table)
            EXPECT_EQ(sound->SourceFor(other), std::string(other) == name ? probe : nullptr)
                << name << " vs " << other;
    }
    EXPECT_EQ(sound->SourceFor("hammering"), nullptr) << "names are case-sensitive";
    // The shout has no single source: PlaySound picks from dressUpShouts, so the lookup finds
    // nothing.
    EXPECT_EQ(sound->SourceFor("DressUpShout"), nullptr);
}

TEST_F(Sounds, PlayingSoundIsNotRestartedAndSourceWithoutClipNeverPlays) {
    Start();
    sound->PlaySound("Hammering");
    sound->PlaySound("Hammering");
    EXPECT_TRUE(sound->hammeringSound->IsPlaying());
    EXPECT_EQ(sound->hammeringSound->PlayCount(), 1);
    sound->PlaySound("Model1"); // its source has no clip
    EXPECT_FALSE(sound->model1Name->IsPlaying());
    sound->StopSound("Model1");
    sound->PlaySound("NoSuchSound");
    sound->StopSound("NoSuchSound");
    // Half a second is longer than the 0.2 s stop delay, so a stop for a wrong name that hit
    // another source would have shown by now.
    w.Run(0.5);
    EXPECT_TRUE(sound->hammeringSound->IsPlaying());
}

TEST_F(Sounds, StopComesAfterPointTwoSecondsAndCatchesAPlayInBetween) {
    Start();
    sound->PlaySound("Welding");
    sound->StopSound("Welding");
    // The stop is due after 12 frames. 6 and 5 frames make 11, with the sound still playing
    // although PlaySound was called again; 3 more make 14 and it is silent. The second play
    // neither restarts the sound nor cancels the stop.
    w.Run(0.1);
    sound->PlaySound("Welding"); // still playing: not restarted
    w.Run(0.08);
    EXPECT_TRUE(sound->weldingSound->IsPlaying());
    w.Run(0.05);
    EXPECT_FALSE(sound->weldingSound->IsPlaying());

    sound->StopSound("Welding");
    w.Run(0.1);
    sound->PlaySound("Welding"); // stopped: starts again, and the pending stop ends it
    EXPECT_TRUE(sound->weldingSound->IsPlaying());
    // 6 and 9 frames make 15 since the stop was asked for, so the sound ends after at most 0.15 s
    // of its own playing.
    w.Run(0.15);
    EXPECT_FALSE(sound->weldingSound->IsPlaying());
}

TEST_F(Sounds, GameplayMusicFadesOutInAFixedNumberOfFrames) {
    Start();
    // 0.005 per frame, the first step at once, and the frame that finds the volume at 0 stops it.
    // Summing in single precision leaves a sliver above zero after volume / 0.005 steps, so one
    // more step is taken: 201 frames from volume 1, 101 from 0.5, every time.
    const std::pair<float, int> cases[] = {{1.0f, 201}, {0.5f, 101}};
    for (const auto& [volume, expectedFrames] : cases) {
        sound->gameplayMusic->volume = volume;
        sound->Play_GameplayMusic();
        ASSERT_TRUE(sound->gameplayMusic->IsPlaying());
        sound->Stop_GameplayMusic();
        // If the fade never ended, the frame limit would stop this loop and the wrong count would
        // fail the check below.
        const int frames = w.FramesUntil([&] { return !sound->gameplayMusic->IsPlaying(); });
        EXPECT_EQ(frames, expectedFrames) << "from volume " << volume;
        // Exact equality is right here: the volume is put back from a saved value, not added up
        // again from steps.
        EXPECT_EQ(sound->gameplayMusic->volume, volume) << "the authored volume comes back";
    }
}

TEST_F(Sounds, MutedSourcesStillPlayButTheClickDoesNot) {
    Start("HomeScene");
    sound->MuteUnmute();
    EXPECT_FALSE(SoundSwitches::SoundOn());
    for (const auto& child : w.Path("SoundManager")->Children())
        EXPECT_TRUE(child->GetComponent<AudioSource>()->mute) << child->Name();
    EXPECT_TRUE(w.Path("Canvas/SoundOnOff/IconOff")->ActiveSelf());
    sound->PlaySound("Hammering");
    EXPECT_TRUE(sound->hammeringSound->IsPlaying());
    // The click looks at the switch and does not start at all, unlike the named sounds, which run
    // muted.
    sound->Play_ButtonClick();
    EXPECT_FALSE(sound->buttonClick->IsPlaying());
    EXPECT_EQ(engine::Prefs().GetInt("SoundOn"), 0);
    // No frame may run between the toggle and this line, since the world's store flush would write
    // the setting. Reopen then drops the unsaved value.
    w.store.Reopen();
    EXPECT_FALSE(engine::Prefs().HasKey("SoundOn")) << "MuteUnmute leaves the flush to others";
    // The reopened store has no SoundOn, yet this call must turn sound on again, so the toggle has
    // to work from the switch in memory.
    sound->MuteUnmute();
    EXPECT_FALSE(w.Path("Canvas/SoundOnOff/IconOff")->ActiveSelf());
    EXPECT_FALSE(sound->hammeringSound->mute);
}

TEST_F(Sounds, FirstStartKeepsAuthoredMuteStoredSettingMutesEverything) {
    // Load is used instead of Boot because Boot runs a frame, and the mute has to be set before
    // the player's Start sees its sources.
    w.Load("Boot");
    w.Path("SoundManager/Welding")->GetComponent<AudioSource>()->mute = true;
    w.Frame();
    EXPECT_TRUE(w.Path("SoundManager/Welding")->GetComponent<AudioSource>()->mute);
    EXPECT_FALSE(w.Path("SoundManager/Hammering")->GetComponent<AudioSource>()->mute);
    EXPECT_TRUE(SoundSwitches::SoundOn());
    EXPECT_TRUE(SoundSwitches::MusicOn());

    w.Restart();
    // Both settings must be stored before the scene boots, as the player applies them when it
    // starts.
    engine::Prefs().SetInt("SoundOn", 0);
    engine::Prefs().SetInt("MusicOn", 0);
    Start("HomeScene");
    EXPECT_FALSE(SoundSwitches::SoundOn());
    EXPECT_FALSE(SoundSwitches::MusicOn());
    for (const auto& child : w.Path("SoundManager")->Children())
        EXPECT_TRUE(child->GetComponent<AudioSource>()->mute);
    // After a load the icon follows the setting.
    w.Load("HomeScene");
    // Checked without a frame in between, so the icon has to be right as soon as the load returns.
    EXPECT_TRUE(w.Path("Canvas/SoundOnOff/IconOff")->ActiveSelf());
}

TEST_F(Sounds, DressUpShoutPlaysInFourCallsOfTenAndNeverOverlapsItself) {
    Start();
    int shouts = 0;
    for (int i = 0; i < 2000; ++i) {
        int before = 0;
        for (const auto& s : sound->dressUpShouts)
            before += s->PlayCount();
        sound->PlaySound("DressUpShout");
        int after = 0;
        for (const auto& s : sound->dressUpShouts)
            after += s->PlayCount();
        // One call may start at most one of the shouts.
        ASSERT_LE(after - before, 1);
        shouts += after - before;
        // Silencing them after each round keeps a shout that is still playing from blocking the
        // next call and lowering the rate.
        for (const auto& s : sound->dressUpShouts)
            s->Stop();
    }
    // The tolerance allows 720 to 880 shouts around the expected 800. The world seeds the random
    // generator with a fixed value, so the result does not vary between runs.
    EXPECT_NEAR(shouts / 2000.0, 0.4, 0.04);
    // A shout still playing is not started again.
    sound->dressUpShouts[0]->Play();
    sound->dressUpShouts[1]->Play();
    sound->dressUpShouts[2]->Play();
    int before = 0;
    for (const auto& s : sound->dressUpShouts)
        before += s->PlayCount();
    // At four in ten, 50 calls in a row without a single attempt are practically impossible, so an
    // unchanged count shows that playing shouts were left alone.
    for (int i = 0; i < 50; ++i)
        sound->PlaySound("DressUpShout");
    int after = 0;
    for (const auto& s : sound->dressUpShouts)
        after += s->PlayCount();
    EXPECT_EQ(after, before);
}

TEST_F(Sounds, SettingsPanelTogglesStoreBothAndMoveTheIcons) {
    Start("HomeScene");
    auto* settings = w.Get<SoundSettings>("Canvas/Settings");
    auto* soundIcon = w.Get<engine::Image>("Canvas/SoundOnOff");
    auto* musicIcon = w.Get<engine::Image>("Canvas/MusicOnOff");
    sound->menuMusic->Play();

    settings->MusicOnOff();
    // The order inside the toggle matters: stopping has to come before the switch goes off, or the
    // music would play on.
    EXPECT_FALSE(sound->menuMusic->IsPlaying()) << "stopped while the setting was still on";
    EXPECT_FALSE(SoundSwitches::MusicOn());
    // The image on the button is the off mark, so enabled means the setting is off.
    EXPECT_TRUE(musicIcon->Enabled());
    EXPECT_EQ(engine::Prefs().GetInt("MusicOn", -1), 0);
    EXPECT_EQ(engine::Prefs().GetInt("SoundOn", -1), 1) << "the panel stores both switches";
    settings->MusicOnOff();
    EXPECT_TRUE(sound->menuMusic->IsPlaying());
    EXPECT_FALSE(musicIcon->Enabled());

    settings->SoundOnOff();
    EXPECT_FALSE(SoundSwitches::SoundOn());
    EXPECT_TRUE(soundIcon->Enabled());
    EXPECT_TRUE(sound->hammeringSound->mute) << "the panel's toggle is heard at once";
    EXPECT_TRUE(w.Path("Canvas/SoundOnOff/IconOff")->ActiveSelf());
    settings->SoundOnOff();
    // Turning sound on gives an audible click, which works only if the switch is flipped before
    // the click is played.
    EXPECT_TRUE(sound->buttonClick->IsPlaying());
    EXPECT_FALSE(sound->hammeringSound->mute);
    EXPECT_FALSE(soundIcon->Enabled());
    EXPECT_FALSE(w.Path("Canvas/SoundOnOff/IconOff")->ActiveSelf());

    settings->MusicOnOff();
    // Restart quits normally and so flushes the store. The component pointers taken above are dead
    // afterwards, and only the store is read.
    w.Restart();
    EXPECT_EQ(engine::Prefs().GetInt("MusicOn", -1), 0) << "kept by the store";
    EXPECT_EQ(engine::Prefs().GetInt("SoundOn", -1), 1);
}

TEST_F(Sounds, EitherSoundSwitchReachesEverySourceWhereverItSits) {
    // The game's player keeps its shouts in a group of their own; one may be inactive.
    struct Case {
        const char* name;
        // The lambdas below capture nothing, so they convert to this plain function pointer.
        void (*flip)(ShellWorld&);
    };
    const Case switches[] = {
        {"the player's own switch", [](ShellWorld&) { engine::FindFirst<SoundManager>()->MuteUnmute(); }},
        {"the settings panel", [](ShellWorld& w) { w.Get<SoundSettings>("Canvas/Settings")->SoundOnOff(); }},
    };
    Start("HomeScene");
    engine::Node* group = w.Path("SoundManager")->AddChild("Shouts");
    engine::Node* deep = group->AddChild("Deep");
    // Shout1 ends up two levels below the player and Shout2 one level below it, both under an
    // inactive group. A toggle that visits only direct children or only active nodes would miss
    // them.
    w.Path("SoundManager/Shout1")->SetParent(deep, false);
    w.Path("SoundManager/Shout2")->SetParent(group, false);
    group->SetActive(false);
    std::vector<AudioSource*> sources;
    w.Path("SoundManager")->GetComponentsInChildren<AudioSource>(sources, true);
    // The fixed number guards the loops below: if the search missed the moved sources, they would
    // pass without checking them.
    ASSERT_EQ(sources.size(), 11u);
    for (const Case& c : switches) {
        c.flip(w);
        for (AudioSource* source : sources)
            EXPECT_TRUE(source->mute) << c.name << ": " << source->GetNode()->Path();
        // The second flip also restores the starting state, so the next switch again begins with
        // sound on.
        c.flip(w);
        for (AudioSource* source : sources)
            EXPECT_FALSE(source->mute) << c.name << ": " << source->GetNode()->Path();
    }
}

TEST_F(Sounds, MusicFollowsTheScene) {
    Start("HomeScene");
    AudioSource* menu = sound->menuMusic.Get();
    AudioSource* game = sound->gameplayMusic.Get();
    // The timings in the table rest on this volume: 101 frames are about 1.68 s, so 1.8 s (108
    // frames) sees the fade through, while 0.5 s (30 frames) stops in the middle.
    game->volume = 0.5f;
    struct Step {
        const char* scene;
        double after; ///< seconds run after the load
        bool menuPlays;
        bool gameplayPlays;
    };
    // The home screen and the map play the menu music, a room the gameplay music (whose fade takes
    // 101 frames from 0.5), the start-up chain none. A room entered while the fade runs keeps it.
    const Step steps[] = {
        {"HomeScene", 0, true, false},  {"Workshop", 0, false, true}, {"Map", 0, true, true},
        {"Map", 1.8, true, false},      {"Workshop", 0, false, true}, {"GirlChoose", 0.5, true, true},
        {"Workshop", 3.0, false, true}, {"Intro", 0, false, true},    {"Intro", 1.8, false, false},
    };
    std::string at = "HomeScene";
    for (const Step& step : steps) {
        // Two rows in a row with the same scene are one visit: the second only lets more time
        // pass, because a reload would start the music logic afresh.
        if (step.scene != at) w.Load(step.scene);
        at = step.scene;
        w.Run(step.after);
        EXPECT_EQ(menu->IsPlaying(), step.menuPlays) << step.scene << " after " << step.after << " s";
        EXPECT_EQ(game->IsPlaying(), step.gameplayPlays) << step.scene << " after " << step.after << " s";
        if (at == "Workshop") {
            EXPECT_FLOAT_EQ(game->volume, 0.5f) << "a fade cut short gives the volume back";
        }
    }
    EXPECT_FLOAT_EQ(game->volume, 0.5f);
}

TEST_F(Sounds, MusicSwitchStopsTheMusicAtOnceAndBringsBackTheScenesOwn) {
    Start("Workshop");
    // The panel is added by hand, and the frame after it lets its Start run before the toggle is
    // used.
    auto* settings = w.Path("Canvas")->AddComponent<SoundSettings>();
    w.Frame();
    AudioSource* menu = sound->menuMusic.Get();
    AudioSource* game = sound->gameplayMusic.Get();
    ASSERT_TRUE(game->IsPlaying());
    settings->MusicOnOff();
    EXPECT_FALSE(game->IsPlaying()) << "off means silent now, not after a fade";
    w.Load("Map");
    w.Frame();
    EXPECT_FALSE(menu->IsPlaying()) << "with music off no scene starts it";
    w.Load("Workshop");
    // The former panel went away with its scene, so the new canvas needs another. The AudioSource
    // pointers stay good because the player survives the loads.
    settings = w.Path("Canvas")->AddComponent<SoundSettings>();
    w.Frame();
    settings->MusicOnOff();
    EXPECT_TRUE(game->IsPlaying()) << "a room's switch brings back the gameplay music";
    EXPECT_FALSE(menu->IsPlaying());
    EXPECT_EQ(engine::Prefs().GetInt("MusicOn", -1), 1);
}

TEST(SoundSettingsPanel, ShowsStoredOffSettingsWhenItStarts) {
    // A damaged value (2) is off everywhere: the click stays silent and the off marks show.
    for (int off : {0, 2}) {
        ShellWorld w;
        engine::Prefs().SetInt("SoundOn", off);
        engine::Prefs().SetInt("MusicOn", off);
        w.Boot("HomeScene");
        // The images are switched off after the load but before the frame that runs the panel's
        // Start, so only that Start can switch them on again.
        w.Get<engine::Image>("Canvas/SoundOnOff")->SetEnabled(false);
        w.Get<engine::Image>("Canvas/MusicOnOff")->SetEnabled(false);
        w.Frame();
        EXPECT_TRUE(w.Get<engine::Image>("Canvas/SoundOnOff")->Enabled()) << off;
        EXPECT_TRUE(w.Get<engine::Image>("Canvas/MusicOnOff")->Enabled()) << off;
        engine::FindFirst<SoundManager>()->Play_ButtonClick();
        EXPECT_FALSE(engine::FindFirst<SoundManager>()->buttonClick->IsPlaying()) << off;
    }
}

TEST_F(Sounds, ShortcutsForwardAndDoNothingWithoutAPlayer) {
    Start();
    auto* menu = w.Get<MenuManager>("Canvas");
    engine::LogCapture log;
    menu->PlaySound("Hammering");
    EXPECT_TRUE(sound->hammeringSound->IsPlaying());
    menu->StopSound("Hammering");
    EXPECT_TRUE(log.Contains("STOP Hammering"));
    // 15 frames, past the 12 that the delayed stop takes.
    w.Run(0.25);
    EXPECT_FALSE(sound->hammeringSound->IsPlaying());
    menu->MuteUnmute();
    EXPECT_FALSE(SoundSwitches::SoundOn());
    menu->PlayButtonClick();
    EXPECT_FALSE(sound->buttonClick->IsPlaying());
}

TEST(SoundShortcuts, WithoutAPlayerNothingHappens) {
    ShellWorld w;
    // Loading the room directly, without the boot scene, leaves the world with no sound player.
    w.Load("Workshop");
    w.Frame();
    auto* menu = w.Get<MenuManager>("Canvas");
    engine::LogCapture log;
    menu->PlaySound("Hammering");
    menu->StopSound("Hammering");
    menu->PlayButtonClick();
    menu->MuteUnmute();
    // Without a player the shortcuts give up before logging or touching the switch, so a mute
    // request is dropped and not remembered.
    EXPECT_FALSE(log.Contains("STOP"));
    EXPECT_TRUE(SoundSwitches::SoundOn());
}

} // namespace
} // namespace game
