#pragma once
// The dress-up room's controller, on the scene object "DressUpGameManager". The princess comes in
// wearing her whole saved look (the look loader, with her clothing defaults put on through this
// room's change operations); the player opens one category at a time into the item list, taps an
// item to put it on her with the layer's change effect (a bounce and a puff of sparkles), and each
// choice is stored at once under its category's key. A locked item offers a rewarded video; the
// reward comes back through IRewardedUnlock. Each category's reset button takes the princess back
// to her own default there. The home button forgets the chosen clothes, hair and jewelry pieces.

#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/core/Reflection.h"
#include "engine/routine/Routine.h"
#include "game/ads/IRewardedUnlock.h"
#include "game/catalogue/GirlsData.h"
#include "game/catalogue/JewelryData.h"
#include "game/catalogue/MakeUpData.h"
#include "game/catalogue/Shoes.h"
#include "game/princess/ClothingChanges.h"
#include "game/princess/FigureLayers.h"
#include "game/princess/LookLoader.h"
#include "game/shell/EngineParts.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace game {

class ItemList;

class DressUpGameManager : public engine::Behaviour, public IRewardedUnlock, public IClothingChanges {
    TIARA_COMPONENT(DressUpGameManager)
public:
    /// The four categories, in the order of the room's buttons.
    enum class Category : std::uint8_t { Dresses, Socks, Shoes, Bags };

    // Paths below "Canvas" that the room relies on.
    static constexpr const char* kItemsScroll =
        "MenuHolder/AnimationHolder/DressUpInterface/ItemSelectScroll/Viewport/Content";
    static constexpr const char* kCategorySelect =
        "MenuHolder/AnimationHolder/DressUpInterface/CategorySelect";
    static constexpr const char* kCheckButton = "MenuHolder/AnimationHolder/CheckButton";
    static constexpr const char* kSelectedMark = "psSelected"; ///< below each category button
    static constexpr const char* kResetButton = "Reset";       ///< a child of the scroll menu
    static constexpr const char* kOpenScrollMenu = "OpenVerticalScrollMenu";
    static constexpr const char* kCloseScrollMenu = "CloseVerticalScrollMenu";
    // A clothing layer's change effect: its animation's trigger and its child with the sparkles.
    static constexpr const char* kChangeTrigger = "change";
    static constexpr const char* kChangeParticle = "Particle";
    /// The canvas's cover, and the state of its animation that covers the screen.
    static constexpr const char* kTransition = "Transition";
    static constexpr const char* kItemChosenSound = "DressUpShout";
    /// Heard on every garment that changes with its effect; the cheer above comes only now and then.
    static constexpr const char* kClothesChangedSound = "SideStonesAndClothesChosen";
    static constexpr const char* kHomeScene = "HomeScene";
    static constexpr const char* kMapScene = "Map";
    static constexpr const char* kNextScene = "GroomChoose";
    static constexpr float kCoverDelay = 0.4f; ///< before the cover shows
    static constexpr float kLoadDelay = 0.7f;  ///< between the cover and the load

    // --- catalogues -----------------------------------------------------------------------------
    // The scene names each catalogue by its file (the fields "data", "makeUpData", "jewelryData");
    // the scene start reads them, and `data` is this room's own copy with the stored state merged
    // in, so what is unlocked here never touches the authored file.
    std::string dataFile{GirlsData::kCatalogueFile};
    std::string makeUpDataFile{MakeUpData::kCatalogueFile};
    std::string jewelryDataFile{JewelryData::kCatalogueFile};
    GirlsData data;
    MakeUpData makeUpData;
    JewelryData jewelryData;

    // --- the princess figure's layers (an empty one is found by its path at scene start) -------
    engine::Ref<engine::Node> hairLayer;
    engine::Ref<engine::Node> earringLeft, earringRight;
    engine::Ref<engine::Node> bag;
    engine::Ref<engine::Node> bracelet;
    engine::Ref<engine::Node> tiara;
    engine::Ref<engine::Node> dress;
    engine::Ref<engine::Node> shoeLeft, shoeRight;
    engine::Ref<engine::Node> necklace;
    engine::Ref<engine::Node> socks;
    engine::Ref<engine::Node> lipstick;
    engine::Ref<engine::Node> eyeLeft, eyeRight;
    engine::Ref<engine::Node> eyeShadowLeft, eyeShadowRight;
    engine::Ref<engine::Node> blush;
    engine::Ref<engine::Node> eyeLashLeft, eyeLashRight;   ///< lash style 1
    engine::Ref<engine::Node> eyeLashLeft2, eyeLashRight2; ///< any other lash style
    engine::Ref<engine::Node> eyeBrowRight, eyeBrowLeft;
    engine::Ref<engine::Node> checkButton; ///< shown once an item has been put on her

    // --- the item list ------------------------------------------------------------------------
    /// Entry templates: child 0 shows the item (the dress's picture one level deeper, on child 0
    /// of child 0), child 1 is the lock mark.
    engine::PrefabRef dressItemScrollTemplate;
    engine::PrefabRef bagItemScrollTemplate;
    engine::PrefabRef shoesItemScrollTemplate;
    engine::PrefabRef socksItemScrollTemplate;
    engine::Ref<engine::Node> itemsScroll; ///< the list's content node; the entries are its children
    engine::Ref<engine::Node> canvas;

