#include "game/jewelry/JewelryEarring.h"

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

} // namespace game

TIARA_REGISTER(game::JewelryEarring)
