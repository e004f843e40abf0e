#pragma once
// The dress-up room's clothing changes, as the look loader's default pass uses them there: each
// shows its layer, puts the picture on it and, with `effect`, plays the layer's change effect.

#include "game/catalogue/Shoes.h"

#include <string>

namespace game {

class IClothingChanges {
public:
    virtual ~IClothingChanges() = default;
    virtual void ChangeDress(const std::string& sprite, bool effect) = 0;
    virtual void ChangeSocks(const std::string& sprite, bool effect) = 0;
    /// Both shoe layers: the pair's left and right pictures.
    virtual void ChangeShoes(const Shoes& shoes, bool effect) = 0;
    virtual void ChangeBag(const std::string& sprite, bool effect) = 0;
};

} // namespace game
