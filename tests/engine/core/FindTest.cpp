// Finding a service component by its type among the loaded scenes.

#include "engine/core/Find.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Reflection.h"
#include "engine/core/Scene.h"
#include "tests/engine/core/EngineTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Checks looking up a component by its type: without an engine the result is null, a component of
// another type does not match, and the persistent scene is searched before the active one. The two
// component classes are alike but for their type, so the type alone decides a match. The trees are
// built in the active scene, and the returned pointer is compared with the one AddComponent gave.
class Service : public engine::Behaviour {
    TIARA_COMPONENT(Service)
};

class Other : public engine::Behaviour {
    TIARA_COMPONENT(Other)
};

TEST(FindWithoutEngine, FindsNothing) {
    EXPECT_EQ(engine::FindFirst<Service>(), nullptr);
}

class Find : public enginetest::EngineTest {};

TEST_F(Find, OnlyAComponentOfThatType) {
    Eng().ActiveScene().AddRoot("A")->AddComponent<Other>();
    EXPECT_EQ(engine::FindFirst<Service>(), nullptr);
    EXPECT_NE(engine::FindFirst<Other>(), nullptr);
}

TEST_F(Find, PersistentSceneFirstThenDepthFirstInactiveNodesIncluded) {
    engine::Node* first = Eng().ActiveScene().AddRoot("First");
    engine::Node* hidden = first->AddChild("Hidden");
    hidden->SetActive(false);
    auto* deep = hidden->AddChild("Deep")->AddComponent<Service>();
    Eng().ActiveScene().AddRoot("Second")->AddComponent<Service>();
    // The three services tell the possible walks apart: breadth first would reach Second's,
    // skipping inactive subtrees would reach this one, and depth first reaches Deep.
    first->AddChild("AfterHidden")->AddComponent<Service>();
    EXPECT_EQ(engine::FindFirst<Service>(), deep) << "depth first, an inactive subtree included";

    engine::Node* kept = Eng().ActiveScene().AddRoot("Kept");
    auto* persistent = kept->AddComponent<Service>();
    Eng().DontDestroyOnLoad(kept);
    EXPECT_EQ(engine::FindFirst<Service>(), persistent) << "the persistent scene is searched first";

    Eng().DestroyImmediate(kept);
    EXPECT_EQ(engine::FindFirst<Service>(), deep) << "a destroyed service is never handed out";
}

} // namespace

TIARA_REGISTER(Service)
TIARA_REGISTER(Other)
