/*
 * Checks audio sources together with the system and device behind them. Most tests use the
 * headless device, whose sounds move on with the engine's frames, so a sound's end can be
 * predicted to within a frame: a source starts a voice, Frames passes time, and play state is read
 * from the source while gain and position are read from the device. A smaller group repeats the
 * essentials on SDL_mixer, and the last test compares the clip lengths that both devices report.
 * Clock and content root are static, so the fixture sets them around each test.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/headless/HeadlessAudioDevice.h"
#include "engine/platform/sdl2/MixerAudioDevice.h"
#include "engine/scene/Content.h"
#include "engine/scene/SceneFile.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

using engine::AudioSource;
using engine::AudioSystem;
using engine::Content;
using engine::Engine;
using engine::LogCapture;
using engine::Node;
using engine::Time;

namespace {

// Frame counts are chosen to fall clearly on one side of a clip's end. A 0.3 s clip ends at frame
// 18, so the tests look at 17 (0.283 s) and 19 (0.317 s), where rounding cannot decide the result.
constexpr float kFrame = 1.0f / 60.0f;
const std::string kFixtures = std::string(TIARA_TEST_FIXTURES);
const std::string kContent = std::string(TIARA_CONTENT_DIR);

/// The two devices the platform gives: the headless one on the engine's clock, and SDL_mixer's.
enum class Device { Headless, Mixer };

std::unique_ptr<engine::AudioDevice> MakeDevice(Device which) {
    if (which == Device::Mixer) return std::make_unique<engine::MixerAudioDevice>();
    return std::make_unique<engine::HeadlessAudioDevice>();
}

/// One engine with an audio system on the fixtures folder; sounds are added as root nodes.
class AudioTest : public ::testing::Test {
protected:
    // The kind of device is fixed at construction because SetUp builds the audio system from it; a
    // derived fixture only has to pass another value.
    explicit AudioTest(Device which = Device::Headless) : device(which) {}

    void SetUp() override {
        // The final 0 keeps a driver already chosen in the environment. This has to come before
        // the device is made, since SDL reads the variable when it opens audio.
        setenv("SDL_AUDIODRIVER", "dummy", 0); // also when the program is run by hand
        Time::Reset();
        Content::SetRoot(kFixtures);
        engine = std::make_unique<Engine>();
        audio = std::make_unique<AudioSystem>(*engine, MakeDevice(device));
    }
    // The audio system was built on *engine and so goes first. The root returns to kContent
    // outright, not to a remembered value.
    void TearDown() override {
        audio.reset();
        engine.reset();
        Content::SetRoot(kContent);
        Time::Reset();
    }

    /// A source on a new root node, set up while the node is inactive so nothing starts early.
    AudioSource* MakeSource(const std::string& name, const std::string& clip, bool activate = true) {
        Node* n = engine->ActiveScene().AddRoot(name);
        n->SetActive(false);
        auto* s = n->AddComponent<AudioSource>();
        s->clip = {clip};
        // Activation is the moment a playOnAwake source would start, so it comes after the clip is
        // in place.
        if (activate) n->SetActive(true);
        return s;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine->Frame(kFrame);
    }

    // Reads what the device really plays at, after mute and clamping, and not the source's own
    // volume field.
    float DeviceGain(const AudioSource* s) { return audio->Device().Gain(s->Voice()); }

    Device device;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<AudioSystem> audio;
};

// --- clip lengths -----------------------------------------------------------------------------

TEST_F(AudioTest, ClipLengthIsTheDecodedLengthOfTheFile) {
    struct Case {
        std::string root, clip;
        double seconds, tolerance;
    };
    // Fixtures are exact; the game's sounds are checked against the lengths their README lists
    // (rounded to 0.01 s; the music is 22050 Hz resampled to the device's 44100 Hz).
    const std::vector<Case> cases = {
        {kFixtures, "audio/Tone300ms.ogg", 0.3, 1e-9},     {kFixtures, "audio/Tone1s.ogg", 1.0, 1e-9},
        {kContent, "sounds/ButtonClick.ogg", 0.12, 0.006}, {kContent, "sounds/Welding.ogg", 1.20, 0.006},
        {kContent, "sounds/MenuMusic.ogg", 38.40, 0.006},
    };
    for (const Case& c : cases) {
        // Clips are resolved against the current root, so it has to be switched before the source
        // is made and its length read.
        Content::SetRoot(c.root);
        AudioSource* s = MakeSource("Sound", c.clip);
        EXPECT_NEAR(s->ClipLength(), c.seconds, c.tolerance) << c.clip;
    }
}

// --- play state over time -----------------------------------------------------------------------

TEST_F(AudioTest, NonLoopingSoundStopsPlayingWhenRealTimePassesItsEnd) {
    AudioSource* s = MakeSource("Click", "audio/Tone300ms.ogg");
    // The offset makes a wrong reference point visible: if the end were counted from time 0, the
    // sound would be over at the check below, which is 0.05 + 0.283 = 0.333 s on the clock.
    Frames(3); // start somewhere other than time 0
    s->Play();
    EXPECT_TRUE(s->IsPlaying());
    Frames(12); // 0.2 s
    EXPECT_TRUE(s->IsPlaying());
    Frames(5); // 0.283 s
    EXPECT_TRUE(s->IsPlaying());
    Frames(2); // 0.317 s
    EXPECT_FALSE(s->IsPlaying());
    Frames(5); // 0.4 s
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_EQ(audio->Device().VoiceCount(), 0) << "a finished voice is forgotten at the end of a frame";
}

TEST_F(AudioTest, SoundsKeepRealTimeWhateverTheTimeScale) {
    struct Case {
        float timeScale;
    };
    // On scaled time, 17 frames would count as 0 s, 0.142 s or 0.85 s. The sound would then never
    // end, end late, or be over before the first check.
    for (const Case c : {Case{0.0f}, Case{0.5f}, Case{3.0f}}) {
        AudioSource* s = MakeSource("Click", "audio/Tone300ms.ogg");
        Time::SetTimeScale(c.timeScale);
        s->Play();
        Frames(17); // 0.283 s real
        EXPECT_TRUE(s->IsPlaying()) << "time scale " << c.timeScale;
        Frames(2); // 0.317 s real
        EXPECT_FALSE(s->IsPlaying()) << "time scale " << c.timeScale;
        // Put back before the next case, so that each source is made at normal speed.
        Time::SetTimeScale(1);
    }
}

TEST_F(AudioTest, LoopingSoundPlaysOnUntilStopped) {
    AudioSource* s = MakeSource("Music", "audio/Tone300ms.ogg");
    s->loop = true;
    s->Play();
    Frames(120); // 2 s: more than six times the clip
    EXPECT_TRUE(s->IsPlaying());
    // The cast holds because this fixture uses the headless device unless told otherwise.
    auto& headless = static_cast<engine::HeadlessAudioDevice&>(audio->Device());
    // Six full rounds take 1.8 s of the 2 s, which leaves the position at 0.2 s into the clip.
    EXPECT_NEAR(headless.Position(s->Voice()), 2.0 - 6 * 0.3, 1e-4) << "a loop wraps to its start";
    s->Stop();
    EXPECT_FALSE(s->IsPlaying());
    Frames(1);
    EXPECT_FALSE(s->IsPlaying());
}

TEST_F(AudioTest, StopEndsTheSoundAndPlayStartsItAgainFromTheBeginning) {
    AudioSource* s = MakeSource("Click", "audio/Tone300ms.ogg");
    s->Play();
    Frames(6); // 0.1 s
    s->Stop();
    EXPECT_FALSE(s->IsPlaying());
    s->Play();
    // The first start lies 23 frames back, or 0.383 s, so a sound that had gone on from 0.1 s
    // would have ended by now.
    Frames(17); // 0.283 s after the second start: the whole clip again
    EXPECT_TRUE(s->IsPlaying());
    Frames(2);
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_EQ(s->PlayCount(), 2);
}

TEST_F(AudioTest, PlayingAPlayingSoundRestartsIt) {
    AudioSource* s = MakeSource("Click", "audio/Tone300ms.ogg");
    s->Play();
    Frames(12); // 0.2 s
    s->Play();
    Frames(12); // 0.4 s after the first start, 0.2 s after the second
    EXPECT_TRUE(s->IsPlaying());
    // Makes 19 frames, 0.317 s, since the second start, just past the clip's end.
    Frames(7);
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_EQ(s->PlayCount(), 2);
    EXPECT_EQ(audio->Device().VoiceCount(), 0) << "the first voice was stopped, not left running";
}

TEST_F(AudioTest, PausedSourceIsNotPlayingAndGoesOnFromWhereItWas) {
    AudioSource* s = MakeSource("Voice", "audio/Tone1s.ogg");
    s->Play();
    Frames(30); // 0.5 s
    s->Pause();
    EXPECT_FALSE(s->IsPlaying());
    // A paused source and a finished one both report that they are not playing; IsPaused is what
    // tells them apart.
    EXPECT_TRUE(s->IsPaused());
    // Far longer than the 0.5 s left in the clip, so a voice that kept running would have nothing
    // left to resume.
    Frames(120); // held for 2 s
    EXPECT_FALSE(s->IsPlaying());
    s->UnPause();
    EXPECT_TRUE(s->IsPlaying());
    // Only heard time counts: 30 + 29 frames are 0.983 s, and two more pass the 1 s end.
    Frames(29); // 0.983 s heard
    EXPECT_TRUE(s->IsPlaying());
    Frames(2);
    EXPECT_FALSE(s->IsPlaying());
}

TEST_F(AudioTest, ApplicationPauseHoldsEverySoundAndResumeGoesOn) {
    AudioSource* voice = MakeSource("Voice", "audio/Tone1s.ogg");
    AudioSource* music = MakeSource("Music", "audio/Tone300ms.ogg");
    music->loop = true;
    voice->Play();
    music->Play();
    Frames(30); // 0.5 s
    engine->Pause();
    // Frames go on running during the pause, so it is the pause and not a stopped clock that must
    // hold the voices.
    Frames(120); // 2 s in the background
    // This differs from pausing a source: an application pause leaves IsPlaying true, so game code
    // waiting for a sound to end does not take it for finished.
    EXPECT_TRUE(voice->IsPlaying()) << "held sounds go on after the pause";
    auto& headless = static_cast<engine::HeadlessAudioDevice&>(audio->Device());
    EXPECT_NEAR(headless.Position(voice->Voice()), 0.5, 1e-4);
    engine->Resume();
    Frames(29); // 0.983 s heard
    EXPECT_TRUE(voice->IsPlaying());
    Frames(2);
    EXPECT_FALSE(voice->IsPlaying());
    EXPECT_TRUE(music->IsPlaying());
}

TEST_F(AudioTest, SourcePausedDuringTheApplicationPauseStaysPausedAfterIt) {
    AudioSource* s = MakeSource("Voice", "audio/Tone1s.ogg");
    s->Play();
    Frames(6);
    engine->Pause();
    // The two kinds of pause are kept apart, so lifting the application's must not lift the
    // source's own.
    s->Pause();
    engine->Resume();
    // Two seconds are longer than the whole clip. Had it resumed, it would have ended, and UnPause
    // could not bring it back.
    Frames(120);
    EXPECT_FALSE(s->IsPlaying());
    s->UnPause();
    EXPECT_TRUE(s->IsPlaying());
}

// --- volume and mute ----------------------------------------------------------------------------

TEST_F(AudioTest, MuteAndVolumeReachTheDeviceAtOnce) {
    AudioSource* s = MakeSource("Music", "audio/Tone1s.ogg");
    s->SetVolume(0.5f);
    s->Play();
    // No frame has run since Play, so the setters have to pass their value to the device
    // themselves.
    EXPECT_FLOAT_EQ(DeviceGain(s), 0.5f);
    s->SetMute(true);
    EXPECT_FLOAT_EQ(DeviceGain(s), 0.0f);
    EXPECT_TRUE(s->IsPlaying()) << "a muted sound plays on, silently";
    // The new volume is stored while the gain stays 0; it shows at the unmute below, as 0.8 and
    // not the earlier 0.5.
    s->SetVolume(0.8f);
    EXPECT_FLOAT_EQ(DeviceGain(s), 0.0f) << "volume does not unmute";
    s->SetMute(false);
    EXPECT_FLOAT_EQ(DeviceGain(s), 0.8f);
}

TEST_F(AudioTest, FieldsWrittenDirectlyApplyByTheEndOfTheFrame) {
    AudioSource* s = MakeSource("Music", "audio/Tone1s.ogg");
    s->Play();
    // A fade lowers the field every frame; each frame's value is what plays.
    for (float v : {0.75f, 0.5f, 0.0f}) {
        s->volume = v;
        // Plain field writes notify nobody. The device only catches up during a frame, which is
        // why this test runs one before each check.
        Frames(1);
        EXPECT_FLOAT_EQ(DeviceGain(s), v);
    }
    s->volume = 1;
    s->mute = true;
    Frames(1);
    EXPECT_FLOAT_EQ(DeviceGain(s), 0.0f);
    s->mute = false;
    Frames(1);
    EXPECT_FLOAT_EQ(DeviceGain(s), 1.0f);
}

TEST_F(AudioTest, MutedSourceStartsSilent) {
    AudioSource* s = MakeSource("Click", "audio/Tone300ms.ogg");
    s->mute = true;
    // Read without a frame in between: mute has to be part of the starting gain, or a muted click
    // would be heard for one frame.
    s->Play();
    EXPECT_FLOAT_EQ(DeviceGain(s), 0.0f);
}

TEST_F(AudioTest, VolumeOutsideTheRangeIsClampedWithOneLogLine) {
    struct Case {
        float volume, gain;
    };
    for (const Case c : {Case{1.5f, 1.0f}, Case{-0.25f, 0.0f}}) {
        LogCapture log;
        Node* n = engine->ActiveScene().AddRoot("Loud");
        n->SetActive(false);
        auto* s = n->AddComponent<AudioSource>();
        s->clip = {"audio/Tone1s.ogg"};
        s->volume = c.volume; // as a scene file would leave it
        n->SetActive(true);
        s->Play();
        EXPECT_FLOAT_EQ(DeviceGain(s), c.gain);
        // Becoming active a second time must not repeat the warning about the same value.
        n->SetActive(false);
        n->SetActive(true);
        EXPECT_EQ(log.Count("outside 0..1"), 1u) << c.volume;
        EXPECT_TRUE(log.Contains("Loud")) << "the line names the node";
        // The count starts afresh here, so the next line checks that the setter warns by itself
        // even though the source was already warned about.
        log.Clear();
        s->SetVolume(c.volume);
        EXPECT_EQ(log.Count("outside 0..1"), 1u);
        // The setter stores the clamped value, so reading the field back gives 1 or 0 and not 1.5
        // or -0.25.
        EXPECT_FLOAT_EQ(s->volume, c.gain);
    }
}

// --- clips that cannot play -------------------------------------------------------------------

TEST_F(AudioTest, ClipThatCannotPlayIsLoggedOnceWithAssetAndNodeAndStaysSilent) {
    struct Case {
        std::string clip, reason;
    };
    for (const Case& c :
         {Case{"audio/NoSuchSound.ogg", "is missing"}, Case{"audio/Damaged.ogg", "cannot be decoded"}}) {
        LogCapture log;
        Node* parent = engine->ActiveScene().AddRoot("SoundManager");
        // The source sits on a child node so that the log check can demand the full path and not
        // just the node's own name.
        Node* n = parent->AddChild("Hammering");
        auto* s = n->AddComponent<AudioSource>();
        s->SetClip(c.clip);
        EXPECT_TRUE(s->HasClip()) << "a clip is assigned; the file is checked when it plays";
        for (int i = 0; i < 3; ++i)
            s->Play(); // a tool asks every physics step
        EXPECT_FALSE(s->IsPlaying());
        // Counts sounds that really started, not calls to Play.
        EXPECT_EQ(s->PlayCount(), 0);
        EXPECT_DOUBLE_EQ(s->ClipLength(), 0.0);
        ASSERT_EQ(log.Count(c.clip), 1u) << c.clip;
        EXPECT_EQ(log.Count(c.reason), 1u);
        EXPECT_EQ(log.Count("SoundManager/Hammering"), 1u);
        Frames(1);
        // Setting another clip has to clear the remembered failure, or the source would stay
        // silent for good.
        s->SetClip("audio/Tone300ms.ogg");
        s->Play();
        EXPECT_TRUE(s->IsPlaying()) << "a good clip afterwards plays";
    }
}

TEST_F(AudioTest, SourceWithoutClipDoesNothing) {
    LogCapture log;
    AudioSource* s = MakeSource("Empty", "");
    EXPECT_FALSE(s->HasClip());
    s->Play();
    EXPECT_FALSE(s->IsPlaying());
    // 0 is the handle of a source that has no voice.
    EXPECT_EQ(s->Voice(), 0u);
    EXPECT_TRUE(log.Lines().empty());
}

// --- lifecycle ---------------------------------------------------------------------------------

TEST_F(AudioTest, DisablingOrDeactivatingStopsTheSound) {
    AudioSource* a = MakeSource("A", "audio/Tone1s.ogg");
    AudioSource* b = MakeSource("B", "audio/Tone1s.ogg");
    a->Play();
    b->Play();
    // Two ways to the same end: a is switched off as a component, b through its node.
    a->SetEnabled(false);
    b->GetNode()->SetActive(false);
    EXPECT_FALSE(a->IsPlaying());
    EXPECT_FALSE(b->IsPlaying());
    a->SetEnabled(true);
    b->GetNode()->SetActive(true);
    EXPECT_FALSE(a->IsPlaying()) << "enabling again does not resume";
    EXPECT_FALSE(b->IsPlaying());
}

TEST_F(AudioTest, DisabledSourceRefusesToPlayWithALogLine) {
    AudioSource* s = MakeSource("Off", "audio/Tone1s.ogg");
    s->SetEnabled(false);
    // Opened after the source is disabled, so that it holds just what Play itself writes. Compare
    // the source without a clip above, which stays quiet.
    LogCapture log;
    s->Play();
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_EQ(log.Count("disabled audio source on Off"), 1u);
}

TEST_F(AudioTest, PlayOnAwakeStartsWheneverTheSourceBecomesActive) {
    Node* n = engine->ActiveScene().AddRoot("Jingle");
    n->SetActive(false);
    auto* s = n->AddComponent<AudioSource>();
    s->clip = {"audio/Tone300ms.ogg"};
    s->playOnAwake = true;
    EXPECT_FALSE(s->IsPlaying());
    n->SetActive(true);
    EXPECT_TRUE(s->IsPlaying());
    Frames(30);
    EXPECT_FALSE(s->IsPlaying());
    // The flag acts on every activation and not only the first, hence the play count of 2.
    n->SetActive(false);
    n->SetActive(true);
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_EQ(s->PlayCount(), 2);
}

TEST_F(AudioTest, DestroyedSourceStopsItsSound) {
    AudioSource* s = MakeSource("Gone", "audio/Tone1s.ogg");
    s->Play();
    // The handle is copied because the source cannot be asked once it is destroyed. The device
    // can, and it must have dropped the voice.
    const engine::VoiceId voice = s->Voice();
    engine->Destroy(s->GetNode());
    Frames(1);
    EXPECT_FALSE(audio->Device().IsPlaying(voice));
    EXPECT_EQ(audio->Device().VoiceCount(), 0);
}

TEST_F(AudioTest, CopiedSourceHasTheSettingsButNotTheSound) {
    AudioSource* s = MakeSource("Original", "audio/Tone1s.ogg");
    s->volume = 0.3f;
    s->loop = true;
    s->Play();
    Node* copy = engine->Instantiate(*s->GetNode(), nullptr);
    auto* c = copy->GetComponent<AudioSource>();
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->IsPlaying());
    // If the copy took over the voice handle, its Stop below would silence the original.
    EXPECT_EQ(c->Voice(), 0u);
    EXPECT_FLOAT_EQ(c->volume, 0.3f);
    EXPECT_TRUE(c->loop);
    c->Stop();
    EXPECT_TRUE(s->IsPlaying()) << "stopping the copy leaves the original playing";
}

TEST(AudioWithoutSystem, SourcesAreSilentAndNothingBreaks) {
    Time::Reset();
    // No AudioSystem is made here, so Play, SetMute, Stop and the frame all run with no device
    // behind them.
    Engine engine;
    Node* n = engine.ActiveScene().AddRoot("Lonely");
    auto* s = n->AddComponent<AudioSource>();
    s->clip = {"sounds/ButtonClick.ogg"};
    s->Play();
    EXPECT_FALSE(s->IsPlaying());
    s->SetMute(true);
    s->Stop();
    engine.Frame(kFrame);
}

TEST(AudioSystemLate, SourcesEnabledBeforeTheSystemGetTheirFieldsApplied) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Time::Reset();
    Content::SetRoot(kFixtures);
    {
        Engine engine;
        Node* n = engine.ActiveScene().AddRoot("Early");
        auto* s = n->AddComponent<AudioSource>();
        s->clip = {"audio/Tone1s.ogg"};
        // Made after the source is already active, so the system has to pick up sources that
        // existed before it. Being declared after the engine, it is also destroyed before it at
        // the end of the block.
        AudioSystem audio(engine, MakeDevice(Device::Headless));
        s->Play();
        // Written straight to the field, so the value can only arrive through the frame that
        // follows.
        s->volume = 0.25f;
        engine.Frame(kFrame);
        EXPECT_FLOAT_EQ(audio.Device().Gain(s->Voice()), 0.25f);
    }
    Content::SetRoot(kContent);
}

// --- the SDL_mixer device (on SDL's dummy driver) ----------------------------------------------

class MixerAudioTest : public AudioTest {
protected:
    MixerAudioTest() : AudioTest(Device::Mixer) {}
    // The constructor above fixes the device kind, which is what makes this cast valid.
    engine::MixerAudioDevice& Mixer() { return static_cast<engine::MixerAudioDevice&>(audio->Device()); }
};

TEST_F(MixerAudioTest, PlaysStopsAndSetsTheChannelVolume) {
    Content::SetRoot(kContent);
    // The mixer plays on a clock that Frames does not control, so these tests do not wait for a
    // sound to end; at 38.4 s this one will not run out by itself.
    AudioSource* s = MakeSource("Music", "sounds/MenuMusic.ogg");
    s->loop = true;
    s->SetVolume(0.5f);
    s->Play();
    EXPECT_TRUE(s->IsPlaying());
    // SDL_mixer keeps volume as a whole number from 0 to 128, so a gain may be off by one such
    // step.
    EXPECT_NEAR(DeviceGain(s), 0.5f, 1.0f / 128);
    s->SetMute(true);
    EXPECT_FLOAT_EQ(DeviceGain(s), 0.0f);
    EXPECT_TRUE(s->IsPlaying());
    s->Pause();
    EXPECT_FALSE(s->IsPlaying());
    s->UnPause();
    EXPECT_TRUE(s->IsPlaying());
    s->Stop();
    EXPECT_FALSE(s->IsPlaying());
}

TEST_F(MixerAudioTest, AddsChannelsWhenAllAreBusy) {
    Content::SetRoot(kContent);
    std::vector<AudioSource*> sources;
    // SDL_mixer starts with 8 channels unless told otherwise, so 40 looping sounds, none of which
    // ends by itself, force the device to add more.
    for (int i = 0; i < 40; ++i) {
        AudioSource* s = MakeSource("Loop" + std::to_string(i), "sounds/GameplayMusic.ogg");
        s->loop = true;
        s->Play();
        sources.push_back(s);
    }
    EXPECT_GE(Mixer().ChannelCount(), 40);
    for (AudioSource* s : sources)
        EXPECT_TRUE(s->IsPlaying());
}

TEST_F(MixerAudioTest, AStoppedVoiceStaysStoppedWhenItsChannelIsReused) {
    Content::SetRoot(kContent);
    AudioSource* a = MakeSource("A", "sounds/MenuMusic.ogg");
    AudioSource* b = MakeSource("B", "sounds/GameplayMusic.ogg");
    a->Play();
    // The handle has to name the voice and not its channel: as a bare channel number it would now
    // answer for b's sound.
    const engine::VoiceId old = a->Voice();
    a->Stop();
    b->Play(); // takes the free channel a had
    EXPECT_FALSE(audio->Device().IsPlaying(old));
    EXPECT_LT(audio->Device().Gain(old), 0.0f) << "the old handle names no voice";
    EXPECT_TRUE(b->IsPlaying());
}

TEST_F(MixerAudioTest, ApplicationPauseHoldsChannelsAndKeepsSourcePauses) {
    Content::SetRoot(kContent);
    AudioSource* a = MakeSource("A", "sounds/MenuMusic.ogg");
    AudioSource* b = MakeSource("B", "sounds/GameplayMusic.ogg");
    a->Play();
    b->Play();
    // Resuming all SDL_mixer channels at once would also wake b, so the device has to remember
    // which voices their sources paused.
    b->Pause();
    engine->Pause();
    EXPECT_TRUE(a->IsPlaying()) << "held, not ended";
    AudioSource* c = MakeSource("C", "sounds/Welding.ogg");
    c->Play(); // started during the pause: held with the rest
    engine->Resume();
    EXPECT_TRUE(a->IsPlaying());
    EXPECT_TRUE(c->IsPlaying());
    EXPECT_FALSE(b->IsPlaying()) << "a source paused by itself stays paused";
    b->UnPause();
    EXPECT_TRUE(b->IsPlaying());
}

} // namespace

namespace {

TEST_F(AudioTest, SourcesComeFromSceneFilesWithTheirFields) {
    engine::LoadReport report;
    auto scene = engine::SceneFile::Load("audio/SoundPlayer.scene.json", "SoundPlayer", report);
    ASSERT_TRUE(scene);
    // One bad clip is reported without spoiling the load: the scene is still returned, with the
    // other sources usable.
    ASSERT_EQ(report.faults.size(), 1u) << "the missing clip is caught when the file loads";
    EXPECT_NE(report.faults[0].find("SoundPlayer/Broken"), std::string::npos) << report.faults[0];
    engine->ReplaceActiveScene(std::move(scene));

    auto* jingle = engine->FindPath("SoundPlayer/Jingle")->GetComponent<AudioSource>();
    auto* music = engine->FindPath("SoundPlayer/Music")->GetComponent<AudioSource>();
    EXPECT_TRUE(jingle->IsPlaying()) << "playOnAwake starts it with the scene";
    EXPECT_FLOAT_EQ(DeviceGain(jingle), 0.4f);
    EXPECT_FALSE(music->IsPlaying());
    music->Play();
    EXPECT_FLOAT_EQ(DeviceGain(music), 0.0f);
    // One second is enough for the jingle to finish, while the music, silent but looping, goes on.
    Frames(60);
    EXPECT_FALSE(jingle->IsPlaying());
    EXPECT_TRUE(music->IsPlaying()) << "loop read from the file";
}

} // namespace

namespace {

// --- the headless device reads lengths without a sound device ---------------------------------

std::string FileBytes(const std::filesystem::path& file) {
    // Binary mode keeps the bytes exactly as stored. A file that cannot be opened gives an empty
    // string, which the size check in the test below catches.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// A mono 16-bit PCM WAV file of `samples` samples at `rate`.
std::string Wav(std::uint32_t rate, std::uint32_t samples) {
    // WAV numbers are stored with the lowest byte first: le(300, 2) gives the bytes 44 and 1, as
    // 300 is 1 × 256 + 44.
    auto le = [](std::uint32_t v, int bytes) {
        std::string s;
        for (int i = 0; i < bytes; ++i)
            s += static_cast<char>((v >> (8 * i)) & 255);
        return s;
    };
    // Two bytes per sample. 11025 samples give 22050 data bytes, and the RIFF size field holds 36
    // more than that, 22086, because it leaves out its own first 8 bytes of the 44-byte header.
    const std::uint32_t data = samples * 2;
    return "RIFF" + le(36 + data, 4) + "WAVEfmt " + le(16, 4) + le(1, 2) + le(1, 2) + le(rate, 4) +
           le(rate * 2, 4) + le(2, 2) + le(16, 2) + "data" + le(data, 4) + std::string(data, '\0');
}

TEST(HeadlessClipLength, IsWhatTheMixerDecodesForEveryGameSoundAndDamagedFile) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("tiara-clips-" + std::to_string(::getpid()));
    fs::create_directories(dir / "sounds");
    // The fixture tone has three pages: identification header, comment and setup, then the sound.
    const std::string tone = FileBytes(kFixtures + "/audio/Tone1s.ogg");
    // Makes sure that the edits below, at byte 5000 and before, fall inside the file.
    ASSERT_GT(tone.size(), 5000u);
    auto flipped = [&](std::size_t at) {
        std::string s = tone;
        // XOR with a value other than zero always changes the byte, and the file keeps its length.
        s[at] = static_cast<char>(s[at] ^ 0x55);
        return s;
    };
    // No row says what its result should be; both devices only have to agree. The two WAV files
    // are well formed: 11025 samples at 22050 Hz last 0.5 s, and the other has no samples at all.
    const std::pair<const char*, std::string> broken[] = {
        {"header-damaged.ogg", flipped(100)},   {"cut-in-headers.ogg", tone.substr(0, 3000)},
        {"sound-damaged.ogg", flipped(5000)},   {"cut-in-sound.ogg", tone.substr(0, tone.size() - 300)},
        {"not-a-sound.ogg", "just some words"}, {"tone.wav", Wav(22050, 11025)},
        {"empty.wav", Wav(44100, 0)},
    };
    std::vector<std::string> clips;
    for (const auto& [name, bytes] : broken) {
        std::ofstream(dir / "sounds" / name, std::ios::binary) << bytes;
        clips.push_back(std::string("sounds/") + name);
    }
    for (const auto& e : fs::recursive_directory_iterator(fs::path(kContent) / "sounds"))
        if (e.path().extension() == ".ogg") {
            // Subfolders are rebuilt under the temporary root, so a clip keeps the same relative
            // name in the copy as in the content folder.
            fs::create_directories(dir / fs::relative(e.path().parent_path(), kContent));
            fs::copy_file(e.path(), dir / fs::relative(e.path(), kContent));
            clips.push_back(fs::relative(e.path(), kContent).generic_string());
        }
    // Seven entries are the files written above, so passing this means that at least 24 game
    // sounds were found and copied.
    ASSERT_GT(clips.size(), 30u);

    Content::SetRoot(dir);
    {
        // The block ends both devices before the folder they read from is deleted.
        engine::MixerAudioDevice mixer;
        engine::HeadlessAudioDevice headless;
        for (const std::string& clip : clips) {
            // Both start from the same impossible length. If neither device writes one for a
            // broken file they still agree, and if only one does the comparison fails.
            double decoded = -1, read = -1;
            // The mixer's answer is the reference, for damaged files too: the headless device must
            // return the same status, not merely some failure.
            const engine::ClipStatus expected = mixer.LoadClip(clip, &decoded);
            EXPECT_EQ(headless.LoadClip(clip, &read), expected) << clip << ": " << headless.LastError();
            EXPECT_NEAR(read, decoded, 1e-9) << clip;
            if (expected != engine::ClipStatus::Ok) {
                EXPECT_FALSE(headless.LastError().empty()) << clip;
            }
        }
        // The length pointer may be null when only the status is wanted.
        EXPECT_EQ(headless.LoadClip("sounds/none.ogg", nullptr), engine::ClipStatus::Missing);
    }
    Content::SetRoot(kContent);
    fs::remove_all(dir);
}

} // namespace
