/*
 * Builds fault messages from a stack of location parts and checks the keys of JSON objects. Codecs
 * and parsers push parts while they descend, and Fault joins the stack at the moment of the error.
 */
#include "engine/anim/DataFileReader.h"

#include "engine/scene/Content.h"

namespace engine {

// Only the first part loses its leading dot: "clips.walk", ".tracks[0]" and ".keys[2]" give
// "clips.walk.tracks[0].keys[2]", while a lone ".defaultState" gives "defaultState".
std::string DataFileReader::Where() const {
    std::string w;
    for (const auto& part : where) {
        if (part.empty()) continue;
        if (w.empty() && part[0] == '.')
            w += part.substr(1);
        else
            w += part;
    }
    return w;
}

std::string DataFileReader::Item(std::string_view prefix, std::size_t i) {
    // Appended piece by piece: GCC 12 warns (falsely) about the usual operator+ chain here.
    std::string out(prefix);
    out += '[';
    out += std::to_string(i);
    out += ']';
    return out;
}

void DataFileReader::Fault(std::string_view message) {
    const std::string w = Where();
    faults.push_back(file + (w.empty() ? "" : ": " + w) + ": " + std::string(message));
}

void DataFileReader::CheckAsset(std::string_view path) {
    if (!Content::Exists(path)) Fault("asset " + std::string(path) + " not found");
}

void DataFileReader::CheckPrefab(std::string_view path) {
    if (!Content::Exists(path)) Fault("prefab " + std::string(path) + " not found");
}

// The callback is never called, so the field that asked for a node is not assigned.
void DataFileReader::ResolveNode(std::string path, std::function<void(Node*)> /*assign*/) {
    Fault("node references (\"" + path + "\") are not allowed here");
}

// Unknown keys are reported but do not make the result false, so callers go on reading the entry.
bool DataFileReader::CheckKeys(const nlohmann::json& j, std::initializer_list<std::string_view> known) {
    if (!j.is_object()) {
        Fault(std::string("expected an object, found ") + j.type_name());
        return false;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool ok = false;
        for (std::string_view k : known)
            if (k == it.key()) ok = true;
        if (!ok) Fault("unknown key \"" + it.key() + "\"");
    }
    return true;
}

} // namespace engine
