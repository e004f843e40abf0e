// The map as a child sees it under the demo banner: the real Map scene over the boxes its background
// declares (art/backgrounds/map_places.json). Every button, label, the chosen princess and every
// drawn building lie below the banner's band; each place's button stands on its building; no label,
// button or the princess lies on another one, on a building, a tree, a bridge, the compass or the
// river; the picture keeps its own things apart; and every button is large for a small finger.
// Labels are measured with the font the game draws them in.

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/platform/SdlDrawer.h"
#include "engine/scene/Content.h"
#include "engine/scene/SceneFile.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/ads/DemoAdsSdk.h"

#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

/// A box in canvas units: 1920 x 1080, origin at the top left, y down (as the picture's frame).
struct Box {
    float left = 0, top = 0, right = 0, bottom = 0;
};

std::ostream& operator<<(std::ostream& os, const Box& b) {
    return os << "[" << b.left << ", " << b.top << " .. " << b.right << ", " << b.bottom << "]";
}

/// How far apart two boxes are (0 when they touch, negative when they overlap).
float Gap(const Box& a, const Box& b) {
    const float dx = std::max(a.left - b.right, b.left - a.right);
    const float dy = std::max(a.top - b.bottom, b.top - a.bottom);
    return dx > 0 && dy > 0 ? std::hypot(dx, dy) : std::max(dx, dy);
}

bool Inside(const Box& inner, const Box& outer) {
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
           inner.bottom <= outer.bottom;
}

struct Point {
    float x, y;
};

float DistanceToSegment(Point p, Point a, Point b) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float len2 = dx * dx + dy * dy;
    const float t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0f, 1.0f) : 0.0f;
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

bool SegmentCrossesBox(Point a, Point b, const Box& box) {
    // Liang-Barsky clipping of the segment against the box.
    float t0 = 0, t1 = 1;
    const float d[2] = {b.x - a.x, b.y - a.y};
    const float lo[2] = {box.left - a.x, box.top - a.y}, hi[2] = {box.right - a.x, box.bottom - a.y};
    for (int axis = 0; axis < 2; ++axis) {
        if (d[axis] == 0) {
            if (lo[axis] > 0 || hi[axis] < 0) return false;
            continue;
        }
        float u0 = lo[axis] / d[axis], u1 = hi[axis] / d[axis];
        if (u0 > u1) std::swap(u0, u1);
        t0 = std::max(t0, u0);
        t1 = std::min(t1, u1);
        if (t0 > t1) return false;
    }
    return true;
}

/// How far a box keeps from the middle of a polyline.
float DistanceToLine(const Box& box, const std::vector<Point>& line) {
    float best = 1e9f;
    const Point corners[4] = {
        {box.left, box.top}, {box.right, box.top}, {box.right, box.bottom}, {box.left, box.bottom}};
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        const Point a = line[i], b = line[i + 1];
        if (SegmentCrossesBox(a, b, box)) return 0;
        for (const Point& c : corners)
            best = std::min(best, DistanceToSegment(c, a, b));
        for (const Point& p : {a, b}) {
            const float dx = std::max({box.left - p.x, 0.0f, p.x - box.right});
            const float dy = std::max({box.top - p.y, 0.0f, p.y - box.bottom});
            best = std::min(best, std::hypot(dx, dy));
        }
    }
    return best;
}

/// Space kept between things that do not belong together, in canvas units: enough that a child
/// sees them apart.
constexpr float kClearance = 10;
/// The least side of a button: at 1280 x 720 about a centimetre on a phone, a small fingertip.
constexpr float kFingerSize = 150;

/// Something the map scene shows: a button, a label's drawn text or the chosen princess.
struct Shown {
    std::string path;
    Box box;
    std::string owner; ///< the button (or place) a label names; empty for the rest
    bool button = false;
};

/// What the background draws, read from the file it writes next to itself.
struct Drawn {
    std::map<std::string, Box> buildings;
    std::vector<Box> bridges, trees;
    Box compass;
    std::vector<Point> river;
    float riverWidth = 0;
};

