#include "door/shell/turns_left.h"

int turnsLeftToday() { return 0; }
