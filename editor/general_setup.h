// The General Setup screen: the game-wide numbers of Game.Vek the sysop sets (the Mystic Dial,
// the days of absence before a climber is removed, and what a new climber starts with).
#pragma once

// Creates Game.Vek when it is missing, with a starting life of 700 where the game would give
// 1800; leaving the form rewrites it with every other field as it was read.
void generalSetup();
