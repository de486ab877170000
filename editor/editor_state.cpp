#include "editor/editor_state.h"

EditorState* editor = nullptr;

EditorState::EditorState() : inUse(editor, this) {}
