#include "console/pager.h"

bool turnPage(Pager& pager) {
  if (!pager.asking || pager.lines != pager.length) return false;
  pager.lines = 0;
  return true;
}
