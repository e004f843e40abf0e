#include "game/princess/GirlChooseOnClick.h"

#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/scene/Content.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Image.h"
#include "game/jewelry/JewelryData.h"
#include "game/makeup/MakeUpData.h"
#include "game/princess/GirlsData.h"
#include "game/shell/EngineParts.h"
#include "game/shell/MenuManager.h"
#include "game/shell/SceneLoading.h"
#include "game/shell/SoundManager.h"

#include <optional>

namespace game {

namespace {
constexpr const char* kHead = "AnimationHolder/Legs/Body/Neck/Head/";
constexpr const char* kEyes = "AnimationHolder/Legs/Body/Neck/Head/EyesHolder/";

engine::Image* ImageAt(engine::Node* root, const std::string& path) {
    engine::Node* n = root ? root->Find(path) : nullptr;
    return n ? n->GetComponent<engine::Image>() : nullptr;
}

void SetActive(engine::Node* root, const std::string& path, bool active) {
    if (engine::Node* n = root ? root->Find(path) : nullptr) n->SetActive(active);
}
} // namespace

void GirlChooseOnClick::Start() {
    DressFigure();
}

void GirlChooseOnClick::DressFigure() {
    engine::Node* canvas = FindCanvas();
    engine::Node* figure = canvas ? canvas->Find(kFigureRoot + std::to_string(girlIndex)) : nullptr;
    if (!figure) {
        engine::Log::Error("GirlChooseOnClick: there is no 'Canvas/" + std::string(kFigureRoot) +
                           std::to_string(girlIndex) + "' figure on the scene!");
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

    if (!girl.defaultHair.empty())
        if (auto* hair = ImageAt(figure, std::string(kHead) + "HairFront")) hair->SetSprite(girl.defaultHair);

    for (const char* side : {"EyeHolderLeft/EyeShadow", "EyeHolderRight/EyeShadow"}) {
        SetActive(figure, std::string(kEyes) + side, true);
        if (auto* shadow = ImageAt(figure, std::string(kEyes) + side)) shadow->color = girl.defaultEyeShadow;
    }

    if (girl.defaultEyeLash) {
        // Style 1 shows the "EyeLash" pair; any other style the "EyeLash2" pair.
        const bool first = girl.defaultEyeLash->type == EyeLashType::Type1;
        const char* shown = first ? "EyeLash" : "EyeLash2";
        const char* hidden = first ? "EyeLash2" : "EyeLash";
        for (const char* eye : {"EyeHolderLeft/EyeOpenLeft/EyeLashesAndLiner/",
                                "EyeHolderRight/EyeOpenRight/EyeLashesAndLiner/"}) {
            const std::string base = std::string(kEyes) + eye;
            SetActive(figure, base + shown, true);
            SetActive(figure, base + hidden, false);
            if (auto* lash = ImageAt(figure, base + shown)) lash->SetSprite(girl.defaultEyeLash->sprite);
        }
    }

    SetActive(figure, std::string(kHead) + "Blush", true);
    if (auto* blush = ImageAt(figure, std::string(kHead) + "Blush")) blush->color = girl.defaultBlush;

    if (auto* dress = ImageAt(figure, "AnimationHolder/Legs/Body/Dress")) dress->sprite = girlDress;
}

void GirlChooseOnClick::OnPointerClick() {
    engine::Node* canvas = FindCanvas();
    if (auto* menu = canvas ? canvas->GetComponent<MenuManager>() : nullptr) menu->PlaySound(soundToPlay);

    engine::Prefs().SetInt(GirlsData::kSelectedGirlKey, girlIndex);

    // A new princess starts from her own look; what was unlocked stays unlocked.
    JewelryData::DeleteSelectedJewelryItemsFromPrefs();
    MakeUpData::DeleteChosenMakeUpFromPrefs();
    GirlsData::DeleteChosenDressUpItemsDataFromPrefs();

    if (engine::Node* particle = GetNode()->FindChild("Particle"))
        if (auto* effect = particle->GetComponent<ParticleEffect>()) effect->Play();

    // The click is heard whatever the sound setting says.
    if (SoundManager* sound = engine::FindFirst<SoundManager>())
        if (AudioSource* click = sound->buttonClick.Get()) click->Play();

    StartRoutine(Transition());
}

engine::Routine GirlChooseOnClick::Transition() {
    co_await engine::Seconds(0.4f);
    if (engine::Node* canvas = FindCanvas())
        if (engine::Node* overlay = canvas->FindChild("Transition")) overlay->SetActive(true);
    co_await engine::Seconds(0.8f);
    LoadSceneLogged("Map");
}

} // namespace game

TIARA_REGISTER(game::GirlChooseOnClick)
