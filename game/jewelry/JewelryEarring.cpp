#include "game/jewelry/JewelryEarring.h"

#include "game/toolkit/ItemDrag.h"

#include <string_view>
#include <utility>

namespace game {

void JewelryEarring::SetMainStones(const MainStoneStruct& mss) {
    // Earrings that name each other as their second would hand the call back and forth for ever.
    if (settingMainStones) return;
    settingMainStones = true;
    Jewelry::SetMainStones(mss);
    engine::Node* second = secondEarring.Get();
    if (auto* jewelry = second ? second->GetComponent<Jewelry>() : nullptr) jewelry->SetMainStones(mss);
    settingMainStones = false;
}

void JewelryEarring::SetSideStones1(const std::string& sprite) {
    Jewelry::SetSideStones1(sprite);
    if (engine::Node* second = secondEarring.Get()) ShowSideStones(second->Find(kSideStones1), sprite, false);
}

void JewelryEarring::SetSideStones2(const std::string& sprite) {
    Jewelry::SetSideStones2(sprite);
    if (engine::Node* second = secondEarring.Get()) ShowSideStones(second->Find(kSideStones2), sprite, false);
}

void JewelryEarring::ChangeBaseColor(Color color) {
    Jewelry::ChangeBaseColor(color);
    FadeBaseOf(secondEarring.Get(), color);
}

void JewelryEarring::RegisterForRepair() {
    const RepairTools tools = FindRepairTools();
    RegisterImpurities(tools);
    engine::Node* second = secondEarring.Get();
    if (!second) return;
    if (engine::Node* impurities = second->FindChild(kImpurities)) impurities->SetActive(true);
    const std::pair<ItemDrag*, std::string_view> groups[] = {
        {tools.welder, kBrokenPlaces}, {tools.cloth, kRust}, {tools.hammer, kDents}};
    for (const auto& [tool, group] : groups) {
        if (!tool) continue;
        tool->ResetDoneTargets();
        tool->EnableItem();
        AddTargets(tool, second, group);
    }
    // The hammer stops swinging at the second earring's dents too, or it would swing on in the air.
    ListenToDents(second, tools.hammer);
}

} // namespace game

TIARA_REGISTER(game::JewelryEarring)
