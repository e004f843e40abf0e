#pragma once
// The splash scene: counts the start, starts the ad service, fills its bar in about a second and
// moves on to the home scene.

#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Image.h"

#include <string>

namespace game {

class SplashScene : public engine::Behaviour {
    TIARA_COMPONENT(SplashScene)
public:
    int appStartedNumber = 0;
    engine::Ref<engine::Image> progressBar;
    float myProgress = 0;
    std::string sceneToLoad;

    void Start() override;

    static void Reflect(engine::TypeBuilder<SplashScene>& t) {
        t.Field("myProgress", &SplashScene::myProgress);
    }

private:
    engine::Routine Fill();
};

} // namespace game
