#pragma once

// IT: the pack's five compartments, then use an item, drop one where the climber stands (into
// Items.Vek) or pick one up from those lying near him.
void itemsMenu();
// LO: the climbers within 5,000 feet, and at the summit on the South side what the Eye of Belar
// shows.
void lookAround();
