#pragma once

#include "console/pager.h"

// " More (Yes/No/Cont) : " for the viewers: 'Y' (or Enter) goes on, 'N' stops, 'C' lists the
// rest without asking. Gives the caller 120 seconds. Clears its row after the answer, or row 24
// of the window when `clearRow24` (the guide).
char morePrompt(bool clearRow24 = false);

// Asks for more and keeps the answer in the pager: No stops it, Continue ends the asking.
void askForMore(Pager& pager, bool clearRow24 = false);
// Before a line: when the page is full, asks for more.
void pageLine(Pager& pager, bool clearRow24 = false);
