#pragma once
// One selectable princess of the selection screen: dresses her figure in her defaults, and on a
// tap makes her the chosen one, erases the earlier choices and moves on to the map.

#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/core/Reflection.h"

#include <string>

namespace game {

class GirlChooseOnClick : public engine::Behaviour {
    TIARA_COMPONENT(GirlChooseOnClick)
public:
    int girlIndex = 0;
    engine::AssetPath girlDress;
    /// The princess catalogue file below the content folder, read only.
    std::string girlsData = "catalogues/girls.json";
    std::string soundToPlay;

    void Start() override;
    /// The tap on the princess (wired to the pointer click of this object).
    void OnPointerClick();

    static void Reflect(engine::TypeBuilder<GirlChooseOnClick>& t) {
        t.Field("girlIndex", &GirlChooseOnClick::girlIndex)
            .Field("girlDress", &GirlChooseOnClick::girlDress)
            .Field("girlsData", &GirlChooseOnClick::girlsData)
            .Field("soundToPlay", &GirlChooseOnClick::soundToPlay)
            .Method("OnPointerClick", &GirlChooseOnClick::OnPointerClick);
    }

private:
    void DressFigure();
    engine::Routine Transition();
};

} // namespace game
