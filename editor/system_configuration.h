// The System Configuration screen: VEKHOLD.CFG's sysop name, BBS name and score bulletin name.
#pragma once

// The form over lines 1, 2 and 5 of VEKHOLD.CFG; leaving it writes the five lines back with lines
// 3 and 4 empty. The new-installation form only adds a line under the title.
void systemConfiguration(bool newInstallation);

// VEKHOLD.CFG of a new installation: no sysop name yet, the host's BBS name, "VH-SCORE.TXT".
void createConfig();
