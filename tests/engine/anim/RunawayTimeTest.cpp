// An animation whose time runs away (a state sped up a hundred thousand billion billion billion
// times, a step that is not a number) holds to its keys: it never reads outside them nor turns
// what it animates into NaN.

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/scene/Content.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(AnimTrack, ATimeThatIsNotAFiniteNumberHoldsAKey) {
    engine::AnimTrack track;
    track.property = engine::AnimProperty::Scale;
    // Each key is a time followed by four numbers, of which a scale uses x and y: x runs 1, 2, 3
    // and y runs 1, 4, 9.
    track.keys = {{0, {{1, 1, 0, 0}}}, {1, {{2, 4, 0, 0}}}, {2, {{3, 9, 0, 0}}}};
    struct Case {
        float t;
        float x;
    };
    // NaN compares false with everything, so a plain search for the surrounding keys can run past
    // them; it must hold the first key instead. Times beyond either end hold the nearest key, and
    // 0.5 shows that normal sampling still works: halfway from 1 to 2 is 1.5.
    const Case cases[] = {{kNaN, 1}, {-kInf, 1}, {kInf, 3}, {-1e38f, 1}, {1e38f, 3}, {0.5f, 1.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        const engine::AnimValue v = track.Sample(c.t);
        EXPECT_EQ(v.v[0], c.x);
        EXPECT_TRUE(std::isfinite(v.v[1]));
    }
}

class RunawayTimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved = engine::Content::Root();
        // The process id keeps test programs that run side by side out of each other's folder.
        root = fs::temp_directory_path() / ("tiara-runaway-" + std::to_string(::getpid()));
        fs::create_directories(root / "anim");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before anything loads it. The rotation key 1e300 fits a double but not a
        // float, whose largest value is about 3.4e38.
        std::ofstream(root / "anim/fast.controller.json") << R"({
            "clips": {"Grow": {"tracks": [{"property": "scale", "keys": [[0, 1], [0.5, 2], [1, 3]]},
                                          {"property": "rotation", "keys": [[0, 0], [1, 1e300]]}]}},
            "states": [{"name": "Loop", "clip": "Grow", "loop": true, "speed": 1e38},
                       {"name": "Once", "clip": "Grow", "speed": 1e38}],
            "defaultState": "Loop"
        })";
        engine::Content::SetRoot(root);
        engine::AnimatorController::ClearCache();
        log = std::make_unique<engine::LogCapture>(); // the animator loads its file when it wakes
        auto scene = std::make_unique<engine::Scene>("Runaway");
        node = scene->AdoptRoot(std::make_unique<engine::Node>("Box"));
        animator = node->AddComponent<engine::Animator>();
        animator->controller.path = "anim/fast.controller.json";
        eng.ReplaceActiveScene(std::move(scene));
    }
    void TearDown() override {
        engine::AnimatorController::ClearCache();
        engine::Content::SetRoot(saved);
        // With an error code, a failed clean-up is ignored instead of throwing out of TearDown.
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    engine::Engine eng;
    std::unique_ptr<engine::LogCapture> log;
    fs::path saved, root;
    engine::Node* node = nullptr;
    engine::Animator* animator = nullptr;
};

TEST_F(RunawayTimeTest, AHugeSpeedIsAFaultAndNeitherItNorAHugeStepLeavesTheKeys) {
    animator->EnsureBound();
    ASSERT_TRUE(animator->Controller());
    // Both values are reported and yet the controller loads, so the steps below run on the same
    // file that holds the faults.
    EXPECT_EQ(log->Count("anim/fast.controller.json: states[0]: \"speed\" is at most 1000"), 1u);
    EXPECT_EQ(log->Count("clips.Grow.tracks[1].keys[1]: a key value is far out of range"), 1u);

    for (const char* state : {"Loop", "Once"}) {
        SCOPED_TRACE(state);
        animator->Play(state);
        // The list goes from a normal step through overflow to values that are not numbers. At a
        // speed of 1000, a step of 3e38 already overflows a float to infinity. The closing 1/60
        // shows that the state works again afterwards and has not kept a broken time.
        for (float dt : {1.0f / 60, 1e30f, 3e38f, kInf, kNaN, -kInf, 1.0f / 60}) {
            animator->Advance(dt);
            const engine::Vec2 scale = node->LocalScale();
            // 1 and 3 are the first and last scale keys. NaN fails both comparisons, so it is
            // caught here as well.
            EXPECT_TRUE(scale.x >= 1 && scale.x <= 3) << scale.x << " after a step of " << dt;
            EXPECT_TRUE(std::isfinite(node->LocalRotation()));
            EXPECT_TRUE(std::isfinite(animator->NormalizedTime()));
        }
    }
    // Frames a state takes at a thousand times its pace, for a long while.
    animator->Play("Loop");
    // About 3,333 s of frames, or 3.3 million seconds of clip time at speed 1000. Floats of that
    // size are 0.25 apart, so a loop time that merely kept growing would become very coarse.
    for (int i = 0; i < 200000; ++i)
        animator->Advance(1.0f / 60);
    EXPECT_TRUE(std::isfinite(animator->NormalizedTime()));
    EXPECT_TRUE(node->LocalScale().x >= 1 && node->LocalScale().x <= 3);
}

} // namespace
