// What the spells share around their own effects: the requirements that refuse a spell (and give
// the turn back), the mystic dial that makes one fail (the turn stays spent, nothing is paid),
// the Staff of Platinum's holder, esteem's bounded steps and losses bounded by what a field holds.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "console/colours.h"
#include "data/climber_table.h"
#include "door/spells/target_prompt.h"

// Where a spell's line goes: the upper panel's first message line (panels.h), or the lower
// panel after a blank line.
enum class Where { messageLine, belowBlankLine };

struct SpellLine {
  Where where;
  std::string text;
  int colour = colour::lightRed;
};

struct DialFailure {
  int threshold;  // the dial at or above which the spell may fail
  bool always;    // false: only on an even chance, Random(10) >= 5
  SpellLine line;
};

// A spell's requirements, tested in this order: the height, the magic, then the dial.
struct SpellNeeds {
  int32_t height;
  SpellLine tooLow;
  int32_t magic;
  SpellLine tooPoor;
  std::optional<DialFailure> dial;
};

void showSpellLine(const SpellLine& line);
// Gives the turn back and shows why.
void refuseSpell(const SpellLine& line);
// True when the dial fails the spell; its line is then shown. Draws only at the threshold.
bool dialFailed(const DialFailure& dial);
// The first need the caster does not meet refuses the spell, or the dial makes it fail; false
// when either ended it.
bool spellMayBegin(const SpellNeeds& needs);

// A spell cast on one other climber: its needs and the dial, its title (and whatever it says
// before the question), the target prompt, then what naming oneself or another does.
struct SpellOnAnother {
  SpellNeeds needs;
  const char* title;
  const char* question;
  const char* notFound;  // after an empty line
  void (*onSelf)(ClimberRecord& caster);
  void (*onTarget)(ClimberRecord& caster, ClimberRecord& target);
  void (*beforePrompt)() = nullptr;
};
void castOnAnother(const SpellOnAnother& spell);

// Compares with the in-memory game state's holder.
bool holdsPlatinum(const ClimberRecord& climber);

// esteem +k grows only while it is at most 100 - k, and esteem -k shrinks only while it is above
// k: a spell never takes it out of 1..100.
void raiseEsteem(ClimberRecord& climber, int k);
void lowerEsteem(ClimberRecord& climber, int k);

// A drawn loss taken from a field holds at most what is there; a field at or below zero (life
// can be, after a fight) gives nothing, so a loss never adds to it.
int32_t atMostWhatIsThere(int32_t loss, int32_t there);
