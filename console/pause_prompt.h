#pragma once

// " >>Paused<<" until a key: waiting keys are dropped first, the space-bar hint follows once after
// 35 seconds, and the prompt's row is cleared after the key.
void pausePrompt();

// Discards one key, with the scan code that follows when it is an extended key.
void discardKey(int key);

// The prompt itself, " >>Paused<<" in cyan and light cyan, and the clearing of its row once
// answered: shared with the editor's pause, which waits without time limits.
void writePausedPrompt();
void clearPromptRow();
