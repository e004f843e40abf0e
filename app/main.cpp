#include "engine/core/Log.h"

int main() {
    engine::Log::Info("Tiara Atelier");
    return 0;
}