Box BoxOf(const nlohmann::json& b) {
    const float x = b.at("x"), y = b.at("y"), w = b.at("w"), h = b.at("h");
    return {x, y, x + w, y + h};
}

class MapLayout : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::Content::SetRoot(TIARA_CONTENT_DIR);
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        ReadDrawn();
        LoadScene();
    }
    static void TearDownTestSuite() {
        shown.clear();
        scene.reset();
        engine::Prefabs::ClearCache();
        TTF_Quit();
    }

    static void ReadDrawn() {
        std::ifstream in(std::filesystem::path(TIARA_CONTENT_DIR) / "art/backgrounds/map_places.json");
        const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
        ASSERT_FALSE(doc.is_discarded()) << "map_places.json is not JSON";
        const nlohmann::json& d = doc.at("drawn");
        for (const auto& [key, b] : d.at("buildings").items())
            drawn.buildings[key] = BoxOf(b);
        for (const auto& b : d.at("bridges"))
            drawn.bridges.push_back(BoxOf(b));
        for (const auto& b : d.at("trees"))
            drawn.trees.push_back(BoxOf(b));
        drawn.compass = BoxOf(d.at("compass"));
        drawn.riverWidth = d.at("river").at("width");
        for (const auto& p : d.at("river").at("line"))
            drawn.river.push_back({p.at(0), p.at(1)});
        ASSERT_EQ(drawn.buildings.size(), 4u);
        ASSERT_GE(drawn.river.size(), 2u);
    }

    static void LoadScene() {
        engine::LoadReport report;
        scene = engine::SceneFile::Load("scenes/Map.scene.json", "Map", report);
        ASSERT_TRUE(scene);
        ASSERT_TRUE(report.Ok()) << report.faults.front();
        for (const auto& root : scene->Roots())
            if (root->Name() == "Canvas") canvas = root.get();
        ASSERT_NE(canvas, nullptr);
        engine::Canvas::Setup(*canvas);
        for (const char* path : {"Places", "ButtonHome"}) {
            engine::Node* n = canvas->Find(path);
            ASSERT_NE(n, nullptr) << path;
            Collect(*n, "");
        }
        engine::Node* princess = canvas->Find("Places/ChosenPrincess");
        ASSERT_NE(princess, nullptr);
        shown.push_back({princess->Path(), NodeBox(*princess), "", false});
    }

    static Box NodeBox(const engine::Node& n) {
        engine::Vec2 c[4];
        n.WorldCorners(c);
        Box b{1e9f, 1e9f, -1e9f, -1e9f};
        for (const engine::Vec2& p : c) {
            const float x = 960 + p.x * 108, y = 540 - p.y * 108;
            b = {std::min(b.left, x), std::min(b.top, y), std::max(b.right, x), std::max(b.bottom, y)};
        }
        return b;
    }

    /// The box the renderer draws a one-line text in: its outlined size, placed in the node's rect.
    static std::optional<Box> TextBox(const engine::Node& n, const engine::Text& t) {
        const int pixels = static_cast<int>(std::lround(t.fontSize));
        TTF_Font* font = TTF_OpenFont(engine::SdlDrawer::FontPath().c_str(), pixels);
        if (!font) {
            ADD_FAILURE() << "no font for " << n.Path() << ": " << TTF_GetError();
            return std::nullopt;
        }
        if (t.outline.a > 0) TTF_SetFontOutline(font, std::max(1, pixels / 14));
        int w = 0, h = 0;
        TTF_SizeUTF8(font, t.text.c_str(), &w, &h);
        TTF_CloseFont(font);
        const Box rect = NodeBox(n);
        EXPECT_LE(w, rect.right - rect.left)
            << n.Path() << ": \"" << t.text << "\" would wrap onto two lines";
        const float cx = t.alignment == engine::TextAlign::Left    ? rect.left + w * 0.5f
                         : t.alignment == engine::TextAlign::Right ? rect.right - w * 0.5f
                                                                   : (rect.left + rect.right) * 0.5f;
        const float cy = (rect.top + rect.bottom) * 0.5f;
        return Box{cx - w * 0.5f, cy - h * 0.5f, cx + w * 0.5f, cy + h * 0.5f};
    }

    static void Collect(const engine::Node& n, const std::string& owner) {
        if (!n.ActiveSelf()) return;
        std::string mine = owner;
        if (n.GetComponent<engine::Button>()) {
            shown.push_back({n.Path(), NodeBox(n), "", true});
            mine = n.Path();
        } else if (n.Name() == "Workshop") {
            mine = "workshop";
        }
        const auto* t = n.GetComponent<engine::Text>();
        if (t && !t->text.empty())
            if (auto box = TextBox(n, *t))
                shown.push_back({n.Path() + " \"" + t->text + "\"", *box, owner, false});
        if (n.Name() == "ChosenPrincess") return; // one figure, counted whole
        for (const auto& child : n.Children())
            Collect(*child, mine);
    }

    /// The building a place's button is the sign of, if any.
    static std::string BuildingOf(const Shown& s) {
        static const std::map<std::string, std::string> places = {
            {"Canvas/Places/ButtonSalon", "salon"},
            {"Canvas/Places/ButtonDressUp", "dressup"},
            {"Canvas/Places/ButtonContest", "contest"},
        };
        const auto it = places.find(s.path);
        return it == places.end() ? "" : it->second;
    }

    /// The building a thing belongs to: a place's button, its label, the workshop's label.
    static std::string PlaceOf(const Shown& s) {
        if (s.button) return BuildingOf(s);
        return s.owner == "workshop" ? s.owner : BuildingOf(Shown{s.owner, {}, "", true});
    }

    static std::unique_ptr<engine::Scene> scene;
    static engine::Node* canvas;
    static std::vector<Shown> shown;
    static Drawn drawn;
};

