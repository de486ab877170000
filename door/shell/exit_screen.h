#pragma once

// The farewell after Exit Game: the turns the caller's climber has left today. Removes the
// scratch file and the lock.
void exitScreen();
