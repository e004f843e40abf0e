#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

TIARA_REGISTER(engine::Image)
TIARA_REGISTER(engine::CanvasGroup)
TIARA_REGISTER(engine::Text)
