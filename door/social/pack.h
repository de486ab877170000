// The climber's pack: five compartments, numbered 1 to 5, each holding one item code (0 empty).
// What gives a climber an item puts it into the first empty compartment, and gives nothing when
// the pack is full.
#pragma once
#include <cstdint>

#include "data/climber_table.h"

constexpr int packCompartments = 5;

// The code in compartment 1..5; any other number is an empty compartment.
uint8_t packItem(const ClimberRecord& climber, int compartment);
// The first empty compartment, or 0 when the pack is full.
int firstEmptyCompartment(const ClimberRecord& climber);
bool packIsFull(const ClimberRecord& climber);
bool packHolds(const ClimberRecord& climber, uint8_t code);
// Puts the item into the first empty compartment; false (and the pack unchanged) when it is full.
bool addToPack(ClimberRecord& climber, uint8_t code);
