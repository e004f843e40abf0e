#pragma once
// The platform back key: from "MapScene" it returns to "HomeScene"; elsewhere it does nothing.

#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/core/Reflection.h"

namespace game {

class SystemBack : public engine::Behaviour {
    TIARA_COMPONENT(SystemBack)
public:
    void Update() override;
};

} // namespace game
