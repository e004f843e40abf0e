#pragma once
// The "GroomChoose" scene's controller, on the scene object "GroomChooseManager": before the
// contest the child picks who walks her princess in. Each card under "Canvas/Companions" is one
// companion; a tap stores the choice at once, marks the card and shows the button on to the
// contest. A choice made earlier in the visit is marked again when the scene starts.

#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/core/Reflection.h"
#include "game/shell/EngineParts.h"

namespace game {

class GroomChooseManager : public engine::Behaviour {
    TIARA_COMPONENT(GroomChooseManager)
public:
    static constexpr const char* kCards = "Companions";
    static constexpr const char* kChosenMark = "Chosen"; ///< a child of each card, shown on the chosen one
    static constexpr const char* kNextButton = "ButtonNext";
    static constexpr const char* kChosenSound = "SideStonesAndClothesChosen";

    engine::Ref<engine::Node> cards;      ///< found under "Canvas" when left empty
    engine::Ref<engine::Node> nextButton; ///< shown once a companion is chosen
    /// Played on the chosen card.
    engine::Ref<ParticleEffect> choiceSparkles;

    void Start() override;
    /// The tap on card `position`.
    void ChooseCompanion(int position);

    static void Reflect(engine::TypeBuilder<GroomChooseManager>& t) {
        t.Field("cards", &GroomChooseManager::cards)
            .Field("nextButton", &GroomChooseManager::nextButton)
            .Field("choiceSparkles", &GroomChooseManager::choiceSparkles)
            .Method("ChooseCompanion", &GroomChooseManager::ChooseCompanion);
    }

private:
    void Mark(int position);
};

} // namespace game
