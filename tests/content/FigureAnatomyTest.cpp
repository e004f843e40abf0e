// The game's names of the princess figure (game/princess/Figure.h) and the anatomy file the content
// tools write the figures and scenes from (content/figure/anatomy.json) are the same: every part,
// its path in every figure, and every figure's root.

#include "game/princess/Figure.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace game {
namespace {

using Json = nlohmann::json;

// Opens the anatomy JSON afresh on each call. An unreadable file gives an empty object after the
// failed expectation, so the callers' ASSERT_TRUE on "figures" ends the test there. EXPECT is used
// because a gtest ASSERT cannot stand in a function that returns a value.
Json Anatomy() {
    std::ifstream in(std::filesystem::path(TIARA_CONTENT_DIR) / "figure" / "anatomy.json");
    EXPECT_TRUE(in) << "content/figure/anatomy.json cannot be read";
    return in ? Json::parse(in) : Json::object();
}

/// The anatomy's parts by key, and the key of each part's parent in the tree.
struct Tree {
    // These pointers lead into the document given to the constructor, so that document must
    // outlive the Tree and stay unchanged.
    std::map<std::string, const Json*> parts;
    // The top part's parent is the empty key, which is where Path stops climbing.
    std::map<std::string, std::string> parent;
    std::vector<std::string> order;

    explicit Tree(const Json& top) { Walk(top, ""); }
    // Records a part before its children, so order runs depth first: a part, its first child with
    // all below it, then the next child.
    void Walk(const Json& part, const std::string& up) {
        const std::string key = part.at("key");
        parts[key] = &part;
        parent[key] = up;
        order.push_back(key);
        if (part.contains("children"))
            for (const Json& child : part["children"])
                Walk(child, key);
    }

    // A part without a "figures" list belongs to every figure, while an empty list puts it in
    // none. The key must be in the tree, or at() throws.
    bool Has(const std::string& key, const std::string& figure) const {
        const Json& part = *parts.at(key);
        if (!part.contains("figures")) return true;
        for (const Json& f : part["figures"])
            if (f == figure) return true;
        return false;
    }
    // The figure's own spelling wins, then the part's common "name", then the key itself.
    std::string Name(const std::string& key, const std::string& figure) const {
        const Json& part = *parts.at(key);
        if (part.contains("names") && part["names"].contains(figure)) return part["names"][figure];
        return part.value("name", key);
    }
    // An "under" entry hangs the part below another parent in that one figure; the rest use its
    // place in the tree.
    std::string Parent(const std::string& key, const std::string& figure) const {
        const Json& part = *parts.at(key);
        if (part.contains("under") && part["under"].contains(figure)) return part["under"][figure];
        return parent.at(key);
    }
    // Climbs from the part to the top and puts each name in front: for c under b under a, the path
    // grows "c", "b/c", "a/b/c". Any "under" entry must therefore lead up to the empty key, or the
    // climb has no end.
    std::string Path(std::string key, const std::string& figure) const {
        std::string path;
        for (; !key.empty(); key = Parent(key, figure))
            path = path.empty() ? Name(key, figure) : Name(key, figure) + "/" + path;
        return path;
    }
};

TEST(FigureAnatomy, EveryPartHasTheSamePathInEveryFigure) {
    const Json anatomy = Anatomy();
    ASSERT_TRUE(anatomy.contains("parts") && anatomy.contains("figures"));
    const Tree tree(anatomy["parts"]);

    std::vector<std::string> keys;
    for (const FigurePartName& p : kFigureParts)
        keys.push_back(std::string(p.key));
    EXPECT_EQ(keys, tree.order) << "Figure.h lists the parts in the anatomy's tree order, by the same keys";

    for (const FigurePartName& p : kFigureParts) {
        const std::string key(p.key);
        // The comparison of keys above has already reported such a key; going on with it would
        // make at() throw inside Has.
        if (!tree.parts.count(key)) continue;
        for (const FigureRootName& r : kFigureRoots) {
            const std::string figure(r.key);
            // For a part the figure does not have, FigurePath must answer with an empty path.
            const std::string expected = tree.Has(key, figure) ? tree.Path(key, figure) : "";
            EXPECT_EQ(FigurePath(p.part, r.figure), expected) << key << " in the " << figure << " figure";
        }
    }
}

TEST(FigureAnatomy, EveryFigureHasTheSameRoot) {
    const Json anatomy = Anatomy();
    ASSERT_TRUE(anatomy.contains("figures"));
    std::set<std::string> named;
    for (const FigureRootName& r : kFigureRoots) {
        const std::string key(r.key);
        named.insert(key);
        // Fatal, because indexing a const Json with a missing key is undefined.
        ASSERT_TRUE(anatomy["figures"].contains(key)) << key;
        const Json& f = anatomy["figures"][key];
        EXPECT_EQ(r.holder, f.at("holder").get<std::string>()) << key;
        EXPECT_EQ(r.name, f.at("name").get<std::string>()) << key;
        EXPECT_EQ(r.numberedFrom, f.value("numberedFrom", -1)) << key;
        // Without a "count", a numbered figure is expected to have 0 and a single one 1. A figure
        // with neither field thus needs numberedFrom -1 and count 1 in Figure.h.
        EXPECT_EQ(r.count, f.value("count", f.contains("numberedFrom") ? 0 : 1)) << key;
    }
    // The loop above finds roots the anatomy lacks; this one finds figures that Figure.h lacks.
    for (const auto& [key, unused] : anatomy["figures"].items())
        EXPECT_TRUE(named.count(key)) << "the anatomy's " << key << " figure is missing from Figure.h";
}

TEST(FigureAnatomy, RootsAndLashLayersAsTheScenesUseThem) {
    EXPECT_EQ(FigureRoot(Figure::Selection, 0), "GirlsHolder/Princess0");
    EXPECT_EQ(FigureRoot(Figure::Selection, 3), "GirlsHolder/Princess3");
    EXPECT_EQ(FigureRoot(Figure::Salon), "GirlHolder/PrincessFinalMakeUp");
    EXPECT_EQ(FigureRoot(Figure::DressUp), "MainMenu/AnimationHolder/PrincessFinalDressUp");
    EXPECT_EQ(FigureRoot(Figure::Contest), "PrincessFinalDressUp");
    // The index counts from 0, but the rivals' names count from 1, so index 1 gives Random2.
    EXPECT_EQ(FigureRoot(Figure::Rival, 0), "PrincessFinalDressUpRandom1");
    EXPECT_EQ(FigureRoot(Figure::Rival, 1), "PrincessFinalDressUpRandom2");

    const LashLayers first = LashLayersFor(EyeLashType::Type1);
    EXPECT_EQ(first.shownLeft, FigurePart::EyeLashLeft);
    EXPECT_EQ(first.hiddenRight, FigurePart::EyeLash2Right);
    // The cast value 7 must get the same layers as Type2, not those of Type1.
    for (auto other : {EyeLashType::Type2, static_cast<EyeLashType>(7)}) {
        const LashLayers second = LashLayersFor(other);
        EXPECT_EQ(second.shownLeft, FigurePart::EyeLash2Left);
        EXPECT_EQ(second.shownRight, FigurePart::EyeLash2Right);
        EXPECT_EQ(second.hiddenLeft, FigurePart::EyeLashLeft);
    }
}

} // namespace
} // namespace game
