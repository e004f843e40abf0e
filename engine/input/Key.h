#pragma once
// The keys the game listens to. The platform maps its own key codes onto these.

namespace engine {

enum class Key { Unknown = 0, Back, F11, Enter, Space, Left, Right, Up, Down, Count };

const char* ToString(Key key);

} // namespace engine
