/*
 * Registers the eight UI component types, Button included, with the engine; the headers declare
 * the classes and the macros are expanded once here.
 */
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

TIARA_REGISTER(engine::Image)
TIARA_REGISTER(engine::CanvasGroup)
TIARA_REGISTER(engine::Text)
TIARA_REGISTER(engine::Canvas)
TIARA_REGISTER(engine::Mask)
TIARA_REGISTER(engine::Button)
TIARA_REGISTER(engine::EventTrigger)
TIARA_REGISTER(engine::ScrollRect)
