#include "door/social/more_prompt.h"

#include "base/letter_case.h"
#include "console/colours.h"
#include "console/console.h"
#include "console/input.h"

namespace {

constexpr Centis moreLimit = 12000;

}  // namespace

char morePrompt(bool clearRow24) {
  textColor(colour::lightBlue);
  writeText(" More (Yes/No/Cont) : ");
  int key;
  for (;;) {
    key = upperKey(waitForKeyWithin(moreLimit));
    if (key == 0) {
      readKey();
      continue;
    }
    if (key == 13) key = 'Y';
    if (key == 'Y' || key == 'N' || key == 'C') break;
  }
  writeChar(static_cast<uint8_t>(key));
  gotoXY(1, clearRow24 ? 24 : whereY());
  clearToEndOfLine();
  return static_cast<char>(key);
}

void askForMore(Pager& pager, bool clearRow24) {
  char answer = morePrompt(clearRow24);
  if (answer == 'N') pager.stopped = true;
  if (answer == 'C') pager.asking = false;
}

void pageLine(Pager& pager, bool clearRow24) {
  if (turnPage(pager)) askForMore(pager, clearRow24);
}
