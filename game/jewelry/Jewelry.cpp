/*
 * Builds the look of a jewelry piece and readies it for mending. A main stone design is rebuilt
 * from prefabs in each slot of the holder, while side stones only get a new picture and the base a
 * new colour, faded in when it can be seen. For mending, the three tools are found below the
 * canvas, their old targets are dropped, and each is given the impurities of its own kind on this
 * piece. Dents also report back when done, so that the hammer's animation can be reset.
 */
#include "game/jewelry/Jewelry.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/SceneFile.h"
#include "game/jewelry/Sticker.h"
#include "game/shell/EngineParts.h"
#include "game/shell/SceneLoading.h"
#include "game/toolkit/ItemDrag.h"
#include "game/toolkit/TargetCondition_FadeOut.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace game {

namespace {

// Accepts null, so the result of a failed Find can be passed straight in.
engine::Image* ImageOf(const engine::Node* node) {
    return node ? node->GetComponent<engine::Image>() : nullptr;
}

/// Places one designed stone in `slot`; `stickerTemplate` is the sticker prefab.
void BuildStone(engine::Node* slot, const MainStoneStruct& mss, const std::string& stickerTemplate) {
    // Only the picture is switched off: the slot itself stays as the stone's parent and is
    // measured below.
    if (engine::Image* placeholder = ImageOf(slot)) placeholder->SetEnabled(false);
    engine::Node* stone = engine::Prefabs::Instantiate(mss.mainStoneTemplate, slot);
    if (!stone) return; // the prefab's faults are logged by its loader
    // Sticker places are measured on the stone at its template's size; the slot may be another.
    const float stoneWidth = stone->RectSize().x;
    // The template's width must be read before the resize on the next line. A slot 150 wide with a
    // stone 300 wide gives m = 0.5, so a sticker designed at (40, -20) lands at (20, -10) at half
    // scale. Width alone decides; a stone without width falls back to 1.
    const float m = stoneWidth > 0 ? slot->RectSize().x / stoneWidth : 1.0f;
    stone->SetSizeDelta(slot->SizeDelta());
    stone->SetAnchoredPosition({0, 0});
    if (engine::Image* color = ImageOf(stone->Find("Color"))) color->color = mss.color;
    // A stone without a pattern keeps its template's clear picture: an empty one would fill it.
    if (engine::Image* pattern = ImageOf(stone->Find("Mask/Pattern")); pattern && !mss.pattern.empty())
        pattern->SetSprite(mss.pattern);
    engine::Node* stickers = stone->Find("Mask/Stickers");
    if (!stickers) {
        if (!mss.stickers.empty())
            engine::Log::Warning("Jewelry: the main stone " + mss.mainStoneTemplate +
                                 " has no 'Mask/Stickers'; its stickers are left out");
        return;
    }
    // The four lists run in parallel, so the shortest sets the limit: five pictures with four
    // positions place four stickers.
    const std::size_t count = std::min({mss.stickers.size(), mss.stickerPositions.size(),
                                        mss.stickerDeltaSizes.size(), mss.stickerRotations.size()});
    for (std::size_t i = 0; i < count; ++i) {
        engine::Node* sticker = engine::Prefabs::Instantiate(stickerTemplate, stickers);
        // The rest would use the same template, so the loop ends here instead of trying again.
        if (!sticker) return;
        if (engine::Image* picture = ImageOf(sticker)) picture->SetSprite(mss.stickers[i]);
        sticker->SetAnchoredPosition(mss.stickerPositions[i] * m);
        // The size stays as designed because the scale on the next line already applies m;
        // multiplying here too would shrink or grow the sticker twice.
        sticker->SetSizeDelta(mss.stickerDeltaSizes[i]);
        sticker->SetLocalScale({m, m});
        sticker->SetWorldRotation(mss.stickerRotations[i]);
        // A sticker on a finished stone is part of the picture: it cannot be picked up again.
        if (auto* editor = sticker->GetComponent<Sticker>()) editor->SetEnabled(false);
    }
}

} // namespace

void Jewelry::SetMainStones(const MainStoneStruct& mss) {
    engine::Node* holder = mainStonesHolder.Get();
    // A design without a stone leaves the stones already in the slots untouched.
    if (!holder || !mss.HasStone()) return;
    // What an earlier call placed goes first; it stays readable until the end of the frame.
    for (const auto& slot : holder->Children())
        if (engine::Node* old = slot->Child(0)) engine::Engine::Get().Destroy(old);
    for (const auto& slot : holder->Children())
        BuildStone(slot.get(), mss, stickerTemplate);
}

void Jewelry::ShowSideStones(const engine::Node* holder, const std::string& sprite, bool whiten) {
    if (!holder) return;
    for (const auto& child : holder->Children()) {
        engine::Image* image = ImageOf(child.get());
        if (!image) continue;
        // An image's colour tints its picture, so white lets the new one show in its own colours.
        if (whiten) image->color = Color::White();
        image->SetSprite(sprite);
    }
}

void Jewelry::SetSideStones1(const std::string& sprite) {
    ShowSideStones(sideStones1Holder.Get(), sprite, true);
}

void Jewelry::SetSideStones2(const std::string& sprite) {
    ShowSideStones(sideStones2Holder.Get(), sprite, true);
}

