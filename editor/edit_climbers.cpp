#include "editor/edit_climbers.h"

#include "base/letter_case.h"
#include "console/colours.h"
#include "console/console.h"
#include "data/climber_table.h"
#include "editor/centre_title.h"
#include "editor/editor_pause.h"
#include "editor/editor_state.h"
#include "editor/field_editor.h"
#include "editor/form.h"
#include "editor/row_choice.h"

namespace {

bool beginsWith(const std::string& text, const std::string& entry) {
  return text.size() >= entry.size() && upperCopy(text.substr(0, entry.size())) == entry;
}

enum class Answer { yes, no, quit };

Answer askAbout(const ClimberRecord& climber) {
  gotoXY(1, whereY());
  clearToEndOfLine();
  textColor(colour::cyan);
  writeText(" Do you mean " + climber.alias + " (" + climber.realName + ")? ");
  switch (chooseFromRow({"Yes", "No", "Quit"}, "YNQ")) {
    case 'Y': return Answer::yes;
    case 'N': return Answer::no;
    default: return Answer::quit;
  }
}

std::string upperName(const std::string& typed) { return upperCopy(typed); }

void editClimber(int slot) {
  editor->lastClimberEdited = slot;
  clearScreen();
  textColor(colour::lightCyan);
  centreTitle("Edit/View Climbers Stats");
  ClimberRecord& c = editor->climbers[slot];
  runForm({textField("1. Real Name .......... :", '1', 25, c.realName, upperName),
           textField("2. Game Alias ......... :", '2', 25, c.alias),
           numberField("3. Amount of magic .... :", '3', 8, c.magic),
           numberField("4. Amount of life ..... :", '4', 8, c.life),
           numberField("5. Current height ..... :", '5', 6, c.height, peakHeight),
           numberField("6. Amount of turns .... :", '6', 3, c.turns)});
}

void reportNotFound() {
  gotoXY(1, 22);
  clearToEndOfLine();
  textColor(colour::lightRed);
  writeLine(" Invalid name / Climber not found");
  editorPause();
}

}  // namespace

int searchClimber(const std::string& entry) {
  size_t length = entry.size();
  for (int slot = 1; slot <= climberSlots; ++slot) {
    const ClimberRecord& c = editor->climbers[slot];
    bool alias = beginsWith(c.alias, entry), realName = beginsWith(c.realName, entry);
    bool offered = slot != editor->lastClimberEdited &&
                   ((alias && c.alias.size() > length) || (realName && c.realName.size() > length));
    if (offered) {
      Answer answer = askAbout(c);
      if (answer == Answer::yes) return slot;
      if (answer == Answer::quit) return 0;
    } else if ((alias && c.alias.size() == length) || (realName && c.realName.size() == length)) {
      return slot;
    }
  }
  return 0;
}

void editClimbers() {
  ensureScoresFile();
  editor->climbers = loadClimberTable();
  gotoXY(1, 20);
  textColor(colour::cyan);
  writeText(" Enter a climber's name/alias : ");
  std::string entry = upperCopy(editField("", 25, 31, 128, false, true));
  writeLine();
  writeLine();
  int slot = entry.empty() ? 0 : searchClimber(entry);
  if (slot == 0) reportNotFound();
  else editClimber(slot);
  saveClimberTable(editor->climbers);
  editor->menuCursor = 3;
}
