#pragma once

// FI: fight a climber within 500 feet; the one with more life throws the other down the mountain.
void fightCommand();
// OT: the list of the other climbers, for 50 magic.
void othersCommand();