void Jewelry::ChangeBaseColor(Color color) {
    FadeBaseOf(GetNode(), color);
}

// `piece` may be another node than this component's own, but the fade runs as a routine of this
// component. That is why both nodes must be active below; otherwise the colour is set at once.
void Jewelry::FadeBaseOf(const engine::Node* piece, Color color) {
    engine::Image* base = piece ? ImageOf(piece->Find(kBase)) : nullptr;
    if (!base) return;
    if (!GetNode()->ActiveInHierarchy() || !base->GetNode()->ActiveInHierarchy()) {
        base->color = color;
        return;
    }
    // The fade starts from the colour the base has now, not from a stored one.
    StartRoutine(ChangeColor(base, base->color, color));
}

// --- repair ----------------------------------------------------------------------------------

Jewelry::RepairTools Jewelry::FindRepairTools() const {
    engine::Node* root = GetNode()->Root();
    engine::Node* canvas = root && root->Name() == "Canvas" ? root : FindCanvas();
    auto tool = [canvas](std::string_view path) -> ItemDrag* {
        engine::Node* node = canvas ? canvas->Find(path) : nullptr;
        auto* drag = node ? node->GetComponent<ItemDrag>() : nullptr;
        // A missing tool is logged and returned as null; the registration skips it and the other
        // tools still get their targets.
        if (!drag)
            engine::Log::Error("Jewelry: there is no ItemDrag on 'Canvas/" + std::string(path) +
                               "'; that tool cannot mend the piece");
        return drag;
    };
    // The values fill RepairTools by position, so this order must match its fields.
    return {tool(kWelder), tool(kCloth), tool(kHammer)};
}

void Jewelry::AddTargets(ItemDrag* tool, const engine::Node* piece, std::string_view group) {
    if (!tool) return;
    const engine::Node* impurities = piece->Find(group);
    if (!impurities) return; // a piece without that kind of impurity leaves the tool nothing to do
    for (const auto& impurity : impurities->Children()) {
        auto* area = impurity->GetComponent<engine::Collider2D>();
        if (!area) {
            engine::Log::Warning("Jewelry: " + impurity->Path() +
                                 " has no trigger area; no tool can reach it");
            continue;
        }
        // Counted only after the area check, so the count matches the list: three impurities, one
        // without an area, give two targets to be done.
        ++tool->targetsToBeDone;
        tool->targets.emplace_back(area);
    }
}

void Jewelry::ListenToDents(const engine::Node* piece, ItemDrag* hammer) {
    const engine::Node* dents = piece->Find(kDents);
    if (!dents || !hammer) return;
    engine::Ref<Animator> swing = hammer->GetNode()->GetComponentInChildren<Animator>(true);
    for (const auto& dent : dents->Children()) {
        auto* condition = dent->GetComponent<TargetCondition_FadeOut>();
        if (!condition) {
            engine::Log::Warning("Jewelry: the dent " + dent->Path() +
                                 " has no TargetCondition_FadeOut; the hammer keeps swinging after it");
            continue;
        }
        // The lambda holds a Ref and asks it at each event, since the hammer's animator may be
        // gone by then. The connection is kept in `dentListeners`.
        dentListeners.push_back(condition->event_TargetDone.Connect([swing] {
            if (Animator* animator = swing.Get()) animator->Rebind();
        }));
    }
}

void Jewelry::RegisterForRepair() {
    RegisterImpurities(FindRepairTools());
}

void Jewelry::RegisterImpurities(const RepairTools& tools) {
    engine::Node* piece = GetNode();
    if (engine::Node* impurities = piece->FindChild(kImpurities)) impurities->SetActive(true);
    // AddTargets only adds, so lists and counters are emptied first; otherwise a second
    // registration would stack its targets on the earlier ones.
    for (ItemDrag* tool : {tools.welder, tools.cloth, tools.hammer}) {
        if (!tool) continue;
        tool->targets.clear();
        tool->targetsToBeDone = 0;
        tool->targetsDone = 0;
        tool->EnableItem();
    }
    AddTargets(tools.welder, piece, kBrokenPlaces);
    AddTargets(tools.cloth, piece, kRust);
    AddTargets(tools.hammer, piece, kDents);
    // Emptied before the dents are connected again, so the list holds the connections of the
    // latest registration alone.
    dentListeners.clear();
    ListenToDents(piece, tools.hammer);
}

engine::Routine Jewelry::ChangeColor(engine::Ref<engine::Image> image, Color startColor, Color endColor) {
    float t = 0;
    do {
        t += 0.05f;
        co_await engine::Seconds(0.01f);
        // Looked up anew after each wait, because the image can be destroyed in between; the fade
        // then simply ends.
        engine::Image* target = image.Get();
        if (!target) co_return;
        // Repeated adding of 0.05 may not hit 1 exactly; the clamp makes the last step land on
        // `endColor` without passing it.
        target->color = engine::Lerp(startColor, endColor, std::clamp(t, 0.0f, 1.0f));
    } while (t < 1);
}

} // namespace game

TIARA_REGISTER(game::Jewelry)

// The workshop may have set another sticker; a fresh start begins from the game's own.
TIARA_PROCESS_RESET([] { game::Jewelry::stickerTemplate = game::Jewelry::kDefaultStickerTemplate; })
