#pragma once
// The engine parts the shell uses, by the names the shell's code gives them.

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"

namespace game {

using Animator = engine::Animator;
using AudioSource = engine::AudioSource;
using Button = engine::Button;
using ParticleEffect = engine::ParticleEffect;
using ScrollRect = engine::ScrollRect;

} // namespace game
