// The editor's pause: the game's " >>Paused<<" prompt without its hint and without time limits,
// since the sysop at the console is never hurried.
#pragma once

// Drops waiting keys, waits for one, then clears the prompt's row and leaves the cursor at its
// column 1.
void editorPause();
