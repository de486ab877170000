// The Riddle Master, a prankster who may turn up after every use of Create: mostly he is not
// there, sometimes he giggles in the upper panel, and rarely he asks one of his five riddles and
// rewards a right solution with a treasure for the pack.
#pragma once

void riddleMasterVisit();
