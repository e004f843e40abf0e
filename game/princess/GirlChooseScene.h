#pragma once
// The princess selection screen's controller: every princess blinks idly.

#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/core/Reflection.h"

namespace game {

class GirlChooseScene : public engine::Behaviour {
    TIARA_COMPONENT(GirlChooseScene)
public:
    void Start() override;
};

} // namespace game