    void Start() override;
    /// The back key leads to the map, unless an ad covers the room (the key is the ad's then).
    void Update() override;

    // --- the category buttons ------------------------------------------------------------------
    void OpenDressCategory() { OpenCategory(Category::Dresses); }
    void OpenSocksCategory() { OpenCategory(Category::Socks); }
    void OpenShoesCategory() { OpenCategory(Category::Shoes); }
    void OpenBagsCategory() { OpenCategory(Category::Bags); }
    /// Marks the category's button, fills the item list with its items in catalogue order, gives
    /// the reset button its action and opens the list.
    void OpenCategory(Category category);
    /// Empties the list and takes the category's action off the reset button.
    void ClearItemsScroll();
    void CloseSelectScroll();
    /// Shows the selection effect of the category named `type` ("Dresses", "Socks", "Shoes",
    /// "Bags") and hides the others; any other word leaves all four hidden.
    void ControllSelectParticles(const std::string& type);

    // --- what an item does to the princess ------------------------------------------------------
    // Each shows its layer, puts the picture on it and, with `effect`, plays the change effect.
    void ChangeDress(const std::string& sprite, bool effect) override;
    void ChangeSocks(const std::string& sprite, bool effect) override;
    /// Both shoe layers, the left's effect first.
    void ChangeShoes(const Shoes& shoes, bool effect) override;
    void ChangeBag(const std::string& sprite, bool effect) override;
    /// The change effect of one clothing layer: its bounce, and its sparkles from the start.
    void PlayParticles(engine::Node* layer);
    /// The tap on item `position` of `category`: puts it on and stores it, or offers the video.
    void ItemTapped(Category category, std::size_t position);
    /// The not-ready message; `message` is not shown (the text is the room's own).
    void ShowVideoNotReadyPopUp(const std::string& message);

    // --- navigation ---------------------------------------------------------------------------
    /// Forgets the chosen clothes, hair and jewelry pieces, then goes home.
    void BackToHome();
    void BackToMap();
    /// On toward the contest.
    void LoadNextLevel();
    /// Covers the screen and loads `scene`; when the scene does not come, uncovers it again.
    engine::Routine Transition(std::string scene);

    // --- the look loader ------------------------------------------------------------------------
    void LoadDefaultGirl() { Loader().LoadDefaultGirl(); }
    void LoadJewelry() { Loader().LoadJewelry(); }
    void LoadClothesFromPrefs() { Loader().LoadClothesFromPrefs(); }
    void LoadMakeUpFromPrefs() { Loader().LoadMakeUpFromPrefs(); }
    void DefaultLipstick() { Loader().DefaultLipstick(); }
    void DefaultEye() { Loader().DefaultEye(); }
    void DefaultBlush() { Loader().DefaultBlush(); }
    void DefaultEyeBrows() { Loader().DefaultEyeBrows(); }
    void DefaultHair() { Loader().DefaultHair(); }
    void DefaultDress(bool effect) { Loader().DefaultDress(effect); }
    void DefaultSocks(bool effect) { Loader().DefaultSocks(effect); }
    void DefaultShoes(bool effect) { Loader().DefaultShoes(effect); }
    void DefaultBag(bool effect) { Loader().DefaultBag(effect); }

    // --- the rewarded unlock ------------------------------------------------------------------
    Outcome UnlockRewardedItem(std::string_view category, int position) override;
    void SaveRewardedUnlocks() override;

    /// The category's word ("Dresses", "Socks", "Shoes", "Bags"): on its button's selection
    /// effect and in item keys.
    static std::string_view CategoryWord(Category category);
    /// Its item key's prefix ("DressUp#Dresses#").
    static std::string ItemKeyPrefix(Category category);
    /// The store key of its chosen item ("Dress", "Socks", "Shoes", "Bag").
    static std::string_view StoreKey(Category category);
    /// Its button below the category holder ("DressesCategory" ...).
    static std::string CategoryButton(Category category);

    static void Reflect(engine::TypeBuilder<DressUpGameManager>& t);

private:
    LookLoader Loader();
    void ResetCategory(Category category);
    /// The `unlocked` flag of item `position` of the category's list; nullptr outside the list.
    bool* UnlockedFlag(Category category, std::size_t position);
    std::size_t ItemCount(Category category) const;
    void Apply(Category category, std::size_t position);
    /// Shows `layer` with `sprite`; false when the figure has no such layer.
    bool PutOn(engine::Node* layer, const std::string& sprite);
    void ClothesChanged();
    const engine::PrefabRef& TemplateOf(Category category) const;
    engine::Node* ScrollMenu() const;
    Animator* ScrollMenuAnimator() const;
    ItemList* List();
    void Go(const char* scene);

    FigureLayers layers;
    bool shownCategoryValid = false;
    Category shownCategory = Category::Dresses;
};

} // namespace game
