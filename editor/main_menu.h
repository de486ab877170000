// The editor's main menu: the logo, and the five screens in a framed field menu.
#pragma once

// Shows the menu until Esc, opening the screen chosen each time.
void mainMenu();
