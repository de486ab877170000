#include "editor/editor_state.h"

EditorState* editor = nullptr;

EditorState::EditorState() : previous(editor) { editor = this; }

EditorState::~EditorState() { editor = previous; }
