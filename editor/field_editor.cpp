#include "editor/field_editor.h"

#include "console/colours.h"
#include "console/console.h"
#include "console/input.h"
#include "console/keys.h"

namespace {

constexpr int ctrlU = 21;

// Positions p run from 1 (the first character) to maxLen; p may also stand one behind the end
// of a full text (End). The field's columns run from `startColumn` for maxLen + 1 columns.
struct Field {
  std::string text;
  const std::string& initial;
  int maxLen, low, high;
  bool highlight;
  int startColumn = 1, row = 1;
  int p = 1;
  bool firstKey = true;
  bool overwrite = false;
};

int length(const Field& f) { return static_cast<int>(f.text.size()); }

void fieldColours(const Field& f) {
  if (!f.highlight) return;
  textColor(colour::white);
  textBackground(colour::blue);
}

void placeCursor(const Field& f) { gotoXY(f.startColumn + f.p - 1, f.row); }

// The whole text again with the rest of the field blank: what a key changed is then on the screen
// whatever it was (the renderer sends only the cells that differ).
void redraw(const Field& f) {
  fieldColours(f);
  gotoXY(f.startColumn, f.row);
  writeText(f.text);
  int blanks = f.maxLen + 1 - length(f);
  if (blanks > 0) writeText(std::string(static_cast<size_t>(blanks), ' '));
  placeCursor(f);
}

void openField(Field& f) {
  f.row = whereY();
  if (f.highlight && f.initial.empty()) {
    f.startColumn = whereX() + 1;
    fieldColours(f);
    writeText(std::string(static_cast<size_t>(f.maxLen) + 2, ' '));
  } else {
    if (f.highlight) {
      fieldColours(f);
      writeChar(' ');
    }
    f.startColumn = whereX();
    redraw(f);
  }
  placeCursor(f);
}

void backspace(Field& f) {
  if (f.p <= 1) return;
  if (f.p - 1 <= length(f)) f.text.erase(static_cast<size_t>(f.p - 2), 1);
  --f.p;
  redraw(f);
}

void deleteAtCursor(Field& f) {
  if (f.p > length(f)) return;
  f.text.erase(static_cast<size_t>(f.p - 1), 1);
  redraw(f);
}

void extendedKey(Field& f, int scanCode) {
  switch (scanCode) {
    case scan::right: if (f.p < f.maxLen) ++f.p; break;
    case scan::left: if (f.p > 1) --f.p; break;
    case scan::home: f.p = 1; break;
    case scan::end: f.p = length(f) + 1; break;
    case scan::insert: f.overwrite = !f.overwrite; break;
    case scan::del: deleteAtCursor(f); break;
    default: break;
  }
  placeCursor(f);
}

bool accepted(const Field& f, int key) {
  if (key <= f.low || key >= f.high || key == 13 || key == 27 || f.p > f.maxLen) return false;
  return f.overwrite || length(f) < f.maxLen || f.firstKey;
}

void type(Field& f, char k) {
  if (f.firstKey && !f.overwrite) {
    f.text.clear();
    f.p = 1;
  }
  if (f.p > length(f) + 1) f.text.append(static_cast<size_t>(f.p - 1 - length(f)), ' ');
  if (f.overwrite && f.p <= length(f)) f.text[static_cast<size_t>(f.p - 1)] = k;
  else f.text.insert(static_cast<size_t>(f.p - 1), 1, k);
  ++f.p;
  redraw(f);
}

// Whether the key ends editing.
bool handleKey(Field& f, int key) {
  if (key == 13 || key == 27) return true;
  if (key == 0) extendedKey(f, readKey());
  else if (key == 8) backspace(f);
  else if (key == ctrlU) {
    f.text = f.initial;
    f.p = 1;
    redraw(f);
  } else if (accepted(f, key)) {
    type(f, static_cast<char>(key));
  }
  return false;
}

}  // namespace

std::string editField(const std::string& initial, int maxLen, int low, int high, bool autoEnter, bool highlight) {
  Field f{.text = initial, .initial = initial, .maxLen = maxLen, .low = low, .high = high, .highlight = highlight};
  openField(f);
  for (;;) {
    bool ends = handleKey(f, idleForKey());
    f.firstKey = false;
    if (ends || (autoEnter && length(f) >= maxLen)) break;
  }
  textColor(colour::lightCyan);
  textBackground(colour::black);
  return f.text;
}
