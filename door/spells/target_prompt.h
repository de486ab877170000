// How the commands that act on another climber ask for one: the question, the list on "?", the
// caster naming himself, a cancel, and the lookup with its not-found line.
#pragma once
#include <string>

struct TargetPrompt {
  std::string question;
  std::string notFound;          // shown in blinking red; the question is asked again
  bool quitCancels = false;      // "Q" cancels too (fight, grant, steal staff)
  void (*selfThenAgain)() = nullptr;  // a self outcome after which the question is asked again
  bool blankBeforeNotFound = false;   // the spells leave an empty line above the not-found line
  void (*beforeAsking)() = nullptr;   // what each asking of the question starts with
  bool emptyKeepsTurn = false;        // an empty entry skips, the turn spent (a staff left unused)
  bool overlordCounts = false;        // the overlord's name is an answer of its own (the thief's)
};

enum class TargetKind { self, cancelled, overlord, target };

struct TargetChoice {
  TargetKind kind;
  int slot;  // the target's, for TargetKind::target
};

// A cancel gives the turn back before it returns, unless the prompt keeps it.
TargetChoice promptForTarget(const TargetPrompt& prompt);
