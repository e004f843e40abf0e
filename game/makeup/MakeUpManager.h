#pragma once
// The make-up salon's controller, on the scene object "MakeUpManager". The princess comes in
// wearing her saved look (the look loader); the player opens one category at a time into the item
// list, taps an item to put it on her with a short fade, and each choice is stored at once under
// its category's key. A locked item offers a rewarded video instead; its reward comes back through
// IRewardedUnlock. Each category's reset button takes the princess back to her own default there.

#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/core/Reflection.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "game/ads/IRewardedUnlock.h"
#include "game/catalogue/Color.h"
#include "game/catalogue/EyeLashType.h"
#include "game/catalogue/GirlsData.h"
#include "game/catalogue/JewelryData.h"
#include "game/catalogue/MakeUpData.h"
#include "game/princess/FigureLayers.h"
#include "game/princess/LookLoader.h"
#include "game/shell/EngineParts.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class ItemList;

class MakeUpManager : public engine::Behaviour, public IRewardedUnlock {
    TIARA_COMPONENT(MakeUpManager)
public:
    /// The five categories, in the order of the salon's buttons.
    enum class Category { Hair, Blush, EyeShadow, EyeLash, Lipstick };

    // Paths below "Canvas" that the salon relies on.
    static constexpr const char* kItemsScroll = "InterfaceHolder/ItemSelectScroll/Viewport/Content";
    static constexpr const char* kCheckButton = "CheckBtn";
    static constexpr const char* kResetButton = "Reset"; ///< a child of the scroll menu
    static constexpr const char* kOpenScrollMenu = "OpenVerticalScrollMenu";
    static constexpr const char* kCloseScrollMenu = "CloseVerticalScrollMenu";
    static constexpr const char* kItemChosenSound = "MakeUpChosen";

    // --- catalogues -----------------------------------------------------------------------------
    // The scene names each catalogue by its file (the fields "data", "jewelryData", "girlsData");
    // the scene start reads them into the copies below, so nothing loaded or unlocked here touches
    // the authored files.
    std::string dataFile{MakeUpData::kCatalogueFile};
    std::string jewelryDataFile{JewelryData::kCatalogueFile};
    std::string girlsDataFile{GirlsData::kCatalogueFile};
    MakeUpData data;
    JewelryData jewelryData;
    GirlsData girlsData;

    // --- the princess figure's layers (an empty one is found by its path at scene start) -------
    engine::Ref<engine::Node> hair;
    engine::Ref<engine::Node> leftEyeShadow, rightEyeShadow;
    engine::Ref<engine::Node> leftEyeLash, rightEyeLash;   ///< style 1
    engine::Ref<engine::Node> leftEyeLash2, rightEyeLash2; ///< any other style
    engine::Ref<engine::Node> blush;
    engine::Ref<engine::Node> lipstick;
    engine::Ref<engine::Node> eyeLeft, eyeRight;
    engine::Ref<engine::Node> eyeBrowLeft, eyeBrowRight;
    engine::Ref<engine::Node> earringLeft, earringRight, tiara, necklace;
    engine::Ref<engine::Node> hairMorph; ///< over the hair, for the cross-fade

    // --- the item list ------------------------------------------------------------------------
    engine::PrefabRef hairsItem;
    engine::PrefabRef lipstickItem;
    engine::PrefabRef eyeShadowAndBlushItem;
    engine::PrefabRef mascaraItem;
    engine::Ref<engine::Node> itemsScroll; ///< the list's content node; the entries are its children
    engine::Ref<engine::Node> canvas;
    engine::Ref<engine::Node> checkButton; ///< shown once an item has been applied
    /// Played on the princess whenever an item is put on her.
    engine::Ref<ParticleEffect> choiceSparkles;

    engine::RoutineHandle morphRoutine;

    void Start() override;

