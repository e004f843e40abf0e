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
    app::GameApp game(*options);
    return game.Run();
}
