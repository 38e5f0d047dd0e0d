#include "game/editor/Editor.h"

U3_IMPLEMENT_CLASS_ID(Editor, 0xa84115c7u, Context, BasicLink)

Editor::Editor() {}

Editor::~Editor() {}
