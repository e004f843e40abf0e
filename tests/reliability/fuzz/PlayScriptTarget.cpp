// Play scripts: the whole text parsed as --play parses it before the game starts.
#include "app/PlayScript.h"
#include "tests/reliability/fuzz/FuzzTarget.h"

TIARA_FUZZ_TARGET(play_script) {
    std::string error;
    int status = 0;
    (void)app::PlayScript::Parse(std::string(reliability::AsText(data, size)), "fuzz.play", &error, &status);
    return 0;
}
