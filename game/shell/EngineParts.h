#pragma once
// The engine parts the shell uses, by one name each. Audio is still a stand-in of
// game/shell/bridge/ until the engine's audio sources are merged; switching is one line here.

#include "engine/anim/Animator.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "game/shell/bridge/AudioSourceStandIn.h"

namespace game {

using Animator = engine::Animator;
using AudioSource = AudioSourceStandIn;
using Button = engine::Button;
using ParticleEffect = engine::ParticleEffect;
using ScrollRect = engine::ScrollRect;

} // namespace game
