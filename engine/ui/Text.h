#pragma once
// A UI text drawn with the game's font, crisp at the pixel size on screen.

#include "engine/core/Node.h"
#include "engine/core/Reflection.h"

#include <string>

namespace engine {

enum class TextAlign { Left = 0, Center = 1, Right = 2 };

class Text : public Component {
    TIARA_COMPONENT(Text)
public:
    std::string text;
    float fontSize = 48; ///< in canvas units
    Color color{0.36f, 0.18f, 0.35f, 1};
    bool bold = true;
    TextAlign alignment = TextAlign::Center;
    /// A soft outline in this colour when its alpha is above 0 (titles on busy backgrounds).
    Color outline{1, 1, 1, 0};
    bool raycastTarget = false;

    void SetText(const std::string& value) { text = value; }

    static void Reflect(TypeBuilder<Text>& t) {
        t.Field("text", &Text::text)
            .Field("fontSize", &Text::fontSize)
            .Field("color", &Text::color)
            .Field("bold", &Text::bold)
            .Field("alignment", &Text::alignment)
            .Field("outline", &Text::outline)
            .Field("raycastTarget", &Text::raycastTarget)
            .Method("SetText", &Text::SetText);
    }
};

} // namespace engine
