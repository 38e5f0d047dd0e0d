#include "game/screens/ContextBackground.h"

U3_IMPLEMENT_CLASS_ID(ContextBackground, 0x1cef93a5u, ContextBlender, BasicLink)

ContextBackground::ContextBackground() {}

ContextBackground::~ContextBackground() {}
