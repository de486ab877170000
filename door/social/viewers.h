// The opening menu's read-only displays: the climbing logs, the guide and the rankings (which
// also write the score bulletin the BBS can show).
#pragma once

enum class WhichLog { today, yesterday };

void showLog(WhichLog which);
void showGuide();
void showRankings();
