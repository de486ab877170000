// Pages of a long listing: a listing counts the lines it shows, and when a page is full the
// caller is asked whether to go on. How he is asked (a pause, or the More prompt with its Yes,
// No and Continue) is the listing's own; the pager keeps the count and what he answered.
#pragma once

constexpr int pageLines = 23;

struct Pager {
  int lines = 0;         // counted on the page so far
  int length = pageLines;
  bool asking = true;    // false once the caller let the rest come without asking
  bool stopped = false;  // the caller wants no more
};

// Whether the page is full and the caller is to be asked now; the next page starts its count
// at 0. Never while the pager is no longer asking.
bool turnPage(Pager& pager);
