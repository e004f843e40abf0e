#pragma once
// The engine parts the shell uses that other branches are still building. Each name is an alias:
// today a stand-in of game/shell/bridge/, later the engine's own type, so switching is one line here.

#include "game/shell/bridge/AnimatorStandIn.h"
#include "game/shell/bridge/AudioSourceStandIn.h"
#include "game/shell/bridge/ButtonStandIn.h"
#include "game/shell/bridge/ParticleEffectStandIn.h"
#include "game/shell/bridge/PlatformStandIn.h"
#include "game/shell/bridge/ScrollRectStandIn.h"

namespace game {

using Animator = AnimatorStandIn;
using AudioSource = AudioSourceStandIn;
using Button = ButtonStandIn;
using ParticleEffect = ParticleEffectStandIn;
using ScrollRect = ScrollRectStandIn;
using Platform = PlatformStandIn;

} // namespace game