std::unique_ptr<engine::Scene> MapLayout::scene;
engine::Node* MapLayout::canvas = nullptr;
std::vector<Shown> MapLayout::shown;
Drawn MapLayout::drawn;

TEST_F(MapLayout, FindsEveryButtonLabelAndThePrincess) {
    // Without these the checks below would pass on an empty map.
    for (const char* path :
         {"Canvas/ButtonHome", "Canvas/Places/ButtonSalon", "Canvas/Places/ButtonSalon/Label",
          "Canvas/Places/ButtonDressUp/Label", "Canvas/Places/ButtonContest/Label",
          "Canvas/Places/Workshop/Label", "Canvas/Places/Workshop/ButtonNecklace",
          "Canvas/Places/Workshop/ButtonEarrings/Label", "Canvas/Places/ChosenPrincess"}) {
        const bool found = std::any_of(shown.begin(), shown.end(), [&](const Shown& s) {
            return s.path == path || s.path.rfind(std::string(path) + " \"", 0) == 0;
        });
        EXPECT_TRUE(found) << path;
    }
}

TEST_F(MapLayout, EverythingLiesBelowTheBannerAndOnTheScreen) {
    const Box below{0, game::DemoAdsSdk::kBannerHeight, 1920, 1080};
    for (const Shown& s : shown)
        EXPECT_TRUE(Inside(s.box, below)) << s.path << " " << s.box;
    for (const auto& [key, b] : drawn.buildings)
        EXPECT_TRUE(Inside(b, below)) << "the " << key << " building " << b;
    EXPECT_TRUE(Inside(drawn.compass, below)) << "the compass " << drawn.compass;
    for (const Box& b : drawn.bridges)
        EXPECT_TRUE(Inside(b, below)) << "a bridge " << b;
    for (const Box& b : drawn.trees)
        EXPECT_TRUE(Inside(b, below)) << "a tree " << b;
}

