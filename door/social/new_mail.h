#pragma once

// The question at the day's entry: when the caller wants it, each letter to him is shown, then
// kept, deleted or answered (for free; the answer takes the letter's place). Messages.Vek is
// rewritten after each letter deleted or answered, so that a call cut short keeps what was done.
void readNewMail();
