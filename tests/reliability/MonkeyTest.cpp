// The monkey: seeded random taps (anywhere, and on whatever can be tapped), drags, back keys,
// pauses and restarts, and a visit to every scene in the scene list in turn, so each new room is
// walked without a line changed here. The game must neither crash nor trip a sanitizer, its save
// must keep opening and never be moved aside.

#include "app/GameApp.h"
#include "app/Options.h"
#include "app/PlayScript.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/scene/Content.h"
#include "engine/store/PreferenceStore.h"
#include "tests/reliability/Flags.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <iostream>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::Vec2;

constexpr float kWidth = engine::Camera::kReferenceWidth, kHeight = engine::Camera::kReferenceHeight;

// Every scene the game knows: the files of content/scenes, as the scene manager reads them.
std::vector<std::string> SceneList() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(engine::Content::Root() / "scenes")) {
        const std::string file = entry.path().filename().string();
        // 11 is the length of ".scene.json", so "Room.scene.json" becomes "Room".
        if (file.ends_with(".scene.json")) names.push_back(file.substr(0, file.size() - 11));
    }
    // A directory is listed in no fixed order; sorting keeps the order of visits, and so the run
    // of a given seed, repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

// The points a child would aim at: the centres of the active nodes with a rectangle on screen.
void Targets(const engine::Node& node, std::vector<Vec2>& out) {
    // An inactive node ends the descent here, so nothing below it becomes a target.
    if (!node.ActiveInHierarchy()) return;
    if (node.HasRect()) {
        const Vec2 p = app::CanvasPointOf(node);
        if (p.x >= 0 && p.x < kWidth && p.y >= 0 && p.y < kHeight) out.push_back(p);
    }
    // Children are walked even when the node itself has no rectangle or its centre lies off the
    // canvas.
    for (const auto& child : node.Children())
        Targets(*child, out);
}

// A save at the edges of what each of the game's keys can hold: the largest and smallest ints, and
// unlock lists no writer makes. Even seeds start from it.
void WriteHostileSave(const fs::path& file) {
    auto store = engine::PreferenceStore::Open(file);
    ASSERT_TRUE(store);
    const char* ints[] = {"appStartedNumber",
                          "alreadyRated",
                          "SelectedGirl",
                          "LevelReward",
                          "Dress",
                          "Shoes",
                          "Socks",
                          "Bag",
                          "Hair",
                          "Lipstick",
                          "Blush",
                          "EyeLash",
                          "EyeShadow",
                          "SoundOn",
                          "MusicOn",
                          "TutorialShown"};
    int i = 0;
    // Even positions get the largest int and odd ones the smallest: appStartedNumber the maximum,
    // alreadyRated the minimum, and so on down the list.
    for (const char* key : ints)
        store->SetInt(key, i++ % 2 == 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min());
    const char* lists[] = {"GirlDressesUnlocked",
                           "GirlShoesUnlocked",
                           "GirlBagsUnlocked",
                           "GirlSocksUnlocked",
                           "GirlHairsUnlocked",
                           "HairsUnlocked",
                           "LipsUnlocked",
                           "BlushesUnlocked",
                           "EyeLashesUnlocked",
                           "EyeShadowsUnlocked",
                           "NecklacesUnlocked",
                           "TiarasUnlocked",
                           "JewelryMainStonesUnlocked",
                           "JewelrySideStonesUnlocked"};
    // The list mixes the largest int, a negative, a number too big for 64 bits, a word, an empty
    // entry, a repeated 0 and a trailing comma.
    for (const char* key : lists)
        store->SetString(key, "2147483647,-1,99999999999999999999,x,,0,0,0,");
    store->SetString("VremeQuit", "not a time at all");
    ASSERT_TRUE(store->Save());
}

// Plays the game through one seeded generator and keeps count of what it did. It holds the game by
// reference, so the game must outlive it.
class Monkey {
public:
    Monkey(app::GameApp& game, std::uint64_t seed, fs::path save)
        : game(game), random(seed), save(std::move(save)), scenes(SceneList()) {}

