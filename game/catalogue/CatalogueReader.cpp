/*
 * Reads a JSON catalogue and fills the game's item types from it, gathering faults as lines of
 * text so that one run can report many of them. ReadFile yields the root object. The readers for
 * whole items first call CheckFields, then read field by field through the single-value readers,
 * which leave their target unchanged when a value is bad. Each fault carries a path built with
 * Join, and Finish logs the gathered lines and tells whether there were none.
 */
#include "game/catalogue/CatalogueReader.h"

#include "engine/core/Log.h"
#include "engine/scene/Content.h"
#include "engine/scene/ContentJson.h"
#include "game/catalogue/DressUpItem.h"
#include "game/catalogue/EyeLash.h"
#include "game/catalogue/Girl.h"
#include "game/catalogue/Shoes.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>
#include <system_error>
#include <utility>

namespace game {

namespace {

// Small edit distance, to point at the field an author most likely meant.
std::size_t EditDistance(std::string_view a, std::string_view b) {
    // One row of the distance table is enough: after pass i, row[j] is the distance between the
    // first i characters of a and the first j of b. It starts as the row for an empty a, where
    // reaching j characters takes j insertions.
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        // Holds the previous row's value at j - 1, which the loop has already overwritten in row
        // by the time it is needed.
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            // The cheapest of dropping a character of a, inserting one of b, or replacing one,
            // which is free when the two are equal.
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

} // namespace

CatalogueReader::CatalogueReader(std::filesystem::path contentDirectory, std::string fileName)
    : contentDir(std::move(contentDirectory)), file(std::move(fileName)) {}

std::optional<CatalogueReader::Json> CatalogueReader::ReadFile() {
    // The name may come from a scene: it is held to the rule of every other content path.
    if (!engine::Content::IsSafePath(file)) {
        Fault({}, "the catalogue " + file + " must be a path inside the content folder");
        return std::nullopt;
    }
    const std::filesystem::path full = contentDir / file;
    std::error_code ec;
    // A folder opens as a stream that reads nothing: it is no catalogue.
    std::ifstream in;
    // With the error code, a missing file or an unreadable folder does not throw; the stream stays
    // closed and the next test reports it.
    if (std::filesystem::is_regular_file(full, ec)) in.open(full, std::ios::binary);
    if (!in.is_open() || !in) {
        Fault({}, "cannot open " + full.string());
        return std::nullopt;
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    engine::ContentJsonFault fault;
    std::optional<Json> parsed = engine::ContentJson::Parse(text, fault);
    if (!parsed) {
        // A syntax fault is reported for the file as a whole; the other kinds bring their own
        // place in the document.
        if (fault.kind == engine::ContentJsonFault::Kind::Syntax)
            Fault({}, "not valid JSON: " + fault.what);
        else
            Fault(fault.where, fault.what);
        return std::nullopt;
    }
    Json root = std::move(*parsed);
    // A list or a bare value is valid JSON too, but the fields are looked up by name, so the root
    // has to be an object.
    if (!root.is_object()) {
        Fault({}, "expected one object, found " + Describe(root));
        return std::nullopt;
    }
    return root;
}

// Returns false only when the value is not an object. Unknown and missing fields are recorded but
// still give true, so the caller goes on to read the fields that are there and their faults show
// up in the same run.
bool CatalogueReader::CheckFields(const Json& value, const std::string& where,
                                  std::initializer_list<const char*> fields) {
    if (!value.is_object()) {
        Fault(where, "expected an object, found " + Describe(value));
        return false;
    }
    for (auto it = value.begin(); it != value.end(); ++it) {
        const std::string& key = it.key();
        if (std::any_of(fields.begin(), fields.end(), [&key](const char* f) { return key == f; })) continue;
        std::string what = "unknown field \"" + key + "\"";
        const char* best = nullptr;
        // Starting at 3 with a strict comparison allows suggestions at most two edits away:
        // "sprit" is 1 from "sprite" and gets the hint. On a tie, the field listed first wins.
        std::size_t bestDistance = 3;
        for (const char* f : fields) {
            const std::size_t d = EditDistance(key, f);
            if (d < bestDistance) {
                bestDistance = d;
                best = f;
            }
        }
        if (best != nullptr) what += std::string(" (did you mean \"") + best + "\"?)";
        Fault(where, what);
    }
    for (const char* f : fields)
        if (!value.contains(f)) Fault(Join(where, f), "missing field");
    return true;
}

// A null result means the field is absent. The single-value readers then return false without a
// fault, because CheckFields has already recorded the missing field. The pointer refers into the
// object, so it must not outlive it.
const CatalogueReader::Json* CatalogueReader::Field(const Json& object, const char* field) const {
    const auto it = object.find(field);
    return it == object.end() ? nullptr : &*it;
}

// True means that out was written. Nothing is converted: 1 or "true" in place of true is a fault.
bool CatalogueReader::ReadBool(const Json& object, const std::string& where, const char* field, bool& out) {
    const Json* value = Field(object, field);
    if (value == nullptr) return false;
    if (!value->is_boolean()) {
        Fault(Join(where, field), "expected true or false, found " + Describe(*value));
        return false;
    }
    out = value->get<bool>();
    return true;
}

bool CatalogueReader::ReadInt(const Json& object, const std::string& where, const char* field, int& out) {
    const Json* value = Field(object, field);
    if (value == nullptr) return false;
    // A number written with a fraction part, such as 3.0, is stored as floating point and refused
    // here.
    if (!value->is_number_integer()) {
        Fault(Join(where, field), "expected a whole number, found " + Describe(*value));
        return false;
    }
    constexpr auto kMin = static_cast<std::int64_t>(std::numeric_limits<int>::min());
    constexpr auto kMax = static_cast<std::int64_t>(std::numeric_limits<int>::max());
    // Unsigned values are compared as unsigned, because 18446744073709551615 read as a signed
    // number would become -1 and pass. 3000000000 is above the limit of 2147483647 and is refused.
    if (value->is_number_unsigned()
            ? value->get<std::uint64_t>() > static_cast<std::uint64_t>(kMax)
            : (value->get<std::int64_t>() < kMin || value->get<std::int64_t>() > kMax)) {
        Fault(Join(where, field), value->dump() + " does not fit a 32-bit int");
        return false;
    }
    out = value->get<int>();
    return true;
}

bool CatalogueReader::CheckAssetPath(const std::string& path, const std::string& value, const char* what) {
    const std::filesystem::path relative(value);
    // The path rule comes before the disk is touched, so a path that breaks it is never looked up.
    if (!engine::Content::IsSafePath(value)) {
        Fault(path, std::string(what) + " " + value + " must be a path inside the content folder");
        return false;
    }
    std::error_code ec;
    // A folder fails this test as well, and the error code turns a file system error into "not
    // found" instead of an exception.
    if (!std::filesystem::is_regular_file(contentDir / relative, ec)) {
        Fault(path, std::string(what) + " " + value + " not found");
        return false;
    }
    return true;
}

// The shared body of ReadPicture and ReadTemplate; what and expected are only words for the fault
// lines. An empty text is a fault when required, and otherwise a valid value that clears out and
// returns true.
bool CatalogueReader::ReadAssetPath(const Json& object, const std::string& where, const char* field,
                                    std::string& out, const char* what, const char* expected, bool required) {
    const Json* value = Field(object, field);
    if (value == nullptr) return false;
    const std::string path = Join(where, field);
    if (!value->is_string()) {
        Fault(path, std::string("expected ") + expected + ", found " + Describe(*value));
        return false;
    }
    const auto& text = value->get_ref<const std::string&>();
    if (text.empty()) {
        if (required) {
            Fault(path, std::string(what) + " is empty; every item needs one");
            return false;
        }
        out.clear();
        return true;
    }
    if (!CheckAssetPath(path, text, what)) return false;
    out = text;
    return true;
}

bool CatalogueReader::ReadPicture(const Json& object, const std::string& where, const char* field,
                                  std::string& out, Picture rule) {
    return ReadAssetPath(object, where, field, out, "picture", "a picture path", rule == Picture::Required);
}

bool CatalogueReader::ReadTemplate(const Json& object, const std::string& where, const char* field,
                                   std::string& out) {
    return ReadAssetPath(object, where, field, out, "template", "a prefab path", true);
}

bool CatalogueReader::ReadColor(const Json& object, const std::string& where, const char* field, Color& out) {
    const Json* value = Field(object, field);
    if (value == nullptr) return false;
    const std::string path = Join(where, field);
    // Exactly four numbers are needed, so the alpha can't be left out. Whole numbers count as
    // well: [1, 0, 0.5, 1] is accepted.
    if (!value->is_array() || value->size() != 4 ||
        !std::all_of(value->begin(), value->end(), [](const Json& c) { return c.is_number(); })) {
        Fault(path, "expected a colour [r, g, b, a], found " + Describe(*value));
        return false;
    }
    float channels[4];
    bool inRange = true;
    for (std::size_t i = 0; i < 4; ++i) {
        const double c = (*value)[i].get<double>();
        // The range is tested on the double, before narrowing: 1.00000001 would round to 1.0 as a
        // float and slip through.
        inRange = inRange && c >= 0.0 && c <= 1.0;
        channels[i] = static_cast<float>(c);
    }
    if (!inRange) {
        Fault(path, "colour " + value->dump() + " has a channel outside 0..1");
        return false;
    }
    // Written only once all four channels have passed, so a bad colour never leaves a half-changed
    // one.
    out = Color{channels[0], channels[1], channels[2], channels[3]};
    return true;
}

// Records a fault but returns nothing, so the caller carries on with the short list. Length 1 with
// a minimum of 3 gives "1 entry, the game needs at least 3", followed by the reason in brackets.
void CatalogueReader::CheckMinLength(const std::string& path, std::size_t length, std::size_t minLength,
                                     const char* why) {
    if (length >= minLength) return;
    Fault(path, std::to_string(length) + (length == 1 ? " entry" : " entries") +
                    ", the game needs at least " + std::to_string(minLength) + " (" + why + ")");
}

// The results of the two reads are ignored on purpose: a failed one has left its fault in the list
// and its member as it was, and the other is still worth reading.
void CatalogueReader::ReadDressUpItem(const Json& value, const std::string& where, DressUpItem& out) {
    if (!CheckFields(value, where, {"unlocked", "sprite"})) return;
    ReadBool(value, where, "unlocked", out.unlocked);
    ReadPicture(value, where, "sprite", out.sprite, Picture::Required);
}

// The rule applies to both pictures. A princess's default shoes are read as Optional, so either
// side may be empty.
void CatalogueReader::ReadShoes(const Json& value, const std::string& where, Shoes& out, Picture rule) {
    if (!CheckFields(value, where, {"leftShoe", "rightShoe", "unlocked"})) return;
    ReadPicture(value, where, "leftShoe", out.leftShoe, rule);
    ReadPicture(value, where, "rightShoe", out.rightShoe, rule);
    ReadBool(value, where, "unlocked", out.unlocked);
}

void CatalogueReader::ReadEyeLash(const Json& value, const std::string& where, EyeLash& out, Picture rule) {
    if (!CheckFields(value, where, {"type", "sprite", "unlocked"})) return;
    // Read into a plain int first, so that only 0 or 1 is ever cast to the enum.
    int type = 0;
    if (ReadInt(value, where, "type", type)) {
        if (type == 0 || type == 1)
            out.type = static_cast<EyeLashType>(type);
        else
            Fault(Join(where, "type"),
                  "unknown eyelash type " + std::to_string(type) + " (0 = Type1, 1 = Type2)");
    }
    ReadPicture(value, where, "sprite", out.sprite, rule);
    ReadBool(value, where, "unlocked", out.unlocked);
}

// Fills the princess field by field, and a bad field does not stop the ones after it. All twelve
// names must be present, but the pictures are Optional, so an empty text stands for having none.
void CatalogueReader::ReadGirl(const Json& value, const std::string& where, Girl& out) {
    if (!CheckFields(value, where,
                     {"eye", "mouth", "defaultHair", "defaultEyeBrow", "defaultEyeLash", "defaultBlush",
                      "defaultEyeShadow", "defaultDress", "defaultShoes", "defaultSocks", "defaultBag",
                      "skin"}))
        return;
    ReadPicture(value, where, "eye", out.eye, Picture::Optional);
    ReadPicture(value, where, "mouth", out.mouth, Picture::Optional);
    ReadPicture(value, where, "defaultHair", out.defaultHair, Picture::Optional);
    ReadPicture(value, where, "defaultEyeBrow", out.defaultEyeBrow, Picture::Optional);
    if (const Json* lash = Field(value, "defaultEyeLash")) {
        // null, or a style with an empty picture, both mean the princess has no default lashes.
        out.defaultEyeLash.reset();
        if (!lash->is_null()) {
            // Read into a local first, so a style without a picture never reaches out.
            EyeLash eyeLash;
            ReadEyeLash(*lash, Join(where, "defaultEyeLash"), eyeLash, Picture::Optional);
            if (!eyeLash.sprite.empty()) out.defaultEyeLash = eyeLash;
        }
    }
    ReadColor(value, where, "defaultBlush", out.defaultBlush);
    ReadColor(value, where, "defaultEyeShadow", out.defaultEyeShadow);
    ReadPicture(value, where, "defaultDress", out.defaultDress, Picture::Optional);
    if (const Json* shoes = Field(value, "defaultShoes"))
        ReadShoes(*shoes, Join(where, "defaultShoes"), out.defaultShoes, Picture::Optional);
    ReadPicture(value, where, "defaultSocks", out.defaultSocks, Picture::Optional);
    ReadPicture(value, where, "defaultBag", out.defaultBag, Picture::Optional);
    if (const Json* skin = Field(value, "skin")) {
        const std::string at = Join(where, "skin");
        // The parts of the skin get their own field check and a longer path: with where as "girl",
        // a bad head is reported at "girl.skin.head".
        if (CheckFields(*skin, at, {"head", "neck", "body", "legs"})) {
            ReadPicture(*skin, at, "head", out.skin.head, Picture::Optional);
            ReadPicture(*skin, at, "neck", out.skin.neck, Picture::Optional);
            ReadPicture(*skin, at, "body", out.skin.body, Picture::Optional);
            ReadPicture(*skin, at, "legs", out.skin.legs, Picture::Optional);
        }
    }
}

// An empty where marks a fault of the whole file and drops the middle part; otherwise the line
// reads file, place, fault, as in "a.json: girl.eye: missing field".
void CatalogueReader::Fault(const std::string& where, const std::string& what) {
    faults.push_back(where.empty() ? file + ": " + what : file + ": " + where + ": " + what);
}

// Adds to the end of out without clearing it, so several readers can share one list; out may be
// null. The faults stay stored, so a second call logs and adds them again.
bool CatalogueReader::Finish(std::vector<std::string>* out) const {
    for (const std::string& line : faults)
        engine::Log::Error(line);
    if (out != nullptr) out->insert(out->end(), faults.begin(), faults.end());
    return faults.empty();
}

// At the root, where is empty and the field stands alone without a leading dot.
std::string CatalogueReader::Join(const std::string& where, const char* field) {
    return where.empty() ? std::string(field) : where + "." + field;
}

std::string CatalogueReader::Describe(const Json& value) {
    switch (value.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::boolean:
        return value.get<bool>() ? "true" : "false";
    case Json::value_t::string: {
        // The dump adds the quotes and escapes line breaks, so the fault stays on one line.
        std::string text = value.dump();
        // The limit counts both quotes, so a plain text of 40 characters is shown whole. One of 41
        // is cut to the opening quote and 39 characters, then closed with dots and a quote.
        return text.size() > 42 ? "text " + text.substr(0, 40) + "...\"" : "text " + text;
    }
    case Json::value_t::array:
        return "a list";
    case Json::value_t::object:
        return "an object";
    // Numbers end up here and are shown by value, such as 2.5.
    default:
        return value.dump();
    }
}

} // namespace game
