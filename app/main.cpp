// Tiara Atelier: the game binary.

#include "app/GameApp.h"
#include "app/Options.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = app::ParseOptions(args, &error);
    if (!options) {
        std::cerr << "tiara-atelier: " << error << "\n";
        return 2;
    }
    if (options->help) {
        std::cout << app::HelpText();
        return 0;
    }
#if defined(__EMSCRIPTEN__)
    // The browser runs the frames after main() has returned: the game outlives it.
    static app::GameApp game(*options);
#else
    app::GameApp game(*options);
#endif
    return game.Run();
}
