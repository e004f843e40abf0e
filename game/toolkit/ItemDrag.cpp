/*
 * Turns pointer and trigger callbacks into the handling of one draggable tool. A press claims the
 * tool for one finger and moves it under the canvas, drag events place it, and the release or a
 * pause puts it back under its old parent or starts a glide home. Touching a listed area makes its
 * condition the current target, connected through its done event and stepped once or by a routine;
 * that event comes back to TargetDone, which counts and may finish the tool. Start has to run
 * before any return home, because it records the resting place.
 */
#include "game/toolkit/ItemDrag.h"

#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/shell/SoundManager.h"
#include "game/toolkit/ToolkitLog.h"

#include <algorithm>

namespace game {

TIARA_REGISTER(ItemDrag)

void ItemDrag::Reflect(engine::TypeBuilder<ItemDrag>& t) {
    t.Field("isDraggable", &ItemDrag::isDraggable)
        .Field("targetsToBeDone", &ItemDrag::targetsToBeDone)
        .Field("targets", &ItemDrag::targets)
        .Field("lepring", &ItemDrag::lepring)
        .Field("draggingSpeed", &ItemDrag::draggingSpeed)
        .Field("backToStartPosition", &ItemDrag::backToStartPosition)
        .Field("scaleWhenGrabbed", &ItemDrag::scaleWhenGrabbed)
        .Field("scaleVector", &ItemDrag::scaleVector)
        .Field("resizeWhenGrabbed", &ItemDrag::resizeWhenGrabbed)
        .Field("resizeVector", &ItemDrag::resizeVector)
        .Field("rotateWenGrabbed", &ItemDrag::rotateWenGrabbed)
        .Field("rotationVector", &ItemDrag::rotationVector)
        .Field("waitBeforeItemDone", &ItemDrag::waitBeforeItemDone)
        .Field("itemDone", &ItemDrag::itemDone)
        .Field("onTriggerEnter", &ItemDrag::onTriggerEnter)
        .Field("onTriggerExit", &ItemDrag::onTriggerExit)
        .Field("onBeginDrag", &ItemDrag::onBeginDrag)
        .Field("onEndDrag", &ItemDrag::onEndDrag)
        .Field("startParent", &ItemDrag::startParent)
        .Field("startPos", &ItemDrag::startPos)
        .Field("startScale", &ItemDrag::startScale)
        .Field("startDeltaSize", &ItemDrag::startDeltaSize)
        .Field("startRot", &ItemDrag::startRot)
        .Field("tempVector", &ItemDrag::tempVector)
        .Field("targetMovePosition", &ItemDrag::targetMovePosition)
        .Field("onTargetPlace", &ItemDrag::onTargetPlace)
        .Field("lastFramePointerPos", &ItemDrag::lastFramePointerPos)
        .Field("currentPointerPos", &ItemDrag::currentPointerPos)
        .Field("topLimit", &ItemDrag::topLimit)
        .Field("pointerDistance", &ItemDrag::pointerDistance)
        .Field("currentTarget", &ItemDrag::currentTarget)
        .Field("currentTargetIndex", &ItemDrag::currentTargetIndex)
        .Field("targetsDone", &ItemDrag::targetsDone)
        .Field("soundToPlay", &ItemDrag::soundToPlay)
        .Method("DecreseTargetsToBeDone", &ItemDrag::DecreseTargetsToBeDone)
        .Method("ResetDoneTargets", &ItemDrag::ResetDoneTargets)
        .Method("EnableItem", &ItemDrag::EnableItem);
}

// --- lifecycle ------------------------------------------------------------------------------

void ItemDrag::Awake() {
    // A copy made from a template runs none of the original's routines and is held by no finger.
    lastRoutine = {};
    heldBy = -1;
}

// Position and scale are recorded in the parent's space but rotation in world space;
// BackToStartPosition writes them back in the same spaces, so the two methods have to change
// together.
void ItemDrag::Start() {
    engine::Node* self = GetNode();
    startPos = Vec3::From(self->LocalPosition());
    startParent = self->Parent();
    startScale = Vec3::From(self->LocalScale(), 1);
    startDeltaSize = self->SizeDelta();
    startRot = self->WorldRotation();
    targetsDone = 0;

    engine::Node* canvas = SceneCanvas();
    engine::Node* limit = canvas ? canvas->FindChild(kTopLimit) : nullptr;
    if (!limit) {
        // The tool still works; it is only not held below a top edge.
        hasTopLimit = false;
        engine::Log::Error(self->Path() + ": There is no 'TopLimit' game object on the scene!");
        return;
    }
    // The limit is read once here, so moving that node later does not move the edge that OnDrag
    // applies.
    topLimit = Vec3::From(limit->WorldPosition());
    hasTopLimit = true;
}

void ItemDrag::OnApplicationPause(bool paused) {
    if (paused) {
        // The finger may never be seen again (the device locked, another app in front): the drag
        // ends here, and whatever that finger still reports afterwards is not this tool's concern.
        if (heldBy >= 0) {
            // Cleared before EndDrag, so onEndDrag listeners already see HeldBy() as -1 and a late
            // release from the same finger fails the test in OnEndDrag.
            heldBy = -1;
            EndDrag();
        }
        return;
    }
    // On resume the tool is sent home even if no finger held it when the pause began.
    if (backToStartPosition) BackToStartPosition();
}

// --- public operations ----------------------------------------------------------------------

void ItemDrag::DecreseTargetsToBeDone() {
    // With 3 to do and 2 done, the call lowers the goal to 2; the two now match and the tool
    // finishes without another target being touched.
    --targetsToBeDone;
    if (targetsToBeDone == targetsDone) ItemDone();
}

// Resets the count alone: areas that TargetDone switched off stay off.
void ItemDrag::ResetDoneTargets() {
    targetsDone = 0;
}

// Reverses the three switches ItemDone turns off; the targets, their areas and both counts are
// left as they are.
void ItemDrag::EnableItem() {
    isDraggable = true;
    if (auto* area = GetComponent<engine::Collider2D>()) area->SetEnabled(true);
    if (auto* body = GetComponent<engine::Rigidbody2D>()) body->SetSimulated(true);
}

// --- dragging -------------------------------------------------------------------------------

engine::Node* ItemDrag::SceneCanvas() const {
    // The tool's own tree is tried first, and the engine-wide lookup serves tools that live
    // outside it. The result can be null, so callers test it.
    engine::Node* root = GetNode()->Root();
    if (root && root->Name() == kCanvas) return root;
    return engine::Engine::Exists() ? engine::Engine::Get().FindPath(kCanvas) : nullptr;
}

// Tests the node's position, not its picture, so a tool hanging half over the edge is still
// inside. Without a canvas or a rectangle there is nothing to be outside of, and the answer is
// true.
bool ItemDrag::InPlayArea() const {
    engine::Node* canvas = SceneCanvas();
    if (!canvas || !canvas->HasRect()) return true;
    engine::Vec2 corners[4];
    canvas->WorldCorners(corners);
    const engine::Vec2 p = GetNode()->WorldPosition();
    // Minimum and maximum over the four corners give upright bounds whatever the corner order or
    // the canvas rotation; the edges themselves count as inside.
    const float left = std::min({corners[0].x, corners[1].x, corners[2].x, corners[3].x});
    const float right = std::max({corners[0].x, corners[1].x, corners[2].x, corners[3].x});
    const float bottom = std::min({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
    const float top = std::max({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
    return p.x >= left && p.x <= right && p.y >= bottom && p.y <= top;
}

void ItemDrag::OnBeginDrag(const engine::PointerEvent& e) {
    // Another finger on a tool already held changes nothing.
    if (heldBy >= 0) return;
    heldBy = e.pointerId;
    // Kept after the release, unlike heldBy, because a rub routine can go on while the tool lies
    // on its target and still needs a finger to read.
    rubPointer = e.pointerId;
    if (!isDraggable) return; // its release still ends the drag
    // Counted only for a real pick-up: pressing a tool that is not draggable must not stop its
    // glide home.
    ++grabs;
    engine::Node* self = GetNode();
    // These three changes are undone by BackToStartPosition, not by a release that leaves the tool
    // where it was dropped.
    if (scaleWhenGrabbed) self->SetLocalScale(scaleVector.XY());
    if (resizeWhenGrabbed) self->SetSizeDelta(resizeVector);
    if (rotateWenGrabbed) self->SetWorldRotation(rotationVector.z);
    if (engine::Node* canvas = SceneCanvas()) {
        self->SetParent(canvas, true);
        self->SetAsLastSibling(); // drawn above the rest of the interface
    }
    // Gives CRub a starting sample from this press; otherwise its first step would measure from
    // wherever an earlier rub ended.
    lastFramePointerPos = Vec3::From(e.screenPosition);
    onBeginDrag.Invoke();
}

void ItemDrag::OnDrag(const engine::PointerEvent& e) {
    if (e.pointerId != heldBy || !isDraggable) return;
    const engine::Vec2 p = e.worldPosition;
    // A finger at y 3 puts the tool at 4.2; with the top limit at 4 it is held at 4, while x still
    // follows the finger freely.
    float y = p.y + kHeldAboveFinger;
    if (hasTopLimit && y > topLimit.y) y = topLimit.y;
    targetMovePosition = {p.x, y, kHeldDepth};
    tempVector = targetMovePosition;
    engine::Node* self = GetNode();
    const engine::Vec2 to = targetMovePosition.XY();
    if (!lepring) {
        self->SetWorldPosition(to);
        return;
    }
    // The factor grows with the physics clock, so the smooth follow tightens into a direct one.
    const float factor = std::min(1.0f, draggingSpeed * static_cast<float>(engine::Time::FixedTime()) / 1.5f);
    // With draggingSpeed 1 and the physics clock at 0.75 the factor is 0.5, so a drag event covers
    // half the remaining way; from 1.5 on it is capped at 1 and the tool lands on the target
    // point.
    self->SetWorldPosition(engine::Lerp(self->WorldPosition(), to, factor));
    if (engine::Distance(self->LocalPosition(), to) < 0.2f) self->SetWorldPosition(to);
}

void ItemDrag::OnEndDrag(const engine::PointerEvent& e) {
    if (e.pointerId != heldBy) return;
    heldBy = -1;
    EndDrag();
}

// Shared by OnEndDrag and the pause handling; both clear heldBy first. If the old parent no longer
// exists, a tool that stays where it is dropped remains under the canvas.
void ItemDrag::EndDrag() {
    // A tool that would stay where it is dropped still comes home from outside the play area,
    // where the child could not reach it again.
    if (backToStartPosition || !InPlayArea())
        BackToStartPosition();
    else if (engine::Node* parent = startParent.Get())
        GetNode()->SetParent(parent, true);
    // Fires once the way home has been started, not when the tool arrives there.
    onEndDrag.Invoke();
}

void ItemDrag::BackToStartPosition() {
    engine::Node* self = GetNode();
    // The parent has to be restored before the glide, since startPos is local to it. Scale, size
    // and rotation jump back at once; only the position is animated.
    if (engine::Node* parent = startParent.Get()) self->SetParent(parent, true);
    if (scaleWhenGrabbed) self->SetLocalScale(startScale.XY());
    if (resizeWhenGrabbed) self->SetSizeDelta(startDeltaSize);
    if (rotateWenGrabbed) self->SetWorldRotation(startRot);
    // The handle is not put in lastRoutine, so leaving a target, which stops that routine, does
    // not stop the glide.
    StartRoutine(LerpToTargetPos(startPos.XY()));
}

engine::Routine ItemDrag::LerpToTargetPos(engine::Vec2 localTarget) {
    // Remembered before the two waits, so a pick-up during them also ends the glide.
    const unsigned grabsAtStart = grabs;
    co_await engine::NextFixedStep();
    co_await engine::NextFixedStep();
    while (true) {
        // Picked up again on its way home: the finger has it now.
        if (grabs != grabsAtStart) co_return;
        engine::Node* self = GetNode();
        // With a physics step of 0.02 the factor is 0.4, leaving 60% of the distance after each
        // step: 10 units become 6, then 3.6, and the eighth step falls under 0.2. The snap there
        // is needed because a fixed fraction would only creep closer.
        const float factor = engine::Time::FixedDeltaTime() * 30 / 1.5f;
        const engine::Vec2 p = engine::Lerp(self->LocalPosition(), localTarget, factor);
        if (engine::Distance(p, localTarget) < 0.2f) {
            self->SetLocalPosition(localTarget);
            toolkit::Write(engine::LogLevel::Debug, "Back at its resting place: ", self->Name());
            co_return;
        }
        self->SetLocalPosition(p);
        co_await engine::NextFixedStep();
    }
}

// --- targets --------------------------------------------------------------------------------

bool ItemDrag::IsListed(const engine::Collider2D* area) const {
    // Matches the collider itself, so another collider on the same object does not count as a
    // target.
    return std::any_of(targets.begin(), targets.end(), [area](const auto& t) { return t.Get() == area; });
}

// The effects and onTriggerExit run while currentTarget is still set, so listeners can ask which
// target is being left; disconnecting first would lose it.
void ItemDrag::LeaveCurrentTarget() {
    if (TargetConditionBase* target = currentTarget.Get()) target->TargetEffects_Stop();
    onTriggerExit.Invoke();
    DisconnectFromTarget();
}

void ItemDrag::OnTriggerEnter2D(engine::Collider2D* other) {
    // Moving onto a second listed area first leaves the current one, keeping to a single target
    // and a single routine. Areas not in the list pass by without disturbing the current target.
    if (TargetConditionBase* current = currentTarget.Get(); current && IsListed(other)) {
        toolkit::Write(engine::LogLevel::Debug, "Leaving ", current->GetNode()->Name(), " for ",
                       other->GetNode()->Name());
        LeaveCurrentTarget();
    }
    // TargetHit connects the done event before any step runs, because a condition may fire it from
    // inside TargetCondition.
    if (!TargetHit(other)) return;
    TargetConditionBase* target = currentTarget.Get();
    switch (target->effectTriggerEnum) {
    case EEffectTriggerEnum::OnTouchEnter:
        target->TargetCondition();
        break;
    case EEffectTriggerEnum::OnTouchStay:
        // Set before the routine starts, since its loop tests the flag before the first step.
        onTargetPlace = true;
        StopLastRoutine();
        lastRoutine = StartRoutine(CTriggerStay(target));
        target->TargetEffects_Start();
        onTriggerEnter.Invoke();
        break;
    case EEffectTriggerEnum::OnRub:
        toolkit::Write(engine::LogLevel::Debug, "Rubbing target: ", target->GetNode()->Name());
        onTargetPlace = true;
        StopLastRoutine();
        // Rub targets get neither TargetEffects_Start nor onTriggerEnter; those belong to targets
        // met by staying.
        lastRoutine = StartRoutine(CRub(target));
        break;
    default:
        engine::Log::Warning("EffectTriggerEnum type not handeled");
        break;
    }
}

void ItemDrag::OnTriggerExit2D(engine::Collider2D* other) {
    // A finished target has already been disconnected, so the exit that may follow when its area
    // goes off fires no onTriggerExit.
    if (!currentTarget) return;
    if (currentTargetIndex < 0 || currentTargetIndex >= static_cast<int>(targets.size())) return;
    // When two targets overlap, the exit from the first can arrive after the entry into the
    // second; it no longer matches the current index and is ignored.
    if (targets[static_cast<std::size_t>(currentTargetIndex)].Get() != other) return;
    LeaveCurrentTarget();
}

// True means currentTarget is set and connected, which lets OnTriggerEnter2D use it without a null
// test. If an area is listed twice, the first position becomes the index.
bool ItemDrag::TargetHit(engine::Collider2D* area) {
    const auto found =
        std::find_if(targets.begin(), targets.end(), [area](const auto& t) { return t.Get() == area; });
    if (found == targets.end()) return false;
    currentTargetIndex = static_cast<int>(found - targets.begin());
    currentTarget = area->GetComponent<TargetConditionBase>();
    if (!currentTarget) {
        engine::Log::Error(area->GetNode()->Path() + ": You are missing a TargetCondition component");
        return false;
    }
    targetDoneListener = currentTarget->event_TargetDone.Connect([this] { TargetDone(); });
    return true;
}

void ItemDrag::DisconnectFromTarget() {
    TargetConditionBase* target = currentTarget.Get();
    if (!target) return;
    toolkit::Write(engine::LogLevel::Debug, "Disconnected from target: ", target->GetNode()->Name());
    // A condition can finish from inside the stay or rub routine, so this may run while that
    // routine is on the stack; the cleared flag makes its loop end at the next test.
    onTargetPlace = false;
    StopLastRoutine();
    targetDoneListener.Disconnect();
    currentTarget = nullptr;
}

void ItemDrag::StopLastRoutine() {
    if (lastRoutine) StopRoutine(lastRoutine);
    lastRoutine = {};
}

void ItemDrag::TargetDone() {
    engine::Log::Info("Target done");
    if (TargetConditionBase* target = currentTarget.Get()) {
        // A target that is not counted is still switched off and disconnected, but leaves the
        // count unchanged.
        if (target->countTarget) ++targetsDone;
        // The target cannot be hit again: its box, and the area the tool listed, go off.
        if (auto* box = target->GetComponent<engine::BoxCollider2D>()) box->SetEnabled(false);
        // A negative index turns into a huge unsigned value, so the single size test below rejects
        // it too.
        const auto index = static_cast<std::size_t>(currentTargetIndex);
        if (index < targets.size())
            if (engine::Collider2D* area = targets[index].Get(); area && area->GetNode() == target->GetNode())
                area->SetEnabled(false);
    }
    // Disconnected before the completion test, so ItemDone and its listeners find no current
    // target.
    DisconnectFromTarget();
    if (targetsToBeDone == targetsDone) ItemDone();
}

void ItemDrag::ItemDone() {
    toolkit::Write(engine::LogLevel::Info, "Item is done: ", GetNode()->Name());
    if (auto* area = GetComponent<engine::Collider2D>()) area->SetEnabled(false);
    if (auto* body = GetComponent<engine::Rigidbody2D>()) body->SetSimulated(false);
    // A finger may still be down: OnDrag now ignores it, but its release still goes through
    // EndDrag.
    isDraggable = false;
    if (backToStartPosition) BackToStartPosition();
    StartRoutine(CItemDone());
}

engine::Routine ItemDrag::CItemDone() {
    itemDone.Invoke();
    co_return;
}

// --- routines on a target -------------------------------------------------------------------

void ItemDrag::PlayToolSound() {
    if (soundToPlay.empty()) return;
    // The player is looked up once and kept; the search is repeated while the reference is empty,
    // and with no player in the scene the tool is silent.
    SoundManager* player = soundPlayer.Get();
    if (!player) {
        player = engine::FindFirst<SoundManager>();
        soundPlayer = player;
    }
    if (player) player->PlaySound(soundToPlay);
}

// Holds a reference instead of a pointer, so a target destroyed between two physics steps reads as
// null and ends the routine.
engine::Routine ItemDrag::CTriggerStay(engine::Ref<TargetConditionBase> target) {
    while (onTargetPlace) {
        TargetConditionBase* t = target.Get();
        if (!t) co_return;
        t->TargetCondition();
        PlayToolSound();
        co_await engine::NextFixedStep();
    }
}

engine::Routine ItemDrag::CRub(engine::Ref<TargetConditionBase> target) {
    while (onTargetPlace) {
        currentPointerPos = Vec3::From(engine::Input::PointerPosition(rubPointer));
        // The squared distance is compared with 0.5, about 0.71 pixels: a move of 1 pixel rubs, a
        // move of 0.5 does not.
        const float dx = lastFramePointerPos.x - currentPointerPos.x;
        const float dy = lastFramePointerPos.y - currentPointerPos.y;
        // Only a step in which the finger moved rubs.
        if (dx * dx + dy * dy > 0.5f) {
            PlayToolSound();
            TargetConditionBase* t = target.Get();
            if (!t) co_return;
            t->TargetCondition();
            toolkit::Write(engine::LogLevel::Debug, "Rubbing: ", t->GetNode()->Name());
        }
        // Updated even when the finger hardly moved, so slow movement does not add up: 0.6 pixels
        // per step gives 0.36 each time and never rubs.
        lastFramePointerPos = currentPointerPos;
        co_await engine::NextFixedStep();
    }
}

} // namespace game
