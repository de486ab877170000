#pragma once

// The turns the caller's climber has left today, for the farewell.
int turnsLeftToday();
