// Registers the stand-ins so scene files can carry them until the engine's own types land.
#include "game/shell/bridge/AnimatorStandIn.h"
#include "game/shell/bridge/AudioSourceStandIn.h"
#include "game/shell/bridge/ButtonStandIn.h"
#include "game/shell/bridge/ParticleEffectStandIn.h"
#include "game/shell/bridge/ScrollRectStandIn.h"

TIARA_REGISTER(game::AnimatorStandIn)
TIARA_REGISTER(game::AudioSourceStandIn)
TIARA_REGISTER(game::ButtonStandIn)
TIARA_REGISTER(game::ParticleEffectStandIn)
TIARA_REGISTER(game::ScrollRectStandIn)
