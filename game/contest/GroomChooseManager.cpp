/*
 * Lets the child pick a companion by tapping a card; a card's position among its siblings is the
 * number that is stored. Start brings back an earlier choice and a tap stores a new one, and both
 * pass through Mark, so the marks and the onward button follow the same choice.
 */
#include "game/contest/GroomChooseManager.h"

#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "game/contest/Companions.h"
#include "game/shell/SceneLoading.h"
#include "game/shell/SoundManager.h"

#include <optional>
#include <string>

namespace game {

void GroomChooseManager::Start() {
    engine::Node* canvas = FindCanvas();
    if (!cards && canvas) cards = canvas->Find(kCards);
    if (!nextButton && canvas) nextButton = canvas->Find(kNextButton);
    if (!cards) {
        engine::Log::Error(std::string("GroomChooseManager: there is no '") + kCards +
                           "' game object on the scene!");
        return;
    }
    const std::optional<int> chosen = Companions::Chosen(static_cast<int>(cards->ChildCount()));
    // No choice becomes -1, which equals no child index, so Mark switches every mark off.
    Mark(chosen.value_or(-1));
    if (engine::Node* next = nextButton.Get()) next->SetActive(chosen.has_value());
}

void GroomChooseManager::ChooseCompanion(int position) {
    engine::Node* holder = cards.Get();
    // Checked before anything is stored, so a position outside the cards leaves the earlier choice
    // and its mark alone.
    if (!holder || position < 0 || static_cast<std::size_t>(position) >= holder->ChildCount()) return;
    Companions::Choose(position);
    Mark(position);
    if (engine::Node* next = nextButton.Get()) next->SetActive(true);
    if (auto* sound = engine::FindFirst<SoundManager>()) sound->PlaySound(kChosenSound);
    if (ParticleEffect* sparkles = choiceSparkles.Get()) {
        // The sparkles burst over the card just chosen.
        if (engine::Node* card = holder->Child(static_cast<std::size_t>(position)))
            sparkles->GetNode()->SetWorldPosition(card->WorldPosition());
        sparkles->Play();
    }
}

void GroomChooseManager::Mark(int position) {
    engine::Node* holder = cards.Get();
    if (!holder) return;
    // One pass over all the cards clears the old mark and lights the new one.
    for (std::size_t i = 0; i < holder->ChildCount(); ++i)
        if (engine::Node* mark = holder->Child(i)->FindChild(kChosenMark))
            mark->SetActive(static_cast<int>(i) == position);
}

} // namespace game

TIARA_REGISTER(game::GroomChooseManager)
