#pragma once
// Reads a catalogue file (one JSON object per catalogue asset) and checks it against the content
// folder while reading. Every fault becomes one line "FILE: ENTRY: what is wrong", e.g.
// "catalogues/girls.json: dresses[3].sprite: picture art/wardrobe/dress_03.svg not found"; reading
// goes on after a fault so that one pass reports all of them.
//
// A record object must carry exactly its record's fields: an unknown field and a missing one are both
// faults. Pictures and templates are paths relative to the content folder and must name a file.

#include "game/catalogue/Color.h"

#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace game {

struct DressUpItem;
struct EyeLash;
struct Girl;
struct Shoes;

class CatalogueReader {
public:
    using Json = nlohmann::json;
    enum class Picture { Optional, Required };

    /// `file` is the catalogue's path relative to `contentDir`; it names the file in every fault.
    CatalogueReader(std::filesystem::path contentDir, std::string file);

    /// The parsed top-level object; nullopt (with a fault) when the file is missing, unreadable,
    /// malformed or not an object.
    std::optional<Json> ReadFile();

    /// Reports every unknown and every missing field of `value`. False when `value` is no object.
    bool CheckFields(const Json& value, const std::string& where, std::initializer_list<const char*> fields);

    // Each reads `object[field]` into `out` when the field is present and well-formed, and reports a
    // fault otherwise (a missing field is already reported by CheckFields). True when `out` was set.
    bool ReadBool(const Json& object, const std::string& where, const char* field, bool& out);
    bool ReadInt(const Json& object, const std::string& where, const char* field, int& out);
    bool ReadPicture(const Json& object, const std::string& where, const char* field, std::string& out,
                     Picture rule);
    bool ReadTemplate(const Json& object, const std::string& where, const char* field, std::string& out);
    bool ReadColor(const Json& object, const std::string& where, const char* field, Color& out);

    /// Reads the list `object[field]`, each entry through `readItem(json, entryPath, T&)`, and reports
    /// a list shorter than `minLength` with `why` the game needs that many.
    template <class T, class ReadItem>
    void ReadList(const Json& object, const std::string& where, const char* field, std::vector<T>& out,
                  std::size_t minLength, const char* why, ReadItem&& readItem) {
        const std::string path = Join(where, field);
        const auto it = object.find(field);
        if (it == object.end()) return;
        if (!it->is_array()) {
            Fault(path, "expected a list, found " + Describe(*it));
            return;
        }
        out.clear();
        out.reserve(it->size());
        for (std::size_t i = 0; i < it->size(); ++i) {
            out.emplace_back();
            readItem((*it)[i], path + "[" + std::to_string(i) + "]", out.back());
        }
        CheckMinLength(path, out.size(), minLength, why);
    }

    /// Reports `path` holding `length` entries where the game needs `minLength`.
    void CheckMinLength(const std::string& path, std::size_t length, std::size_t minLength, const char* why);

    // Records shared by several catalogues. `rule` says whether the pictures must be set (a list
    // item) or may be empty (a princess's default).
    void ReadDressUpItem(const Json& value, const std::string& where, DressUpItem& out);
    void ReadShoes(const Json& value, const std::string& where, Shoes& out, Picture rule);
    void ReadEyeLash(const Json& value, const std::string& where, EyeLash& out, Picture rule);
    void ReadGirl(const Json& value, const std::string& where, Girl& out);

    void Fault(const std::string& where, const std::string& what);
    bool Ok() const { return faults.empty(); }
    const std::vector<std::string>& Faults() const { return faults; }
    /// Logs every fault as an error line, copies them to `out` when given; true when there were none.
    bool Finish(std::vector<std::string>* out) const;

    static std::string Join(const std::string& where, const char* field);
    static std::string Describe(const Json& value);

private:
    const Json* Field(const Json& object, const char* field) const;
    bool CheckAssetPath(const std::string& path, const std::string& value, const char* what);
    /// A path below the content folder naming a file: `what` names it in faults ("picture"),
    /// `expected` says what a value of another type should have been ("a picture path").
    bool ReadAssetPath(const Json& object, const std::string& where, const char* field, std::string& out,
                       const char* what, const char* expected, bool required);

    std::filesystem::path contentDir;
    std::string file;
    std::vector<std::string> faults;
};

} // namespace game