    void Run(int events) {
        // Spaces the scene loads so that the list is gone through about three times: 3000 events
        // and 10 scenes give a load every 100 events, 30 in all. The inner max guards the division
        // when there are no scenes, the outer one keeps the modulo below from dividing by zero
        // when events are few.
        const int perScene = std::max(1, events / std::max<int>(1, static_cast<int>(scenes.size()) * 3));
        for (int e = 0; e < events; ++e) {
            if (e % perScene == 0) {
                // Event 0 is a visit, so the run starts in a listed scene. The list must not be
                // empty, or this modulo divides by zero; the test asserts that before calling Run.
                Visit(scenes[nextScene++ % scenes.size()]);
                continue;
            }
            // Out of 1000 rolls, 300 tap anywhere, 300 tap a target, 180 drag, 80 press back, 40
            // pause, 3 restart and the remaining 97 wait.
            const int roll = Uniform(0, 999);
            if (roll < 300) {
                Tap(RandomPoint());
            } else if (roll < 600) {
                Tap(Aim());
            } else if (roll < 780) {
                Drag();
            } else if (roll < 860) {
                Count("back");
                game.KeyBack();
                game.RunFrames(1);
            } else if (roll < 900) {
                Count("pause");
                game.Pause();
                // Zero frames is a case of its own: the resume then follows the pause with no
                // frame between them.
                game.RunFrames(Uniform(0, 2));
                game.Resume();
                game.RunFrames(1);
            } else if (roll < 903) {
                Restart("restart");
            } else {
                Count("wait");
                game.RunFrames(Uniform(1, 12));
            }
            // An action may have ended the game; it is started again so that the remaining events
            // still have something to act on.
            if (!game.Running()) Restart("quit, then start again");
            if (e % 250 == 0) CheckSave();
        }
        // Looks once more after the last event, whatever the number of events.
        CheckSave();
    }

private:
    app::GameApp& game;
    // Every choice draws from this one generator, so one draw added or removed changes all the
    // later choices of a seed.
    std::mt19937_64 random;
    fs::path save;

public:
    std::vector<std::string> scenes;
    std::map<std::string, int> counts;
    // Names passed to Visit; compared with the scene list at the end of the test.
    std::set<std::string> visited;

private:
    // The standard leaves the distributions' algorithm to the library, so a seed repeats its run
    // only with the same standard library.
    int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
    float Real(float low, float high) { return std::uniform_real_distribution<float>(low, high)(random); }
    void Count(const std::string& what) { ++counts[what]; }

    Vec2 RandomPoint() { return {Real(0, kWidth - 1), Real(0, kHeight - 1)}; }

    // Picks a target from the scenes as they are at this moment, since any earlier event may have
    // changed them. With no engine or nothing to aim at it falls back to a random point.
    Vec2 Aim() {
        std::vector<Vec2> targets;
        if (engine::Engine::Exists()) {
            const engine::Engine& e = engine::Engine::Get();
            // Nodes of the persistent scene are on screen together with those of the active one,
            // so both are searched.
            for (engine::Scene* s : {&e.PersistentScene(), &e.ActiveScene()})
                for (const auto& root : s->Roots())
                    Targets(*root, targets);
        }
        // Also guards the pick below: with no targets its range would be 0 to -1, which the
        // distribution does not allow.
        if (targets.empty()) return RandomPoint();
        return targets[static_cast<std::size_t>(Uniform(0, static_cast<int>(targets.size()) - 1))];
    }

    // Press and release each get a frame of their own, so the game runs once with the pointer
    // down.
    void Tap(Vec2 p) {
        Count("tap");
        game.PointerDown(p);
        game.RunFrames(1);
        game.PointerUp(p);
        game.RunFrames(1);
    }

    void Drag() {
        Count("drag");
        // Declarators are evaluated from left to right, so the start is drawn before the end in
        // every run.
        const Vec2 from = Aim(), to = RandomPoint();
        game.PointerDown(from);
        game.RunFrames(1);
        const int steps = Uniform(2, 8);
        for (int i = 1; i <= steps; ++i) {
            // Runs from 1/steps to 1: four steps give 0.25, 0.5, 0.75 and 1, so the last move
            // already lies on the release point.
            const float f = static_cast<float>(i) / static_cast<float>(steps);
            game.PointerMove({from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f});
            game.RunFrames(1);
        }
        game.PointerUp(to);
        game.RunFrames(1);
    }