    // --- the category buttons ------------------------------------------------------------------
    void OpenHairCategory() { OpenCategory(Category::Hair); }
    void OpenBlushCategory() { OpenCategory(Category::Blush); }
    void OpenEyeShadowsCategory() { OpenCategory(Category::EyeShadow); }
    void OpenEyeLashesCategory() { OpenCategory(Category::EyeLash); }
    void OpenLipstickCategory() { OpenCategory(Category::Lipstick); }
    /// Fills the item list with one category, in catalogue order, and opens it.
    void OpenCategory(Category category);
    /// Empties the list and takes the category's action off the reset button.
    void ClearItemScroll();
    void CloseSelectScroll();

    // --- what an item does to the princess ------------------------------------------------------
    /// Cross-fades the front hair to `sprite`; a new one stops the fade still running.
    void ChangeHair(const std::string& sprite);
    /// The cross-fade: `image0` the overlay layer, `image1` the hair layer.
    engine::Routine Morphing(std::string sprite, engine::Ref<engine::Image> image0,
                             engine::Ref<engine::Image> image1);
    /// Fades the blush to `color`, alpha included.
    void ChangeBlush(Color color);
    /// Shows both eye shadows and fades each to `color`.
    void ChangeEyeShadow(Color color);
    /// Puts `sprite` on the pair of lash layers that `type` selects and hides the other pair.
    void ChangeEyeLash(const std::string& sprite, EyeLashType type);
    void ChangeLipstick(const std::string& sprite);
    /// The tap on item `position` of `category`: applies and stores it, or offers the video.
    void ItemTapped(Category category, std::size_t position);
    /// The not-ready message; `message` is not shown (the text is the salon's own).
    void ShowVideoNotReadyPopUp(const std::string& message);

    // --- the look loader ------------------------------------------------------------------------
    void LoadDefaultGirl() { Loader().LoadDefaultGirl(); }
    void LoadJewelry() { Loader().LoadJewelry(); }
    void LoadMakeUpFromPrefs() { Loader().LoadMakeUpFromPrefs(); }
    void DefaultHair();
    void DefaultBlush();
    void DefaultEyeShadow();
    void DefaultEyeLash() { Loader().DefaultEyeLash(); }
    void DefaultLipstick() { Loader().DefaultLipstick(); }
    void DefaultEye() { Loader().DefaultEye(); }
    void DefaultEyeBrows() { Loader().DefaultEyeBrows(); }

    // --- the rewarded unlock ------------------------------------------------------------------
    Outcome UnlockRewardedItem(std::string_view category, int position) override;
    void SaveRewardedUnlocks() override;

    /// The category's word in item keys ("Hairs", "Blushes", "EyeShadows", "Mascaras",
    /// "Lipsticks") and its key's prefix ("MakeUpSalon#Hairs#").
    static std::string_view ItemKeyWord(Category category);
    static std::string ItemKeyPrefix(Category category);
    /// The store key of the category's chosen item ("Hair" ...).
    static std::string_view StoreKey(Category category);

    static void Reflect(engine::TypeBuilder<MakeUpManager>& t);

private:
    engine::Routine LerpImageColor(Color start, Color final, engine::Ref<engine::Image> image);
    LookLoader Loader();
    void ResetCategory(Category category);
    /// The `unlocked` flag of item `position` of the category's list; nullptr outside the list.
    bool* UnlockedFlag(Category category, std::size_t position);
    std::size_t ItemCount(Category category) const;
    void Apply(Category category, std::size_t position);
    engine::Node* ScrollMenu() const;
    Animator* ScrollMenuAnimator() const;
    ItemList* List();
    void StopFades(std::vector<engine::RoutineHandle>& fades);
    void FadeColor(engine::Node* layer, Color color, std::vector<engine::RoutineHandle>& fades);
    static engine::Image* ImageOf(const engine::Node* node);

    FigureLayers layers;
    bool shownCategoryValid = false;
    Category shownCategory = Category::Hair;
    // Colour fades run alongside one another (the later tap's colour is the one that stays), but
    // a reset must not be undone by a fade still on its way.
    std::vector<engine::RoutineHandle> blushFades;
    std::vector<engine::RoutineHandle> eyeShadowFades;
};

} // namespace game
