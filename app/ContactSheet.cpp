// The contact sheet: every princess in her default look and every catalogue item with its list and
// position, drawn page by page through the real renderer and stacked into one picture.

#include "app/GameApp.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Content.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/princess/Figure.h"

#include <algorithm>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>

namespace app {

namespace {

using nlohmann::json;

// A tile is kCell square with a kLabel strip under it for the name. BuildPage puts 10 units
// between tiles and starts at x = 20, so nine columns end at 20 + 8 * 210 + 200 = 1900, inside the
// 1920-wide background. A wider tile or a tenth column would run off the right edge.
constexpr float kCell = 200;
constexpr float kLabel = 40;
constexpr int kColumns = 9;
constexpr int kRowsPerPage = 4;
const engine::Color kInk{0.42f, 0.2f, 0.42f, 1};

// One tile of the sheet. Without a tint the pictures keep their own colours, and with no pictures
// at all the tile still shows its frame and label.
struct Entry {
    std::string label;
    std::vector<std::string> pictures; ///< drawn side by side (a pair of shoes)
    std::optional<engine::Color> tint;
    bool locked = false;
};

struct Section {
    std::string title;
    std::vector<Entry> entries;
};

// Only a four-element array counts as a colour; anything else gives nullopt, which callers read as
// "no tint". The elements must be numbers, since get<float> throws on other types.
std::optional<engine::Color> ColorOf(const json& j) {
    if (!j.is_array() || j.size() != 4) return std::nullopt;
    return engine::Color{j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
}

/// The picture and tint that show an item best, whatever its record type.
Entry EntryOf(const std::string& list, std::size_t i, const json& item) {
    Entry e;
    // The index is the zero-based place in the JSON array, so a label such as "lips[3]" leads
    // straight to the record in the catalogue.
    e.label = list + "[" + std::to_string(i) + "]";
    // An item is locked only when it says "unlocked": false outright. A missing or non-boolean
    // field leaves it open.
    e.locked =
        item.is_object() && item.contains("unlocked") && item["unlocked"].is_boolean() && !item["unlocked"];
    // The order of the keys is their priority: the first one holding a non-empty text gives the
    // picture and the rest are ignored. An empty text counts as absent, so the search goes on past
    // it.
    for (const char* key :
         {"itemScrollSprite", "shape", "sideStone", "stonePattern", "mainStoneSticker", "sprite"}) {
        if (item.contains(key) && item[key].is_string() && !item[key].get<std::string>().empty()) {
            e.pictures.push_back(item[key].get<std::string>());
            break;
        }
    }
    // A pair of shoes replaces whatever picture was found above instead of joining it, so the tile
    // is shared by exactly two pictures.
    if (item.contains("leftShoe") && item["leftShoe"].is_string()) {
        e.pictures = {item["leftShoe"].get<std::string>(), item["rightShoe"].get<std::string>()};
    }
    // There is no break here: when a record has several of these keys, the last one decides the
    // tint, even by clearing it if its value is not a colour. The gem stands in only while there
    // is no picture, so it is added once at most.
    for (const char* key : {"color", "baseColor", "mainStoneColor"}) {
        if (item.contains(key)) {
            e.tint = ColorOf(item[key]);
            if (e.pictures.empty()) e.pictures.emplace_back("art/ui/icon_gem_tint.svg");
        }
    }
    // Lipsticks show their own picture, not a tint.
    if (list == "lips") e.tint.reset();
    return e;
}

/// What a picture covers of its own frame, for pictures drawn in a larger frame than they fill
/// (the hair styles hang in the figure's hair layer): the sheet centres the drawn part.
struct Drawn {
    // pos and viewPos share one coordinate space, so pos - viewPos is how far the drawn part lies
    // inside its frame.
    engine::Vec2 viewPos, viewSize, pos, size;
};

// The map is keyed by picture path. A missing or malformed layout file gives an empty map, and
// every picture is then simply fitted to its tile.
std::map<std::string, Drawn> DrawnParts() {
    std::map<std::string, Drawn> out;
    auto text = engine::Content::ReadText("art/princess/layout.json");
    // With exceptions turned off, a parse error yields a discarded value, which is not an object;
    // bad JSON and a missing file therefore leave by the same early return.
    json doc = text ? json::parse(*text, nullptr, false) : json();
    if (!doc.is_object() || !doc.contains("hairBounds")) return out;
    const json& pictures = doc["hairBounds"].value("pictures", json::object());
    for (auto it = pictures.begin(); it != pictures.end(); ++it) {
        const json& v = it->value("view", json::array());
        const json& d = it->value("drawn", json::array());
        if (v.size() != 4 || d.size() != 4) continue;
        auto at = [](const json& a, int i) { return a[static_cast<std::size_t>(i)].get<float>(); };
        out[it.key()] = {
            {at(v, 0), at(v, 1)}, {at(v, 2), at(v, 3)}, {at(d, 0), at(d, 1)}, {at(d, 2), at(d, 3)}};
    }
    return out;
}

// Makes one section per top-level array of each catalogue. A file that cannot be read is logged
// and skipped, so the sheet still shows the others.
std::vector<Section> Sections() {
    std::vector<Section> out;
    for (const char* file : {"catalogues/girls.json", "catalogues/makeup.json", "catalogues/jewelry.json"}) {
        auto text = engine::Content::ReadText(file);
        json doc = text ? json::parse(*text, nullptr, false) : json();
        if (!doc.is_object()) {
            engine::Log::Error(std::string(file) + ": cannot be read for the contact sheet");
            continue;
        }
        for (auto it = doc.begin(); it != doc.end(); ++it) {
            // The characters are left out because MakeContactSheet shows them as dressed figures
            // on the first page.
            if (!it->is_array() || it.key() == "characters") continue;
            Section s;
            // substr(11) drops the "catalogues/" prefix, so a title starts with the bare file
            // name, as in "makeup.json: lips". Files from another folder would need another
            // length.
            s.title = std::string(file).substr(11) + ": " + it.key();
            for (std::size_t i = 0; i < it->size(); ++i)
                s.entries.push_back(EntryOf(it.key(), i, (*it)[i]));
            out.push_back(std::move(s));
        }
    }
    return out;
}

// Lets the page be laid out from the top left with y growing downwards. Anchor and pivot both sit
// in the parent's top left corner, and y is negated because the rectangles count upwards: {20, 10}
// becomes the anchored position {20, -10}.
engine::Node* UiNode(engine::Node* parent, const std::string& name, engine::Vec2 topLeft, engine::Vec2 size) {
    engine::Node* n = parent->AddChild(name);
    n->SetHasRect(true);
    n->EditRect().anchorMin = n->EditRect().anchorMax = {0, 1};
    n->EditRect().pivot = {0, 1};
    n->SetAnchoredPosition({topLeft.x, -topLeft.y});
    n->SetSizeDelta(size);
    return n;
}

void AddText(engine::Node* parent, const std::string& value, engine::Vec2 topLeft, engine::Vec2 size,
             float fontSize) {
    auto* t = UiNode(parent, "Label", topLeft, size)->AddComponent<engine::Text>();
    t->text = value;
    t->fontSize = fontSize;
    t->color = kInk;
}

/// One page of rows; returns the canvas to show.
std::unique_ptr<engine::Scene>
BuildPage(const std::vector<std::pair<std::string, std::vector<Entry>>>& rows) {
    auto scene = std::make_unique<engine::Scene>("ContactSheet");
    engine::Node* canvas = scene->AddRoot("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::Canvas::Setup(*canvas);
    auto* bg = UiNode(canvas, "Background", {0, 0}, {1920, 1080})->AddComponent<engine::Image>();
    bg->color = {1, 0.97f, 0.99f, 1};
    // Static, so layout.json is read for the first page only and later pages reuse the map.
    static const std::map<std::string, Drawn> drawn = DrawnParts();
    float y = 10;
    for (const auto& [title, entries] : rows) {
        AddText(canvas, title, {20, y}, {1880, 30}, 28);
        y += 30;
        for (std::size_t c = 0; c < entries.size(); ++c) {
            const Entry& e = entries[c];
            engine::Node* cell = UiNode(canvas, e.label, {20 + c * (kCell + 10), y}, {kCell, kCell + kLabel});
            auto* frame = UiNode(cell, "Frame", {0, 0}, {kCell, kCell})->AddComponent<engine::Image>();
            frame->SetSprite("art/ui/item_frame.svg");
            // Pictures share the tile's width inside a margin of 15 on each side: one gets 170, a
            // pair 85 each, the second starting at x = 100. The max keeps an entry without
            // pictures from dividing by zero.
            const float w = (kCell - 30) / static_cast<float>(std::max<std::size_t>(1, e.pictures.size()));
            for (std::size_t p = 0; p < e.pictures.size(); ++p) {
                engine::Vec2 at{15 + p * w, 15}, size{w, kCell - 30};
                if (auto d = drawn.find(e.pictures[p]); d != drawn.end()) {
                    // Scale the whole frame so its drawn part fills the tile, and centre that part.
                    const Drawn& b = d->second;
                    // The smaller ratio makes the drawn part fit both ways. A part of 100x200 in a
                    // 170x170 space gives k = 0.85 and is drawn 85 wide, leaving 42.5 free on each
                    // side. If it begins 60 into its frame, the frame moves left by 60 * 0.85 =
                    // 51, so the node starts at 15 + 42.5 - 51 = 6.5.
                    const float k = std::min(size.x / b.size.x, size.y / b.size.y);
                    at = {at.x + (size.x - b.size.x * k) / 2 - (b.pos.x - b.viewPos.x) * k,
                          at.y + (size.y - b.size.y * k) / 2 - (b.pos.y - b.viewPos.y) * k};
                    // The node takes the size of the whole scaled frame, not of the drawn part, so
                    // it may reach beyond the tile.
                    size = {b.viewSize.x * k, b.viewSize.y * k};
                }
                auto* img = UiNode(cell, "Picture", at, size)->AddComponent<engine::Image>();
                img->SetSprite(e.pictures[p]);
                img->preserveAspect = true;
                if (e.tint) img->color = *e.tint;
            }
            if (e.locked) {
                auto* lock =
                    UiNode(cell, "Lock", {kCell - 64, kCell - 64}, {56, 56})->AddComponent<engine::Image>();
                lock->SetSprite("art/ui/lock.svg");
            }
            AddText(cell, e.label, {0, kCell}, {kCell, kLabel}, 22);
        }
        y += kCell + kLabel + 12;
    }
    return scene;
}

// The redraw must be forced: Run makes the sheet headless and fast, and Init then has the
// presenter draw on demand only, so the frames run before this need not have been drawn.
bool Capture(engine::Platform& platform, engine::Bitmap& page) {
    platform.Presenter().ForceRedraw();
    platform.Draw();
    return platform.ReadPixels(page);
}

} // namespace

// Needs a successful Init, and returns the process's exit status: 0 when the picture is saved, 1
// otherwise. It replaces the active scene page by page, so the selection screen has to be captured
// before the catalogue.
int GameApp::MakeContactSheet(const std::string& file) {
    if (!platform) return 1;
    std::vector<engine::Bitmap> pages;

    // The princesses, as the selection screen dresses them, each labelled with her position.
    RunFrames(10);
    // Without the holder the first page is still captured, just with no labels on it.
    if (engine::Node* holder =
            engine->FindPath("Canvas/" + std::string(game::FigureRootOf(game::Figure::Selection).holder))) {
        for (std::size_t i = 0; i < holder->ChildCount(); ++i) {
            engine::Node* fig = holder->Child(i);
            engine::Node* label = fig->AddChild("ContactLabel");
            label->SetHasRect(true);
            // Anchored to the middle of the figure's bottom edge, so the label follows the figure
            // wherever the holder places her.
            label->EditRect().anchorMin = label->EditRect().anchorMax = {0.5f, 0};
            label->SetAnchoredPosition({0, 40});
            label->SetSizeDelta({700, 90});
            auto* t = label->AddComponent<engine::Text>();
            t->text = "characters[" + std::to_string(i) + "]";
            t->fontSize = 80;
            t->color = kInk;
            t->outline = {1, 1, 1, 1};
        }
    }
    RunFrames(1);
    engine::Bitmap first;
    // A failure here ends the run, while a later page that cannot be read is only left out. That
    // keeps pages from being empty when pages.front() is used below.
    if (!Capture(*platform, first)) return 1;
    pages.push_back(std::move(first));

    // Every catalogue list, a row per nine items, four rows a page.
    std::vector<std::pair<std::string, std::vector<Entry>>> rows;
    auto flush = [&] {
        // Rows are empty at the final call when the last page was exactly full, and no blank page
        // is added.
        if (rows.empty()) return;
        // BuildPage reads rows by reference, so they are cleared only after it has returned. The
        // frame that follows lets the engine run the new scene before it is captured.
        engine->ReplaceActiveScene(BuildPage(rows));
        rows.clear();
        RunFrames(1);
        engine::Bitmap page;
        if (Capture(*platform, page)) pages.push_back(std::move(page));
    };
    for (const Section& s : Sections()) {
        // A list of 20 items gives rows starting at 0, 9 and 18, the last with two entries. An
        // empty list gives no row, and so no title either.
        for (std::size_t start = 0; start < s.entries.size(); start += kColumns) {
            std::vector<Entry> row(s.entries.begin() + static_cast<long>(start),
                                   s.entries.begin() +
                                       static_cast<long>(std::min(s.entries.size(), start + kColumns)));
            // A list that runs over several rows (or pages) names itself on each of them.
            rows.emplace_back(start == 0 ? s.title : s.title + " (continued)", std::move(row));
            if (rows.size() == kRowsPerPage) flush();
        }
    }
    // Draws the rows left over when the last page did not fill up.
    flush();

    engine::Bitmap sheet;
    // The pages are joined by appending their pixels, which works only while all have the same
    // width; they do, being read from one screen.
    sheet.width = pages.front().width;
    for (const auto& p : pages)
        sheet.height += p.height;
    sheet.pixels.reserve(static_cast<std::size_t>(sheet.width) * sheet.height);
    for (const auto& p : pages)
        sheet.pixels.insert(sheet.pixels.end(), p.pixels.begin(), p.pixels.end());
    if (!engine::SaveBitmapPng(sheet, file)) return 1;
    std::cout << "contact sheet: " << file << " (" << pages.size() << " pages)\n";
    return 0;
}

} // namespace app
