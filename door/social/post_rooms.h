// The Trading Post's rooms, each run from its menu key once its stage is open. They change the
// caller's climber and, for a bank transfer, the recipient's account in the climber table.
#pragma once

void barRoom();       // D, stage 1: the Orkin Special
void kitchenRoom();   // F, stage 2: the chicken noodle slop
void bankRoom();      // B, stage 3: deposits, withdrawals and transfers, 100,000 to an account
void exchangeRoom();  // V, stage 4: life for magic and back, haggled
void orkinTable();    // C, stage 5: Orkin's topics, from Orkin.dat
