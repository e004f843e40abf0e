// Stored comma lists (the unlock lists in the save): both readers, and merging into a list as the
// catalogues do.
#include "engine/store/PreferenceStore.h"
#include "game/catalogue/CommaList.h"
#include "tests/reliability/fuzz/FuzzTarget.h"

TIARA_FUZZ_TARGET(comma_list) {
    static const auto store = [] {
        auto s = engine::PreferenceStore::InMemory();
        engine::SetPrefs(s.get());
        return s;
    }();
    const std::string_view text = reliability::AsText(data, size);
    for (auto reader : {game::CommaList::Reader::Scanner, game::CommaList::Reader::Words}) {
        (void)game::CommaList::Read(text, reader);
        store->SetString("FuzzList", text);
        std::vector<bool> unlocked(12, false);
        game::CommaList::Merge("FuzzList", reader, unlocked, "fuzz");
    }
    (void)game::CommaList::ParsePosition(text);
    return 0;
}
