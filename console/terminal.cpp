#include "console/terminal.h"

namespace {

// The terminal in use, set by each Terminal for its lifetime.
Terminal* current = nullptr;

}  // namespace

Terminal::Terminal() : inUse(current, this) {}

Terminal& terminal() { return *current; }

bool terminalInUse() { return current != nullptr; }
