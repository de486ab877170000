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
};

enum class TargetKind { self, cancelled, target };

struct TargetChoice {
  TargetKind kind;
  int slot;  // the target's, for TargetKind::target
};

// A cancel gives the turn back before it returns.
TargetChoice promptForTarget(const TargetPrompt& prompt);
