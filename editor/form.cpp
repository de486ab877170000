#include "editor/form.h"

#include "console/colours.h"
#include "console/console.h"
#include "editor/centre_title.h"
#include "editor/editor_state.h"
#include "editor/field_editor.h"
#include "editor/field_menu.h"

namespace {

constexpr int firstRow = 4, labelColumn = 4, valueColumn = 32, helpRow = 12;

void drawHelpLine() {
  gotoXY(1, helpRow);
  textColor(colour::lightRed);
  centreTitle("ESC to exit / \x1F and \x1E to select / ENTER to edit / CTRL-U to restore");
}

void drawValues(const std::vector<FormField>& fields) {
  textColor(colour::lightCyan);
  for (size_t i = 0; i < fields.size(); ++i) {
    int row = firstRow + static_cast<int>(i);
    gotoXY(1, row);
    clearToEndOfLine();
    gotoXY(valueColumn, row);
    writeText(fields[i].value());
  }
}

void edit(const FormField& field, int row) {
  gotoXY(valueColumn - 1, row);
  int low = field.digitsOnly ? 47 : 31, high = field.digitsOnly ? 58 : 128;
  field.store(editField(field.value(), field.maxLen, low, high, false, true));
}

}  // namespace

void runForm(const std::vector<FormField>& fields) {
  std::vector<std::string> labels;
  std::string hotKeys;
  for (const FormField& field : fields) {
    labels.push_back(field.label);
    hotKeys += field.hotKey;
  }
  for (;;) {
    drawHelpLine();
    drawValues(fields);
    gotoXY(labelColumn, firstRow);
    char chosen = fieldMenu(labels, hotKeys, labelColumn);
    if (chosen == 'Q') {
      editor->menuCursor = 0;
      return;
    }
    size_t index = hotKeys.find(chosen);
    editor->menuCursor = static_cast<int>(index) + 1;
    edit(fields[index], firstRow + static_cast<int>(index));
  }
}

int64_t typedNumber(std::string_view text) {
  size_t at = text.find_first_not_of(' ');
  if (at == std::string_view::npos) return 0;
  bool negative = text[at] == '-';
  if (text[at] == '-' || text[at] == '+') ++at;
  if (at == text.size()) return 0;
  int64_t value = 0;
  for (; at < text.size(); ++at) {
    if (text[at] < '0' || text[at] > '9') return 0;
    value = std::min<int64_t>(value * 10 + (text[at] - '0'), int64_t{1} << 40);
  }
  return negative ? -value : value;
}

FormField textField(std::string label, char hotKey, int maxLen, std::string& target,
                    std::string (*adjust)(const std::string&)) {
  return {.label = std::move(label),
          .hotKey = hotKey,
          .maxLen = maxLen,
          .digitsOnly = false,
          .value = [&target] { return target; },
          .store = [&target, adjust](const std::string& text) { target = adjust ? adjust(text) : text; }};
}
