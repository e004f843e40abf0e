#pragma once
// The princess figure, named once: every part of its tree with its path below a figure root, the
// root of each figure the scenes show, and which lash layers a style shows. A scene controller
// asks here for a part instead of spelling its path.
//
// The figures are one tree with a few differences: the salon spells the left eyebrow
// "EyeBrowLeft" and the lipstick "MouthOpenHappyLipStick" where the other figures have
// "EyeBrowleft" and "MouthOpenHappyLipstick"; the contest's figures wear the dress under the head
// instead of the body; only the salon's figure has the hair cross-fade layer "HairFrontMorph".
//
// content/figure/anatomy.json is the same tree for the content tools that write the figures and
// scenes; tests/content/FigureAnatomyTest.cpp keeps this file and that one in step.

#include "engine/core/Node.h"
#include "game/catalogue/EyeLashType.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

namespace game {

/// The figures the scenes show.
enum class Figure : std::uint8_t {
    Selection, ///< the selection screen's, one per princess
    Salon,     ///< the make-up salon's
    DressUp,   ///< the dress-up room's
    Contest,   ///< the player's princess in the contest
    Rival,     ///< the contest's two rivals
};

/// Every part of the figure, in tree order, each named after its key in the anatomy file.
enum class FigurePart : std::uint8_t {
    AnimationHolder, ///< carries the figure's animation state machine; everything hangs below it
    Legs,
    Socks,
    ShoesHolder,
    ShoeLeft,
    ShoeRight,
    Body,
    Dress, ///< under the head in the contest's figures
    Neck,
    Head,
    HairFront,
    HairFrontMorph, ///< the salon's hair cross-fade layer
    EyesHolder,
    EyeHolderLeft,
    EyeShadowLeft,
    EyeOpenLeft,
    EyeOutlineLeft, ///< the left eye's picture
    EyeLashesAndLinerLeft,
    EyeLashLeft,  ///< lash style 1
    EyeLash2Left, ///< any other lash style
    EyeHolderRight,
    EyeShadowRight,
    EyeOpenRight,
    EyeOutlineRight,
    EyeLashesAndLinerRight,
    EyeLashRight,
    EyeLash2Right,
    EyeBrowLeft,
    EyeBrowRight,
    Blush,
    MouthHolder,
    MouthOpenHappyLipStick, ///< the lipstick
    Necklace,               ///< jewelry anchors receive a piece as their child
    Tiara,
    EarringLeft,
    EarringRight,
    Bag,
    Bracelet,
};

inline constexpr std::size_t kFigurePartCount = static_cast<std::size_t>(FigurePart::Bracelet) + 1;

struct FigurePartName {
    FigurePart part;
    std::string_view key;  ///< the part's key in the anatomy file
    std::string_view path; ///< below the figure root, in every figure but those of kFigureDifferences
};

inline constexpr FigurePartName kFigureParts[] = {
    {FigurePart::AnimationHolder, "AnimationHolder", "AnimationHolder"},
    {FigurePart::Legs, "Legs", "AnimationHolder/Legs"},
    {FigurePart::Socks, "Socks", "AnimationHolder/Legs/Socks"},
    {FigurePart::ShoesHolder, "ShoesHolder", "AnimationHolder/Legs/ShoesHolder"},
    {FigurePart::ShoeLeft, "ShoeLeft", "AnimationHolder/Legs/ShoesHolder/ShoeLeft"},
    {FigurePart::ShoeRight, "ShoeRight", "AnimationHolder/Legs/ShoesHolder/ShoeRight"},
    {FigurePart::Body, "Body", "AnimationHolder/Legs/Body"},
    {FigurePart::Dress, "Dress", "AnimationHolder/Legs/Body/Dress"},
    {FigurePart::Neck, "Neck", "AnimationHolder/Legs/Body/Neck"},
    {FigurePart::Head, "Head", "AnimationHolder/Legs/Body/Neck/Head"},
    {FigurePart::HairFront, "HairFront", "AnimationHolder/Legs/Body/Neck/Head/HairFront"},
    {FigurePart::HairFrontMorph, "HairFrontMorph", "AnimationHolder/Legs/Body/Neck/Head/HairFrontMorph"},
    {FigurePart::EyesHolder, "EyesHolder", "AnimationHolder/Legs/Body/Neck/Head/EyesHolder"},
    {FigurePart::EyeHolderLeft, "EyeHolderLeft",
     "AnimationHolder/Legs/Body/Neck/Head/EyesHolder/EyeHolderLeft"},
    {FigurePart::EyeShadowLeft, "EyeShadowLeft",
     "AnimationHolder/Legs/Body/Neck/Head/EyesHolder/EyeHolderLeft/EyeShadow"},
    {FigurePart::EyeOpenLeft, "EyeOpenLeft",
     "AnimationHolder/Legs/Body/Neck/Head/EyesHolder/EyeHolderLeft/EyeOpenLeft"},
    {FigurePart::EyeOutlineLeft, "EyeOutlineLeft",
     "AnimationHolder/Legs/Body/Neck/Head/EyesHolder/EyeHolderLeft/EyeOpenLeft/EyeOutlineLeft"},
    {FigurePart::EyeLashesAndLinerLeft, "EyeLashesAndLinerLeft",
     "AnimationHolder/Legs/Body/Neck/Head/EyesHolder/EyeHolderLeft/EyeOpenLeft/EyeLashesAndLiner"},
    {FigurePart::EyeLashLeft, "EyeLashLeft",
     "AnimationHolder/Legs/Body/Neck/Head/EyesHolder/EyeHolderLeft/EyeOpenLeft/EyeLashesAndLiner/EyeLash"},
    {FigurePart::EyeLash2Left, "EyeLash2Left",
     "AnimationHolder/Legs/Body/Neck/Head/EyesHolder/EyeHolderLeft/EyeOpenLeft/EyeLashesAndLiner/EyeLash2"},
    {FigurePart::EyeHolderRight, "EyeHolderRight",
     "AnimationHolder/Legs/Body/Neck/Head/EyesHolder/EyeHolderRight"},
    {FigurePart::EyeShadowRight, "EyeShadowRight",
     "AnimationHolder/Legs/Body/Neck/Head/EyesHolder/EyeHolderRight/EyeShadow"},
    {FigurePart::EyeOpenRight, "EyeOpenRight",
     "AnimationHolder/Legs/Body/Neck/Head/EyesHolder/EyeHolderRight/EyeOpenRight"},
    {FigurePart::EyeOutlineRight, "EyeOutlineRight",
     "AnimationHolder/Legs/Body/Neck/Head/EyesHolder/EyeHolderRight/EyeOpenRight/EyeOutlineRight"},
    {FigurePart::EyeLashesAndLinerRight, "EyeLashesAndLinerRight",
     "AnimationHolder/Legs/Body/Neck/Head/EyesHolder/EyeHolderRight/EyeOpenRight/EyeLashesAndLiner"},
    {FigurePart::EyeLashRight, "EyeLashRight",
     "AnimationHolder/Legs/Body/Neck/Head/EyesHolder/EyeHolderRight/EyeOpenRight/EyeLashesAndLiner/EyeLash"},
    {FigurePart::EyeLash2Right, "EyeLash2Right",
     "AnimationHolder/Legs/Body/Neck/Head/EyesHolder/EyeHolderRight/EyeOpenRight/EyeLashesAndLiner/EyeLash2"},
    {FigurePart::EyeBrowLeft, "EyeBrowLeft", "AnimationHolder/Legs/Body/Neck/Head/EyeBrowleft"},
    {FigurePart::EyeBrowRight, "EyeBrowRight", "AnimationHolder/Legs/Body/Neck/Head/EyeBrowRight"},
    {FigurePart::Blush, "Blush", "AnimationHolder/Legs/Body/Neck/Head/Blush"},
    {FigurePart::MouthHolder, "MouthHolder", "AnimationHolder/Legs/Body/Neck/Head/MouthHolder"},
    {FigurePart::MouthOpenHappyLipStick, "MouthOpenHappyLipStick",
     "AnimationHolder/Legs/Body/Neck/Head/MouthHolder/MouthOpenHappyLipstick"},
    {FigurePart::Necklace, "Necklace", "AnimationHolder/Legs/Body/Neck/Head/Necklace"},
    {FigurePart::Tiara, "Tiara", "AnimationHolder/Legs/Body/Neck/Head/Tiara"},
    {FigurePart::EarringLeft, "EarringLeft", "AnimationHolder/Legs/Body/Neck/Head/EarringLeft"},
    {FigurePart::EarringRight, "EarringRight", "AnimationHolder/Legs/Body/Neck/Head/EarringRight"},
    {FigurePart::Bag, "Bag", "AnimationHolder/Legs/Body/Bag"},
    {FigurePart::Bracelet, "Bracelet", "AnimationHolder/Legs/Body/Bracelet"},
};

static_assert(std::size(kFigureParts) == kFigurePartCount, "kFigureParts names every FigurePart once");

/// Where a figure differs from kFigureParts: its own path for a part, or none ("") when it lacks it.
struct FigureDifference {
    FigurePart part;
    Figure figure;
    std::string_view path;
};

inline constexpr FigureDifference kFigureDifferences[] = {
    {FigurePart::Dress, Figure::Contest, "AnimationHolder/Legs/Body/Neck/Head/Dress"},
    {FigurePart::Dress, Figure::Rival, "AnimationHolder/Legs/Body/Neck/Head/Dress"},
    {FigurePart::HairFrontMorph, Figure::Selection, ""},
    {FigurePart::HairFrontMorph, Figure::DressUp, ""},
    {FigurePart::HairFrontMorph, Figure::Contest, ""},
    {FigurePart::HairFrontMorph, Figure::Rival, ""},
    {FigurePart::EyeBrowLeft, Figure::Salon, "AnimationHolder/Legs/Body/Neck/Head/EyeBrowLeft"},
    {FigurePart::MouthOpenHappyLipStick, Figure::Salon,
     "AnimationHolder/Legs/Body/Neck/Head/MouthHolder/MouthOpenHappyLipStick"},
};

/// The part's key in the anatomy file ("HairFront"), to name it where a figure lacks it.
constexpr std::string_view FigurePartKey(FigurePart part) {
    for (const FigurePartName& p : kFigureParts)
        if (p.part == part) return p.key;
    return {};
}

/// The part's path below the root of `figure`; empty when that figure has no such part.
constexpr std::string_view FigurePath(FigurePart part, Figure figure) {
    for (const FigureDifference& d : kFigureDifferences)
        if (d.part == part && d.figure == figure) return d.path;
    for (const FigurePartName& p : kFigureParts)
        if (p.part == part) return p.path;
    return {};
}

struct FigureRootName {
    Figure figure;
    std::string_view key;    ///< the figure's key in the anatomy file
    std::string_view holder; ///< the path below "Canvas" the figure hangs in; empty: right below it
    std::string_view name;   ///< the root's name, followed by its number where a scene shows several
    int numberedFrom;        ///< the first number; -1 for a scene's only figure
    int count;               ///< how many a scene shows; 0: one per princess of the catalogue
};

inline constexpr FigureRootName kFigureRoots[] = {
    {Figure::Selection, "selection", "GirlsHolder", "Princess", 0, 0},
    {Figure::Salon, "salon", "GirlHolder", "PrincessFinalMakeUp", -1, 1},
    {Figure::DressUp, "dressUp", "MainMenu/AnimationHolder", "PrincessFinalDressUp", -1, 1},
    {Figure::Contest, "contest", "", "PrincessFinalDressUp", -1, 1},
    {Figure::Rival, "rival", "", "PrincessFinalDressUpRandom", 1, 2},
};

constexpr const FigureRootName& FigureRootOf(Figure figure) {
    for (const FigureRootName& r : kFigureRoots)
        if (r.figure == figure) return r;
    return kFigureRoots[0];
}

/// The root of a figure below "Canvas", e.g. "GirlsHolder/Princess0" for the first princess of the
/// selection screen or "PrincessFinalDressUpRandom2" for the second rival; `index` counts from 0
/// and is ignored for a scene's only figure.
inline std::string FigureRoot(Figure figure, int index = 0) {
    const FigureRootName& r = FigureRootOf(figure);
    std::string root(r.holder);
    if (!root.empty()) root += '/';
    root += r.name;
    if (r.numberedFrom >= 0) root += std::to_string(r.numberedFrom + index);
    return root;
}

/// The part below a figure's root, or nullptr when the figure has no such part or it is missing.
inline engine::Node* FindFigurePart(const engine::Node* root, FigurePart part, Figure figure) {
    const std::string_view path = FigurePath(part, figure);
    return root && !path.empty() ? root->Find(path) : nullptr;
}

/// Makes whatever nodes of the part's path below `root` are missing and returns the part's node: a
/// bare figure, without pictures, for a test or a benchmark. nullptr when the figure has no such
/// part.
engine::Node* AddFigurePart(engine::Node* root, FigurePart part, Figure figure);

/// The lash layers an eyelash style shows and those it hides: style 1 (zero) the "EyeLash" pair,
/// any other value the "EyeLash2" pair.
struct LashLayers {
    FigurePart shownLeft, shownRight, hiddenLeft, hiddenRight;
};

constexpr LashLayers LashLayersFor(EyeLashType type) {
    if (type == EyeLashType::Type1)
        return {FigurePart::EyeLashLeft, FigurePart::EyeLashRight, FigurePart::EyeLash2Left,
                FigurePart::EyeLash2Right};
    return {FigurePart::EyeLash2Left, FigurePart::EyeLash2Right, FigurePart::EyeLashLeft,
            FigurePart::EyeLashRight};
}

} // namespace game
