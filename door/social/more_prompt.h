#pragma once

// " More (Yes/No/Cont) : " for the viewers: 'Y' (or Enter) goes on, 'N' stops, 'C' lists the
// rest without asking. Gives the caller 120 seconds. Clears its row after the answer, or row 24
// of the window when `clearRow24` (the guide).
char morePrompt(bool clearRow24 = false);

// The paging state a viewer carries through a listing.
struct Paging {
  int counter = 0;
  bool promptOn = true;
  bool stopped = false;  // 'N' was answered
};

// Counts a line; at 23 lines (with the prompt on) asks for more and takes the answer.
void pageLine(Paging& paging, bool clearRow24 = false);
