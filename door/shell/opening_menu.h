#pragma once

// The menu a caller sees after the title: play, the two climbing logs, the rankings, the guide,
// or leave. Returns when the caller chooses Exit Game.
void openingMenu();