    void Visit(const std::string& scene) {
        Count("scene load");
        visited.insert(scene);
        // A failed load is reported without stopping the run, and the scene still counts as
        // visited.
        if (auto error = game.LoadScene(scene)) ADD_FAILURE() << "loading " << scene << ": " << *error;
        game.RunFrames(2);
    }

    void Restart(const std::string& why) {
        Count(why);
        game.Restart();
        if (!engine::HasPrefs()) ADD_FAILURE() << "after a restart the game has no store";
    }

    // A save moved aside is known by ".damaged-" in a file name of the save folder. With the error
    // code, a folder that cannot be opened gives an empty listing instead of an exception.
    void CheckSave() {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(save, ec))
            if (entry.path().filename().string().find(".damaged-") != std::string::npos)
                ADD_FAILURE() << "the save was moved aside: " << entry.path();
    }

    // Not reset by Restart, so the round of scenes goes on where it was instead of beginning
    // again.
    std::size_t nextScene = 0;
};

TEST(Monkey, TapsDragsBackKeysPausesAndRestartsThroughEveryScene) {
    const auto& flags = reliability::GetFlags();
    std::string pattern = (fs::temp_directory_path() / "tiara-monkey-XXXXXX").string();
    // mkdtemp writes the real name over the X's in place, which is why the string is not const and
    // is read only afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    std::string error;
    // A small screen: the monkey looks for crashes, not pixels, and every frame is drawn.
    auto options =
        app::ParseOptions({"--headless", "--fast", "--size", "320x180", "--data-dir", (dir / "save").string(),
                           "--seed", std::to_string(flags.seed), "--clock", "2026-12-24T10:00:00"},
                          &error);
    ASSERT_TRUE(options) << error;
    engine::Log::SetConsoleEnabled(false);
    std::size_t errors = 0;
    std::set<std::string> distinct;
    // Counts every error line but keeps at most eight different ones for the summary. Errors are
    // printed, not failed on. The sink refers to the locals above, so it must be removed before
    // they go out of scope.
    const auto sink = engine::Log::AddSink([&](engine::LogLevel level, std::string_view line) {
        if (level != engine::LogLevel::Error) return;
        ++errors;
        if (distinct.size() < 8) distinct.emplace(line);
    });
    const bool hostile = flags.seed % 2 == 0;
    // Written before the game exists, so that its start already meets these values.
    if (hostile) WriteHostileSave(dir / "save" / "prefs.sqlite");
    {
        app::GameApp game(*options);
        ASSERT_TRUE(game.Init());
        Monkey monkey(game, flags.seed, dir / "save");
        ASSERT_FALSE(monkey.scenes.empty());
        monkey.Run(flags.monkeyEvents);
        game.Shutdown();
        // Holds only with at least as many events as scenes; a smaller --monkey-events value fails
        // here.
        EXPECT_EQ(monkey.visited.size(), monkey.scenes.size()) << "every scene in the list was visited";
        std::cout << "monkey (seed " << flags.seed << (hostile ? ", from a hostile save" : "")
                  << "): " << flags.monkeyEvents << " events through " << monkey.visited.size() << " scenes:";
        for (const auto& [what, n] : monkey.counts)
            std::cout << " " << what << " " << n << ",";
        std::cout << " " << errors << " error lines logged\n";
        for (const auto& line : distinct)
            std::cout << "  error: " << line << "\n";
        RecordProperty("events", flags.monkeyEvents);
    }
    engine::Log::RemoveSink(sink);
    engine::Log::SetConsoleEnabled(true);
    // Process state and clock are shared by the whole test binary, so they are put back for the
    // tests that follow.
    engine::ProcessState::ResetAll();
    engine::Clock::Clear();
    std::error_code ec;
    fs::remove_all(dir, ec);
}

} // namespace
