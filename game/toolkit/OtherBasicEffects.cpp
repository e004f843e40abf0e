/*
 * Acts on the components of its own object when an event or a button calls it. Most operations
 * look up the component they need at the call and, if it is absent, log a warning through Missing
 * and change nothing. The fades work over time: the public call sets the starting colour and the
 * step in tmpImage and tmpColor, then a routine applies that step on physics steps until the alpha
 * reaches its end.
 */
#include "game/toolkit/OtherBasicEffects.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/shell/EngineParts.h"
#include "game/toolkit/ItemDrag.h"

namespace game {

TIARA_REGISTER(OtherBasicEffects)

namespace {
// Looks at the first child alone. A null result makes PlayParticles and StopParticles do nothing,
// without the warning other operations give.
ParticleEffect* FirstChildParticles(const engine::Node& node) {
    engine::Node* first = node.Child(0);
    return first ? first->GetComponent<ParticleEffect>() : nullptr;
}
} // namespace

void OtherBasicEffects::Missing(const char* operation, const char* what) const {
    engine::Log::Warning(std::string("OtherBasicEffects.") + operation + " on " + GetNode()->Path() +
                         ": there is no " + what + " on the object; nothing done");
}

void OtherBasicEffects::Effect_Destroy() {
    engine::Engine::Get().Destroy(GetNode());
}

void OtherBasicEffects::Effect_EnableDragableItem(bool enabled) {
    auto* tool = GetComponent<ItemDrag>();
    if (!tool) {
        Missing("Effect_EnableDragableItem", "ItemDrag");
        return;
    }
    tool->isDraggable = enabled;
    if (auto* area = GetComponent<engine::Collider2D>()) area->SetEnabled(enabled);
    if (auto* body = GetComponent<engine::Rigidbody2D>()) body->SetSimulated(enabled);
    // Enabling also switches on the areas of targets that were already finished, so they can be
    // hit again; empty references are skipped.
    for (const auto& target : tool->targets)
        if (engine::Collider2D* area = target.Get()) area->SetEnabled(enabled);
}

void OtherBasicEffects::Effect_PlayAnimation(const std::string& stateName) {
    if (auto* anim = GetComponent<Animator>())
        anim->Play(stateName);
    else
        Missing("Effect_PlayAnimation", "Animator");
}

void OtherBasicEffects::Effect_StopAnimation() {
    if (auto* anim = GetComponent<Animator>())
        anim->SetEnabled(false);
    else
        Missing("Effect_StopAnimation", "Animator");
}

void OtherBasicEffects::PlayParticles() {
    if (ParticleEffect* fx = FirstChildParticles(*GetNode())) fx->Play();
}

void OtherBasicEffects::StopParticles() {
    if (ParticleEffect* fx = FirstChildParticles(*GetNode())) fx->Stop();
}

void OtherBasicEffects::IncreaseAnimatorCounter() {
    auto* anim = GetComponent<Animator>();
    if (!anim) {
        Missing("IncreaseAnimatorCounter", "Animator");
        return;
    }
    // Counts from the animator's own value, not from tempAnimCounter, so a change made elsewhere
    // is kept: 4 there becomes 5.
    tempAnimCounter = anim->GetInteger(kCounter) + 1;
    anim->SetInteger(kCounter, tempAnimCounter);
}

engine::Image* OtherBasicEffects::FadeImage(const char* operation) {
    tmpImage = GetComponent<engine::Image>();
    if (!tmpImage) Missing(operation, "Image");
    return tmpImage.Get();
}

void OtherBasicEffects::Effect_SoftAppear(float amount) {
    engine::Image* image = FadeImage("Effect_SoftAppear");
    if (!image) return;
    // Starting at alpha 0 with an amount of 0.25, four steps reach 1 and the fifth ends the
    // routine. Nothing clamps the sum: 0.4 stops at 1.2.
    image->color = {1, 1, 1, 0};
    tmpColor = {0, 0, 0, amount};
    // The object is shown before the routine starts, because hiding it ends its routines.
    GetNode()->SetActive(true);
    StartRoutine(SoftAppear());
}

void OtherBasicEffects::Effect_SoftDisappear(float amount) {
    engine::Image* image = FadeImage("Effect_SoftDisappear");
    if (!image) return;
    image->color = engine::Color::White();
    tmpColor = {0, 0, 0, amount};
    GetNode()->SetActive(true);
    StartRoutine(SoftDisappear());
}

// Both fades read tmpColor at every step, so a second fade started meanwhile sets the pace of both.
engine::Routine OtherBasicEffects::SoftAppear() {
    co_await engine::EndOfFrame();
    while (true) {
        co_await engine::NextFixedStep();
        engine::Image* image = tmpImage.Get();
        if (!image || image->color.a >= 1) co_return;
        image->color = {image->color.r + tmpColor.r, image->color.g + tmpColor.g, image->color.b + tmpColor.b,
                        image->color.a + tmpColor.a};
    }
}

// Mirrors SoftAppear by subtracting: from 1 with an amount of 0.25, four steps reach 0 and the
// fifth hides the object.
engine::Routine OtherBasicEffects::SoftDisappear() {
    co_await engine::EndOfFrame();
    while (true) {
        co_await engine::NextFixedStep();
        engine::Image* image = tmpImage.Get();
        if (!image) co_return;
        if (image->color.a > 0) {
            image->color = {image->color.r - tmpColor.r, image->color.g - tmpColor.g,
                            image->color.b - tmpColor.b, image->color.a - tmpColor.a};
            continue;
        }
        // Hiding the object ends this routine at its next wait; the picture is left ready to show.
        GetNode()->SetActive(false);
        image->color = engine::Color::White();
        co_return;
    }
}

} // namespace game
