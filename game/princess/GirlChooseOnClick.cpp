/*
 * Dresses one princess of the selection screen at scene start and handles the tap that chooses
 * her. Dressing needs both the figure node and the catalogue record for girlIndex, and stops
 * before changing any layer if either is missing. A tap stores the index, erases the previous
 * choices and starts a timed routine that ends by loading the map, so the saved state is settled
 * before the next scene reads it.
 */
#include "game/princess/GirlChooseOnClick.h"

#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/scene/Content.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Image.h"
#include "game/catalogue/GirlsData.h"
#include "game/catalogue/JewelryData.h"
#include "game/catalogue/MakeUpData.h"
#include "game/princess/Figure.h"
#include "game/shell/EngineParts.h"
#include "game/shell/MenuManager.h"
#include "game/shell/SceneLoading.h"
#include "game/shell/SoundManager.h"

#include <optional>
#include <utility>

namespace game {

namespace {
engine::Image* ImageOf(engine::Node* node) {
    return node ? node->GetComponent<engine::Image>() : nullptr;
}

void SetActive(engine::Node* node, bool active) {
    if (node) node->SetActive(active);
}
} // namespace

void GirlChooseOnClick::Start() {
    DressFigure();
}

void GirlChooseOnClick::DressFigure() {
    engine::Node* canvas = FindCanvas();
    // The index picks the node as well as the record: girlIndex 2 means 'GirlsHolder/Princess2'
    // and characters[2].
    const std::string root = FigureRoot(Figure::Selection, girlIndex);
    engine::Node* figure = canvas ? canvas->Find(root) : nullptr;
    if (!figure) {
        engine::Log::Error("GirlChooseOnClick: there is no 'Canvas/" + root + "' figure on the scene!");
        return;
    }
    const std::optional<GirlsData> data = GirlsData::LoadFile(engine::Content::Root(), girlsData);
    if (!data) return; // the catalogue's faults are logged by its reader
    if (girlIndex < 0 || static_cast<std::size_t>(girlIndex) >= data->characters.size()) {
        engine::Log::Error("GirlChooseOnClick on " + GetNode()->Path() + ": girlIndex " +
                           std::to_string(girlIndex) + " is not a princess of " + girlsData);
        return;
    }
    const Girl& girl = data->characters[static_cast<std::size_t>(girlIndex)];
    auto part = [figure](FigurePart p) { return FindFigurePart(figure, p, Figure::Selection); };

    if (!girl.defaultHair.empty())
        if (auto* hair = ImageOf(part(FigurePart::HairFront))) hair->SetSprite(girl.defaultHair);

    // The layers are switched on whatever the colour; a record left at the default colour has
    // alpha 0, so its shadow is active but transparent.
    for (FigurePart side : {FigurePart::EyeShadowLeft, FigurePart::EyeShadowRight}) {
        SetActive(part(side), true);
        if (auto* shadow = ImageOf(part(side))) shadow->color = girl.defaultEyeShadow;
    }

    // Type1 shows the EyeLash pair and hides EyeLash2, any other type the reverse. Both sides are
    // set explicitly, so the scene's authored state can't leave two styles showing on one eye.
    if (girl.defaultEyeLash) {
        const LashLayers lashes = LashLayersFor(girl.defaultEyeLash->type);
        const std::pair<FigurePart, FigurePart> eyes[] = {{lashes.shownLeft, lashes.hiddenLeft},
                                                          {lashes.shownRight, lashes.hiddenRight}};
        for (const auto& [shown, hidden] : eyes) {
            SetActive(part(shown), true);
            SetActive(part(hidden), false);
            if (auto* lash = ImageOf(part(shown))) lash->SetSprite(girl.defaultEyeLash->sprite);
        }
    }

    SetActive(part(FigurePart::Blush), true);
    if (auto* blush = ImageOf(part(FigurePart::Blush))) blush->color = girl.defaultBlush;

    // The dress picture comes from this component's own girlDress field, not from the record's
    // defaultDress, and is assigned even when it is empty.
    if (auto* dress = ImageOf(part(FigurePart::Dress))) dress->sprite = girlDress;
}

void GirlChooseOnClick::OnPointerClick() {
    engine::Node* canvas = FindCanvas();
    if (auto* menu = canvas ? canvas->GetComponent<MenuManager>() : nullptr) menu->PlaySound(soundToPlay);

    // ChosenPrincess reads this key when its scene starts and uses it as a child position, so
    // figures there must keep the same order as girlIndex.
    engine::Prefs().SetInt(GirlsData::kSelectedGirlKey, girlIndex);

    // A new princess starts from her own look; what was unlocked stays unlocked.
    JewelryData::DeleteSelectedJewelryItemsFromPrefs();
    MakeUpData::DeleteChosenMakeUpFromPrefs();
    GirlsData::DeleteChosenDressUpItemsDataFromPrefs();

    if (engine::Node* particle = GetNode()->FindChild("Particle"))
        if (auto* effect = particle->GetComponent<ParticleEffect>()) effect->Play();

    // The click is heard whatever the sound setting says.
    if (auto* sound = engine::FindFirst<SoundManager>())
        if (AudioSource* click = sound->buttonClick.Get()) click->Play();

    StartRoutine(Transition());
}

// The overlay appears 0.4 s after the tap and the map loads 0.8 s later, 1.2 s in all. The canvas
// is looked up after the first wait, and a missing overlay doesn't stop the load.
engine::Routine GirlChooseOnClick::Transition() {
    co_await engine::Seconds(0.4f);
    if (engine::Node* canvas = FindCanvas())
        if (engine::Node* overlay = canvas->FindChild("Transition")) overlay->SetActive(true);
    co_await engine::Seconds(0.8f);
    LoadSceneLogged("Map");
}

} // namespace game

TIARA_REGISTER(game::GirlChooseOnClick)
