#pragma once
// A pre-splash loader: fills its bar by 0.01 every 0.025 s and loads "Splash" once it is full.

#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Image.h"

namespace game {

class LoadingSplash : public engine::Behaviour {
    TIARA_COMPONENT(LoadingSplash)
public:
    engine::Ref<engine::Image> bar;

    void Start() override;

    static void Reflect(engine::TypeBuilder<LoadingSplash>& t) { t.Field("bar", &LoadingSplash::bar); }

private:
    engine::Routine Fill();
};

} // namespace game
