#include "editor/centre_title.h"

#include "console/layout.h"

// The game centres its lines the same way; the editor's titles are those lines under its own name.
void centreTitle(std::string_view text) { centreLine(text); }
