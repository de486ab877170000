#include "door/social/pigeon_mail.h"

#include "console/colours.h"
#include "console/console.h"
#include "console/layout.h"
#include "data/clamped.h"
#include "data/climber_table.h"
#include "data/mail_file.h"
#include "door/door_state.h"
#include "door/session/panels.h"
#include "door/social/letter_editor.h"
#include "door/spells/target_prompt.h"

namespace {

constexpr int32_t pigeonPrice = 100;  // magic
constexpr int editorBarRow = 11;      // of the upper panel, under the message box

const TargetPrompt recipientPrompt{"\r\n Who do you want to send a message to ", "\r\n Climber not found! "};

void talkingToYourself() {
  inUpperPanel([] {
    textColor(colour::lightBlue);
    gotoXY(messageColumn, messageRow);
    writeText(" \"Listen, I understand you've been having mental problems.... but do");
    gotoXY(carriedMessageColumn, secondMessageRow);
    writeText(" you really need to talk to yourself?\" laughs the Vek Lord.");
  });
}

// The editor takes the lower panel, with its bar above it; once it is done the cursor is at the
// start of its last row.
WrittenLetter editLetter() {
  inUpperPanel([] {
    gotoXY(1, editorBarRow);
    writeEditorBar();
  });
  clearPanelTop();
  gotoXY(1, 1);
  WrittenLetter letter = writeLetter();
  int lastRow = whereY();
  inUpperPanel([] {
    gotoXY(1, editorBarRow);
    clearToEndOfLine();
  });
  gotoXY(1, lastRow);
  return letter;
}

}  // namespace

void pigeonMail() {
  ClimberRecord& me = door->callersClimber();
  if (me.magic < pigeonPrice) {
    showMessage(colour::lightGreen, " \"You can't even afford a pigeon?\?\?!\" motions the Vek-Lord. ");
    giveTurnBack();
    return;
  }
  writeLine("Pigeon");
  TargetChoice choice = promptForTarget(recipientPrompt);
  if (choice.kind == TargetKind::self) talkingToYourself();
  if (choice.kind != TargetKind::target) return;
  addClamped(me.magic, -pigeonPrice);
  WrittenLetter letter = editLetter();
  if (letter.send) appendLetter(newLetter(door->climbers[choice.slot].alias, me.alias, letter.lines));
}
