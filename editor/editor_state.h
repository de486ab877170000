// What the editor remembers from one screen to the next for the whole run.
#pragma once

struct EditorState {
  // The item a field menu highlights when it opens: 1 at every showing of the main menu, and the
  // field last chosen in a form, so that after an edit the form reopens on that field.
  int menuCursor = 1;
  // The slot the sysop edited last (0 before the first), which the climber search does not offer
  // again for a partial match.
  int lastClimberEdited = 0;
};

extern EditorState editor;
