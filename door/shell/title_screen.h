#pragma once

// VekHold.Ans, the door's ANSI title art, shown as it stands; a key stops it early.
void titleScreen();
