#pragma once
// Reads the animation and effect data files: collects faults as "file: where in the file: what is
// wrong", so one damaged entry is reported and skipped while the rest of the file still loads.
// Value parsing (numbers, vectors, colours, asset paths) goes through the same codecs as scene files.

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Reflection.h"
#include "engine/scene/Content.h"
#include "engine/scene/ContentJson.h"

#include <initializer_list>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class DataFileReader final : public ReadContext {
public:
    explicit DataFileReader(std::string file) : file(std::move(file)) {}

    void Fault(std::string_view message) override;
    void CheckAsset(std::string_view path) override;
    void CheckPrefab(std::string_view path) override;
    /// Data files hold no node references; a path here is a fault.
    void ResolveNode(std::string path, std::function<void(Node*)> assign) override;
    void PushField(std::string_view name) override { where.emplace_back(name); }
    void PopField() override { where.pop_back(); }

    /// "prefix[i]", the place of a list item in fault messages.
    static std::string Item(std::string_view prefix, std::size_t i);

    /// Records a fault for every key of `j` that is not in `known`. False when `j` is not an object.
    bool CheckKeys(const nlohmann::json& j, std::initializer_list<std::string_view> known);

    /// Reads `j[key]` into `value` with the field codecs when present; true when it was present.
    template <class T> bool Read(const nlohmann::json& j, std::string_view key, T& value) {
        auto it = j.find(key);
        if (it == j.end()) return false;
        PushField(std::string(".") + std::string(key));
        FieldCodec<T>::Read(value, *it, *this);
        PopField();
        return true;
    }

    const std::string& File() const { return file; }
    const std::vector<std::string>& Faults() const { return faults; }
    std::vector<std::string> TakeFaults() { return std::move(faults); }

private:
    std::string Where() const;

    std::string file;
    std::vector<std::string> where;
    std::vector<std::string> faults;
};

/// Scoped PushField/PopField.
class DataFileScope {
public:
    DataFileScope(DataFileReader& reader, std::string_view name) : reader(reader) { reader.PushField(name); }
    ~DataFileScope() { reader.PopField(); }
    DataFileScope(const DataFileScope&) = delete;
    DataFileScope& operator=(const DataFileScope&) = delete;

private:
    DataFileReader& reader;
};

/// Loads a data file once per path: read, parse, check. Each fault is logged; a file that is
/// missing or not JSON is remembered as nothing, so it is reported once.
template <class T, class ParseFn>
std::shared_ptr<const T>
LoadDataFileCached(std::map<std::string, std::shared_ptr<const T>, std::less<>>& cache,
                   const std::string& path, const char* kind, ParseFn parse) {
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::shared_ptr<const T> result;
    const auto text = Content::ReadText(path);
    if (!text) {
        Log::Error(path + ": " + kind + " file not found");
    } else {
        ContentJsonFault fault;
        std::optional<nlohmann::json> doc = ContentJson::Parse(*text, fault);
        if (!doc) {
            if (fault.kind == ContentJsonFault::Kind::Syntax)
                Log::Error(path + ": " + kind + " file is not valid JSON");
            else
                Log::Error(path + ": " + fault.Describe());
        } else {
            std::vector<std::string> faults;
            result = parse(*doc, path, faults);
            for (const auto& f : faults)
                Log::Error(f);
        }
    }
    cache.emplace(path, result);
    return result;
}

} // namespace engine
