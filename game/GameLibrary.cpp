// Anchors the game library; every component registers itself with the engine in its own file.
namespace game {
int GameLibraryAnchor = 0;
} // namespace game
