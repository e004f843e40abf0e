#pragma once
// A running engine over the toolkit's fixture scenes (tests/fixtures/toolkit): the trigger world,
// the headless platform (so presses and drags travel the real input road onto what was drawn), the
// sound player's audio and a real store. Frames are one physics step long, so "a step" in a test is
// one frame.

#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/fx/ParticleEffectSystem.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/Platform.h"
#include "engine/platform/headless/HeadlessAudioDevice.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteCache.h"
#include "engine/scene/Content.h"
#include "engine/scene/SceneManager.h"
#include "game/toolkit/ItemDrag.h"
#include "tests/game/catalogue/TempStore.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <string_view>

namespace game::test {

class ToolkitWorld {
public:
    ToolkitWorld() {
        engine::Log::SetConsoleEnabled(false);
        engine::ProcessState::ResetAll();
        engine::Input::Get().Reset();
        engine::Time::Reset();
        engine::Log::SetEnabled(true);
        previousRoot = engine::Content::Root();
        engine::Content::SetRoot(std::filesystem::path(TIARA_TEST_FIXTURES) / "toolkit");
        engine::SpriteCache::Get().ClearMemory();
        engine = std::make_unique<engine::Engine>();
        // In the game's order: the platform first, the scene manager last.
        engine::PlatformConfig config;
        config.headless = true;
        config.width = 1920;
        config.height = 1080;
        platform = engine::CreatePlatform(config);
        if (!platform) ADD_FAILURE() << "the headless platform did not start";
        physics = std::make_unique<engine::PhysicsSystem>(*engine);
        animation = engine::AnimationSystem::Install(*engine);
        audio =
            std::make_unique<engine::AudioSystem>(*engine, std::make_unique<engine::HeadlessAudioDevice>());
        effects = engine::ParticleEffectSystem::Install(*engine);
        scenes = std::make_unique<engine::SceneManager>(*engine);
    }
    ~ToolkitWorld() {
        // The scenes go while every system they use still exists.
        engine->UnloadAllScenes();
        scenes.reset();
        effects.reset();
        audio.reset();
        animation.reset();
        physics.reset();
        platform.reset();
        engine.reset();
        engine::Input::Get().Reset();
        engine::Content::SetRoot(previousRoot);
        engine::Log::SetEnabled(true);
        engine::Log::SetConsoleEnabled(true);
    }
    ToolkitWorld(const ToolkitWorld&) = delete;
    ToolkitWorld& operator=(const ToolkitWorld&) = delete;

    /// Loads the fixture scene and runs its first frame (its Start).
    void Load(std::string_view name) {
        auto error = scenes->LoadSceneNow(name);
        ASSERT_FALSE(error.has_value()) << *error;
        ASSERT_TRUE(scenes->LastReport().Ok()) << scenes->LastReport().faults.front();
        Step();
    }

    /// Frames of one physics step each.
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i)
            engine->Frame(engine::Time::kFixedDeltaTime);
    }
    /// Steps until `done` holds (at most `limit`); the number of steps taken.
    template <class F> int StepsUntil(F done, int limit = 2000) {
        int n = 0;
        while (!done() && n < limit) {
            Step();
            ++n;
        }
        return n;
    }

    engine::Node* Path(std::string_view path) const { return engine->FindPath(path); }
    template <class C> C* Get(std::string_view path) const {
        engine::Node* n = Path(path);
        return n ? n->GetComponent<C>() : nullptr;
    }

    // --- a finger, in world units -----------------------------------------------------------
    static engine::Vec2 Screen(engine::Vec2 world) { return engine::Camera::Main().WorldToScreen(world); }
    void Press(engine::Vec2 world, int finger = 0) {
        engine::Input::InjectPointerDown(Screen(world), finger);
        Step();
    }
    void MoveFinger(engine::Vec2 world, int finger = 0) {
        engine::Input::InjectPointerMove(Screen(world), finger);
        Step();
    }
    void Lift(int finger = 0) {
        engine::Input::InjectPointerUp(engine::Input::PointerPosition(finger), finger);
        Step();
    }
    /// Presses on the tool and moves far enough for a drag to begin.
    void PickUp(const ItemDrag& tool, int finger = 0) {
        const engine::Vec2 at = tool.GetNode()->WorldPosition();
        Press(at, finger);
        MoveFinger(at + engine::Vec2{0.3f, 0}, finger);
    }
    /// Moves the finger so that the held tool, which hangs above it, comes to `toolWorld`.
    void HoldToolAt(engine::Vec2 toolWorld, int finger = 0) {
        MoveFinger(toolWorld - engine::Vec2{0, ItemDrag::kHeldAboveFinger}, finger);
    }

    TempStore store;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::Platform> platform;
    std::unique_ptr<engine::PhysicsSystem> physics;
    std::unique_ptr<engine::AnimationSystem> animation;
    std::unique_ptr<engine::AudioSystem> audio;
    std::unique_ptr<engine::ParticleEffectSystem> effects;
    std::unique_ptr<engine::SceneManager> scenes;

private:
    std::filesystem::path previousRoot;
};

} // namespace game::test
