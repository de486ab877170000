#pragma once

// The upper panel's frames, labels and empty brackets; leaves the lower panel active.
void drawStatusPanel();
// The current climber's numbers in the status box.
void updateStatusPanel();
