#include "console/terminal.h"

namespace {

// The terminal in use, set by each Terminal for its lifetime.
Terminal* inUse = nullptr;

}  // namespace

Terminal::Terminal() : previous(inUse) { inUse = this; }

Terminal::~Terminal() { inUse = previous; }

Terminal& terminal() { return *inUse; }

bool terminalInUse() { return inUse != nullptr; }
