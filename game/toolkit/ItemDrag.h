#pragma once
// A tool the child drags with a finger onto targets: small trigger areas laid over a picture (rust,
// dents and broken places of a jewelry piece). Each target's condition (TargetConditionBase) decides,
// from how the tool meets it, when that target is done; the tool counts finished targets and, at
// `targetsToBeDone`, is done: it stops reacting, glides home if asked, and fires `itemDone`.
//
// The tool's object carries a raycast-target picture (to be pressed), a 2D area and a Rigidbody2D
// (dynamic, so touches are reported while it is moved). While held it is a child of "Canvas", drawn
// above the rest, 1.2 world units above the finger and never above "Canvas/TopLimit".
//
// Only the first finger that picks a tool up moves it; a pause of the application in the middle of
// a drag ends that drag as a release would; a tool dropped outside the play area glides home even
// when it is meant to stay where it is dropped.

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Node.h"
#include "engine/core/Reflection.h"
#include "engine/input/PointerHandlers.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/TriggerHandler.h"
#include "game/toolkit/TargetConditionBase.h"
#include "game/toolkit/Vec3.h"

#include <string>
#include <vector>

namespace game {

class SoundManager;

class ItemDrag : public engine::Behaviour,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler,
                 public engine::TriggerHandler {
    TIARA_COMPONENT(ItemDrag)
public:
    static constexpr const char* kCanvas = "Canvas";
    static constexpr const char* kTopLimit = "TopLimit";
    /// How far above the finger a held tool is, in world units, so the finger does not hide it.
    static constexpr float kHeldAboveFinger = 1.2f;
    /// The world depth a held tool is placed at.
    static constexpr float kHeldDepth = 90;

    bool isDraggable = true;
    int targetsToBeDone = 0;
    /// The areas this tool works on; an area's position here is its target index.
    std::vector<engine::Ref<engine::Collider2D>> targets;
    /// Follow the finger smoothly instead of at once.
    bool lepring = false;
    float draggingSpeed = 1;
    /// Release, completion and coming back from a pause send the tool home.
    bool backToStartPosition = false;
    bool scaleWhenGrabbed = false;
    Vec3 scaleVector{1, 1, 1};
    bool resizeWhenGrabbed = false;
    engine::Vec2 resizeVector{100, 100};
    bool rotateWenGrabbed = false;
    /// World rotation while held, Euler angles in degrees (the flat engine turns by z).
    Vec3 rotationVector;
    /// Kept for content; the tool does not wait.
    float waitBeforeItemDone = 0;
    engine::Event<> itemDone;
    /// The tool settles on a target that is met by staying.
    engine::Event<> onTriggerEnter;
    /// The tool leaves its current target.
    engine::Event<> onTriggerExit;
    engine::Event<> onBeginDrag;
    engine::Event<> onEndDrag;

    // Recorded at scene start: the resting place.
    engine::Ref<engine::Node> startParent;
    Vec3 startPos;
    Vec3 startScale{1, 1, 1};
    engine::Vec2 startDeltaSize;
    /// World rotation in degrees.
    float startRot = 0;

    Vec3 tempVector;
    /// Where the current drag puts the tool (world; z is the held depth).
    Vec3 targetMovePosition;
    /// A stay or rub routine may run on the current target.
    bool onTargetPlace = false;
    /// Screen pixels of the finger at the previous and the current rub sample.
    Vec3 lastFramePointerPos;
    Vec3 currentPointerPos;
    Vec3 topLimit;
    float pointerDistance = 0;
    engine::Ref<TargetConditionBase> currentTarget;
    int currentTargetIndex = 0;
    int targetsDone = 0;
    /// The stay or rub routine of the current target.
    engine::RoutineHandle lastRoutine;
    /// A sound of the sound player, played while the tool works a stay or rub target ("" is silent).
    std::string soundToPlay;

    int GetCurrentTargetIndex() const { return currentTargetIndex; }
    /// One target fewer to do; reaching the count done makes the tool done.
    void DecreseTargetsToBeDone();
    void ResetDoneTargets();
    /// Draggable again, with its own area and body back in the simulation.
    void EnableItem();

    /// The finger holding the tool, or -1.
    int HeldBy() const { return heldBy; }

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnBeginDrag(const engine::PointerEvent& e) override;
    void OnDrag(const engine::PointerEvent& e) override;
    void OnEndDrag(const engine::PointerEvent& e) override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

    static void Reflect(engine::TypeBuilder<ItemDrag>& t);

private:
    bool TargetHit(engine::Collider2D* area);
    void TargetDone();
    void ItemDone();
    void DisconnectFromTarget();
    void BackToStartPosition();
    /// What a release does, also when the tool is not draggable.
    void EndDrag();
    /// Leaves the current target: its effects stop, then `onTriggerExit`, then the disconnection.
    void LeaveCurrentTarget();
    bool IsListed(const engine::Collider2D* area) const;
    void StopLastRoutine();
    void PlayToolSound();
    engine::Node* SceneCanvas() const;
    bool InPlayArea() const;

    engine::Routine CTriggerStay(engine::Ref<TargetConditionBase> target);
    engine::Routine CRub(engine::Ref<TargetConditionBase> target);
    engine::Routine CItemDone();
    engine::Routine LerpToTargetPos(engine::Vec2 localTarget);

    engine::Connection targetDoneListener;
    engine::Ref<SoundManager> soundPlayer;
    int heldBy = -1;
    /// The finger that held the tool last: a rub reads it.
    int rubPointer = 0;
    /// Counts pick-ups, so a glide home that started before one gives way to the finger.
    unsigned grabs = 0;
    bool hasTopLimit = false;
};

} // namespace game
