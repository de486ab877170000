// The requirements and the mystic dial of every spell cast on others, and esteem's bounds.
#include "door/spells/spell_rules.h"

#include <gtest/gtest.h>

#include "door/spells/area_spells.h"
#include "door/spells/attack_spells.h"
#include "testing/session_harness.h"
#include "testing/spell_cast.h"

namespace {

struct Spell {
  const char* name;
  void (*command)();
  int32_t height, magic;  // what it needs
  const char* title;
};

const Spell spells[] = {
    {"TO", tornadoCommand, 15000, 2500, "Tornado"},          {"DR", drainMagicCommand, 60000, 2500, "Drain Magic"},
    {"DM", demoteCommand, 230000, 100000, "Demote"},         {"IB", iceBlockCommand, 241000, 25000, "Ice Block"},
    {"VI", virusCommand, 120000, 10000, "Virus"},            {"BA", banishCommand, 200000, 50000, "Banish"},
    {"DE", destroyCommand, 241000, 1000000, "Destroy"},      {"AV", avalancheCommand, 200000, 25000, "Avalanche"},
    {"RS", rockSlideCommand, 90000, 7500, "Rock Slide"},
};

const Spell& spell(const std::string& name) {
  for (const Spell& s : spells)
    if (name == s.name) return s;
  throw std::logic_error("no spell " + name);
}

// The line on the upper panel's message line, or in the lower panel with an empty row above it
// (a line longer than the screen is wide goes on on the next row).
void expectLine(const SpellLine& line, const std::string& context) {
  if (line.where == Where::messageLine) {
    EXPECT_EQ(screenText(5, 8, static_cast<int>(line.text.size())), line.text) << context << "\n" << screenDump();
    EXPECT_EQ(foregroundAt(6, 8), line.colour) << context;
    return;
  }
  std::string head = line.text.substr(0, 80);
  int row = rowShowing(head);
  EXPECT_GE(row, 13) << context << "\n" << screenDump();
  if (row < 13) return;
  EXPECT_EQ(screenRowTrimmed(row - 1), "") << context;
  EXPECT_EQ(screenRow(row).substr(0, head.size()), head) << context;
  if (line.text.size() > 80) {
    EXPECT_EQ(screenText(1, row + 1, static_cast<int>(line.text.size() - 80)), line.text.substr(80)) << context;
  }
  EXPECT_EQ(foregroundAt(2, row), line.colour) << context;
}

class SpellNeedsTest : public ::testing::Test, public SpellCastGame {};

TEST_F(SpellNeedsTest, TheFirstUnmetNeedRefusesAndGivesTheTurnBack) {
  const Where up = Where::messageLine, low = Where::belowBlankLine;
  const struct {
    const char* spell;
    bool tooLow;  // else just high enough, one magic point short
    SpellLine line;
  } cases[] = {
      {"TO", true, {up, " The Vek-Lord speaks : \"Try again when you are higher up!\""}},
      {"TO", false, {up, "\"With what magic points?\" quizes The Vek-Lord."}},
      {"DR", true, {up, " \"Maybe when you are higher up...\" speaks the Vek-Lord."}},
      {"DR", false, {up, " The Vek-Lord : \"Do you expect me to give you the points?\""}},
      {"DM", true, {up, " The Vek Lord : \"You have yet to learn this spell!"}},
      {"DM", false, {up, " \"And with what magic do you plan to do this with?\" asks the Vek-Lord."}},
      {"IB", true, {up, " The Vek-Lord thunders : \"Climb higher first!\""}},
      {"IB", false, {up, " \"Last I knew 24,999 did no equal 25,000!\""}},
      {"VI", true, {low, " The Vek-Lord thunders : \"Climb higher first!\""}},
      {"VI", false, {low, " The Vek-Lord speaks: \" You are lacking something... and not just magic points..."}},
      {"BA", true, {low, " \"Just a little higher Mortal...\" speaks the Vek-Lord. "}},
      {"BA", false, {low, " Your Humble Lord : \"You need a few more Magic points.\" "}},
      {"DE", true, {up, " A voice from above: \"This is not the peak of the mountain!\""}},
      {"DE", false, {up, " \"999,999 magic is not enough!\""}},
      {"AV", true, {up, " \"Yes, Yes... and I assume you think you are high enough?\""}},
      {"AV", false, {up, " \"What?? Do you want a loan on magic as well?\" asks The Vek-Lord."}},
      {"RS", true, {up, " \"You again???\" Smirks The Vek-Lord."}},
      {"RS", false, {up, " \"What?? Do you want a loan on magic as well?\" asks The Vek-Lord."}},
  };
  for (const auto& c : cases) {
    const Spell& s = spell(c.spell);
    std::string name = std::string(c.spell) + (c.tooLow ? " too low" : " short of magic");
    Climber me{.alias = "Caster",
               .height = c.tooLow ? s.height - 1 : s.height,
               .magic = c.tooLow ? s.magic : s.magic - 1};
    cast({.command = s.command,
          .caster = me,
          .others = {{.alias = "Other", .height = 100000}},
          .check = [&] { expectLine(c.line, name); }});
    EXPECT_EQ(caster().turns, 11) << name;
    EXPECT_EQ(caster().magic, me.magic) << name;
    EXPECT_FALSE(screenShows(s.title)) << name << ": no title, no prompt";
  }
}

TEST_F(SpellNeedsTest, TheDialMakesASpellFailWithTheTurnSpentAndNothingPaid) {
  const Where up = Where::messageLine, low = Where::belowBlankLine;
  const int white = colour::white;
  const struct {
    const char* spell;
    int8_t threshold;
    bool always;
    SpellLine line;
  } cases[] = {
      {"DR", 86, false, {up, " The Mountain becomes quieter, but nothing happens.", white}},
      {"DM", 74, false, {up, " Nothing Happens."}},
      {"IB", 70, false, {up, " Nothing Happens.  Something blocks the magical powers.", white}},
      {"VI", 83, true, {low, " Nothing Occurs "}},
      {"BA", 78, true, {low, " The Spell has no effect "}},
      {"DE", 70, false, {up, " Your magical powers are blocked.", white}},
      {"AV", 78, false, {up, " Nothing results from you incantations."}},
      {"RS", 70, false, {up, " \"And I used to think Bertram was annoying\" Says the astonished Vek-Lord."}},
  };
  for (const auto& c : cases) {
    const Spell& s = spell(c.spell);
    Climber me{.alias = "Caster", .height = s.height, .magic = s.magic};
    // At the threshold it fails (on an even chance, when it is one).
    std::vector<int> failing = c.always ? std::vector<int>{} : std::vector<int>{5};
    cast({.command = s.command, .caster = me, .keys = {}, .draws = failing, .dial = c.threshold,
          .check = [&] { expectLine(c.line, c.spell); }});
    EXPECT_EQ(caster().turns, 10) << c.spell;
    EXPECT_EQ(caster().magic, s.magic) << c.spell;
    // It goes on below the threshold, where nothing is drawn, and at it on a draw below 5.
    std::vector<std::pair<int8_t, std::vector<int>>> goesOn = {{static_cast<int8_t>(c.threshold - 1), {}}};
    if (!c.always) goesOn.push_back({c.threshold, {4}});
    for (const auto& [dial, draws] : goesOn) {
      std::string name = std::string(c.spell) + " at dial " + std::to_string(dial);
      bool area = s.command == avalancheCommand || s.command == rockSlideCommand;
      cast({.command = s.command, .caster = me, .keys = area ? Script() : Script().enter(), .draws = draws, .dial = dial,
            .check = [&] { EXPECT_TRUE(screenShows(s.title)) << name << "\n" << screenDump(); }});
      EXPECT_FALSE(screenShows(c.line.text)) << name;
    }
  }
}

TEST_F(SpellNeedsTest, TheTornadoKnowsNoDial) {
  cast({.command = tornadoCommand, .caster = {.alias = "Caster", .height = 15000, .magic = 2500}, .keys = Script().enter(),
        .dial = 100});
  EXPECT_TRUE(screenShows(" Enter the climber to send a tornado to "));
  EXPECT_EQ(caster().turns, 11) << "cancelled at the prompt";
}

TEST(Esteem, StepsThatWouldLeaveOneToAHundredAreNotTaken) {
  const struct {
    uint8_t from;
    int k;
    bool raise;
    uint8_t to;
  } cases[] = {
      {99, 1, true, 100}, {100, 1, true, 100}, {98, 2, true, 100}, {99, 2, true, 99},
      {2, 1, false, 1},   {1, 1, false, 1},    {6, 5, false, 1},   {5, 5, false, 5}, {0, 2, false, 0},
  };
  for (const auto& c : cases) {
    ClimberRecord r;
    r.esteem = c.from;
    if (c.raise) raiseEsteem(r, c.k);
    else lowerEsteem(r, c.k);
    EXPECT_EQ(r.esteem, c.to) << int{c.from} << (c.raise ? " +" : " -") << c.k;
  }
}

TEST(LossCap, ALossIsAtMostWhatIsThereAndNeverAGain) {
  EXPECT_EQ(atMostWhatIsThere(3000, 10000), 3000);
  EXPECT_EQ(atMostWhatIsThere(3000, 1000), 1000);
  EXPECT_EQ(atMostWhatIsThere(3000, 0), 0);
  EXPECT_EQ(atMostWhatIsThere(3000, -50), 0) << "a fight can leave life below zero";
}

}  // namespace
