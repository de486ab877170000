// The boons and utility powers: what a climber does for himself or for another climber, or to
// learn something, mostly for magic. Each refuses a climber too low or too poor and gives the
// turn back; the mystic dial, set high, makes most of them fail.
#pragma once

// PY: pray for 5,000 magic; the Vek-Lord answers by chance and tires of too many prayers a day.
void prayCommand();
// ME: half the turns left spent in meditation, for magic.
void meditateCommand();
// DK: a drink from the spring for life, once a day; a second dose ends the day.
void drinkCommand();
// ST: extra turns, once a day; a second cast leaves one turn.
void stopTimeCommand();
// SH: the body shield, up until the next entry.
void shieldCommand();
// BR: 25 turns bought from the Vek-Lord for 70,000 magic.
void briberyCommand();
// GR: 20 turns for another climber.
void grantCommand();
// PR: the others' records, for turns devoted to the search.
void probeCommand();
// FS: who holds the four Staffs of Power.
void findStaffsCommand();
// EL: summons an elemental to follow the climber.
void elementalCommand();
