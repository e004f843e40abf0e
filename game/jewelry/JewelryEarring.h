#pragma once
// An earring pair: the first earring is this component's own piece, `secondEarring` the other.
// Every display operation reaches both: the side stones and the base colour are set on the second
// earring's parts by path ("JewBase/SideStones1", "JewBase/SideStones2", "JewBase"), the main
// stones through its own Jewelry component.

#include "engine/core/Node.h"
#include "engine/core/Reflection.h"
#include "game/jewelry/Jewelry.h"

#include <string>
#include <string_view>

namespace game {

class JewelryEarring : public Jewelry {
    TIARA_COMPONENT(JewelryEarring)
public:
    static constexpr std::string_view kSideStones1 = "JewBase/SideStones1";
    static constexpr std::string_view kSideStones2 = "JewBase/SideStones2";

    engine::Ref<engine::Node> secondEarring;

    void SetMainStones(const MainStoneStruct& mss) override;
    /// The first earring's pictures turn white first; the second earring's keep their colour.
    void SetSideStones1(const std::string& sprite) override;
    void SetSideStones2(const std::string& sprite) override;
    void ChangeBaseColor(Color color) override;
    /// The first earring's impurities as for any piece, then the second earring's join them: each
    /// tool is done once its impurities on both earrings are.
    void RegisterForRepair() override;

    static void Reflect(engine::TypeBuilder<JewelryEarring>& t) {
        t.Base<Jewelry>().Field("secondEarring", &JewelryEarring::secondEarring);
    }

private:
    bool settingMainStones = false;
};

} // namespace game
