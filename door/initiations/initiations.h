// The four initiations the Vek-Lord sets on the way up: a duel with his dragon, trivia against
// the clock, counting the squares of a design, and a punishment to choose. They come to the
// climber, never block the way: each turn, a climber high enough may meet the lowest one not yet
// passed, at most one a day. Passing brings a large reward, failing a demotion and another day.
#pragma once

// At the start of every turn: one in five turns starts the next initiation the climber is high
// enough for, unless one was tried today or the Forming elemental is with him.
void checkInitiation();

// Each runs its initiation to the end on the caller's own climber: screens, outcome, news, and
// the status panel drawn afresh. Each counts as today's try from its first step on, so a caller
// who hangs up half-way has used the day's try too.
void dragonInitiation();
void triviaInitiation();
void squaresInitiation();
void punishmentInitiation();
