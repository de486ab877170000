#pragma once
// A climber's power and title live with the climber's data, which the league's standings share.
#include "data/climber_titles.h"
