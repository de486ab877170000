#pragma once

// "?" at the prompt: the commands from Menus.Txt's {MAIN} section, more of them the higher the
// climber stands. Costs no turn.
void helpMenu();
// How many of the section's lines a climber at `height` sees.
int helpLinesFor(int height);
