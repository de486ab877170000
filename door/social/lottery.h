// The lottery offered at a climber's first entry of a day when he carries 20,000 magic or more:
// a ticket for 10,000, six letters picked against the Vek-Lord's six (he never draws Z), and a
// prize by the number that match, each of his letters matching one pick at most.
#pragma once

void lottery();
