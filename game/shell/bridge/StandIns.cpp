// Registers the stand-ins so scene files can carry them until the engine's own types land.
#include "game/shell/bridge/AudioSourceStandIn.h"

TIARA_REGISTER(game::AudioSourceStandIn)