TEST_F(MapLayout, EachPlaceButtonStandsOnItsBuilding) {
    int found = 0;
    for (const Shown& s : shown) {
        const std::string key = BuildingOf(s);
        if (key.empty()) continue;
        ++found;
        EXPECT_TRUE(Inside(s.box, drawn.buildings.at(key)))
            << s.path << " " << s.box << " is off the " << key << " building " << drawn.buildings.at(key);
    }
    EXPECT_EQ(found, 3);
    // The workshop's own buttons stand beside it; its node is where the building is.
    const engine::Node* workshop = canvas->Find("Places/Workshop");
    ASSERT_NE(workshop, nullptr);
    const Box w = NodeBox(*workshop), b = drawn.buildings.at("workshop");
    EXPECT_NEAR((w.left + w.right) * 0.5f, (b.left + b.right) * 0.5f, 1);
    EXPECT_TRUE(Inside({(w.left + w.right) * 0.5f, (w.top + w.bottom) * 0.5f, (w.left + w.right) * 0.5f,
                        (w.top + w.bottom) * 0.5f},
                       b));
}

TEST_F(MapLayout, NothingShownLiesOnAnythingElseShown) {
    for (std::size_t i = 0; i < shown.size(); ++i)
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            const Shown& a = shown[i];
            const Shown& b = shown[j];
            // A label right under its own button may come close to it, but not onto it.
            const bool together = a.path == b.owner || b.path == a.owner;
            EXPECT_GE(Gap(a.box, b.box), together ? 0 : kClearance)
                << a.path << " " << a.box << " and " << b.path << " " << b.box;
        }
}

TEST_F(MapLayout, NothingShownCoversWhatThePictureDraws) {
    for (const Shown& s : shown) {
        for (const auto& [key, b] : drawn.buildings) {
            if (s.button && BuildingOf(s) == key) continue; // the place's sign
            // A place's label sits right under its building, but not on it.
            const float least = PlaceOf(s) == key ? 0 : kClearance;
            EXPECT_GE(Gap(s.box, b), least)
                << s.path << " " << s.box << " on the " << key << " building " << b;
        }
        for (const Box& b : drawn.bridges)
            EXPECT_GE(Gap(s.box, b), kClearance) << s.path << " " << s.box << " on a bridge " << b;
        for (const Box& b : drawn.trees)
            EXPECT_GE(Gap(s.box, b), kClearance) << s.path << " " << s.box << " on a tree " << b;
        EXPECT_GE(Gap(s.box, drawn.compass), kClearance) << s.path << " " << s.box << " on the compass";
        EXPECT_GE(DistanceToLine(s.box, drawn.river), drawn.riverWidth / 2 + kClearance)
            << s.path << " " << s.box << " on the river";
    }
}

TEST_F(MapLayout, ThePictureKeepsItsOwnThingsApart) {
    std::vector<std::pair<std::string, Box>> things;
    for (const auto& [key, b] : drawn.buildings)
        things.emplace_back("the " + key + " building", b);
    for (const Box& b : drawn.trees)
        things.emplace_back("a tree", b);
    things.emplace_back("the compass", drawn.compass);
    const std::size_t onLand = things.size();
    for (const Box& b : drawn.bridges)
        things.emplace_back("a bridge", b);
    for (std::size_t i = 0; i < things.size(); ++i) {
        for (std::size_t j = i + 1; j < things.size(); ++j)
            EXPECT_GE(Gap(things[i].second, things[j].second), kClearance)
                << things[i].first << " " << things[i].second << " and " << things[j].first << " "
                << things[j].second;
        // Bridges lie across the river; nothing else does.
        if (i < onLand) {
            EXPECT_GE(DistanceToLine(things[i].second, drawn.river), drawn.riverWidth / 2 + kClearance)
                << things[i].first << " " << things[i].second << " in the river";
        }
    }
    for (const Box& b : drawn.bridges)
        EXPECT_EQ(DistanceToLine(b, drawn.river), 0) << "a bridge " << b << " beside the river";
}

TEST_F(MapLayout, EveryButtonIsLargeForASmallFinger) {
    for (const Shown& s : shown) {
        if (!s.button) continue;
        EXPECT_GE(s.box.right - s.box.left, kFingerSize) << s.path;
        EXPECT_GE(s.box.bottom - s.box.top, kFingerSize) << s.path;
    }
}

} // namespace
