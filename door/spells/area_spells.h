// The spells that strike every climber within a band of heights at once, the caster excepted.
#pragma once

// AV: an avalanche over the Snowy regions, 125,000 feet and up.
void avalancheCommand();
// RS: a rock slide over the lower regions, 15,000 to 119,999 feet.
void rockSlideCommand();
