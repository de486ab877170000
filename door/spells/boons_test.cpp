#include "door/spells/boons.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "console/colours.h"
#include "console/console.h"
#include "console/text.h"
#include "data/elementals.h"
#include "door/door_state.h"
#include "door/spells/staffs.h"
#include "testing/held_file.h"
#include "testing/spell_cast.h"

namespace {

class Boons : public ::testing::Test, public SpellCastGame {};

struct Standing {
  int32_t height, life, magic;
  int8_t dial = 7;
  char shielded = 'N';
};

// The one climber whom the command needs, at 100,000 feet with 10,000 life and magic unless the
// test says otherwise; 10 turns left after the command's own.
Climber casterWith(int32_t height = 100000, int32_t magic = 10000, int32_t life = 10000) {
  return {.alias = "Caster", .realName = "Caster User", .height = height, .magic = magic, .life = life};
}

// The target where there is one: his user's name is not his alias.
const Climber theOther = {
    .alias = "Other", .realName = "Other User", .height = 100000, .magic = 5000, .life = 5000, .gender = 'F'};

TEST_F(Boons, RequirementsRefuseInTheirOrderAndTheDialFailsWithTheTurnSpent) {
  constexpr int upper = 8, lower = 0;
  const struct {
    const char* name;
    void (*command)();
    Standing setup;
    std::vector<int> draws;
    int where;  // the message line's row, or the lower panel after a blank line
    const char* line;
    bool turnBack;
  } cases[] = {
      {"PY low", prayCommand, {119999, 9000, 900000, 99}, {}, upper, " \"You don't know how to cast that spell yet!\"",
       true},
      {"PY poor", prayCommand, {120000, 9000, 4999, 99}, {}, upper,
       " \"What a pathetic excuse for Magic points.\" laughs The Vek-Lord. ", true},
      {"PY dial", prayCommand, {120000, 9000, 5000, 83}, {5}, upper,
       " Nothing seems to occur.  Someone whispers: \".. mystic dial ..\"", false},
      {"ME low", meditateCommand, {59999, 90000, 0, 99}, {}, upper,
       " Thy Lord speals: \"You are not advanced enough for this!\"", true},
      {"ME weak", meditateCommand, {60000, 1999, 0, 99}, {}, upper, " \"You lack the needed life points!\"", true},
      {"ME dial", meditateCommand, {60000, 2000, 0, 86}, {9}, upper, " What should normally occur does not ...", false},
      {"DK low", drinkCommand, {4999, 9000, 0, 99}, {}, upper,
       " \"There is no water present this low down.\" mumbles The Vek-Lord.", true},
      {"DK weak", drinkCommand, {5000, 99, 0, 99}, {}, upper,
       " \"Am I supposed to supply the 100 life?\" questions The Vek-Lord.", true},
      {"ST low", stopTimeCommand, {8999, 0, 90000, 99}, {}, lower, " \"You are not high enough!\" Notes the Vek-Lord. ",
       true},
      {"ST poor", stopTimeCommand, {9000, 0, 399, 99}, {}, lower,
       " A voice booms from above : \"I see you lack Magic Points... \" ", true},
      {"ST dial", stopTimeCommand, {9000, 0, 400, 90}, {}, lower,
       " \"My the mystic dial is getting high isn't it?\" asks the Vek-Lord...", false},
      {"SH low", shieldCommand, {14999, 0, 90000}, {}, upper,
       "\"Climb higher before attempting this spell again!\" Says the Vek-Lord.", true},
      {"SH poor", shieldCommand, {15000, 0, 1999, 7, 'Y'}, {}, upper,
       "\"Your missing a few magic points, as well as a few..... \" Grins", true},
      {"SH shielded", shieldCommand, {15000, 0, 2000, 7, 'Y'}, {}, upper,
       "The Vek-Lord speaks : \"Your body is already protected!\"", true},
      {"BR low", briberyCommand, {174999, 0, 900000}, {}, lower,
       " \"I can't *hear* you, perhaps you should climb some more.\" Smirks the Vek-Lord.", true},
      {"BR poor, whatever the dial", briberyCommand, {175000, 0, 69999, 99}, {}, lower,
       " \"I am not that cheap!\" Says the astonished Vek-Lord.", true},
      {"BR dial", briberyCommand, {175000, 0, 70000, 78}, {}, lower, " The desired affect does not happen ", false},
      {"GR low", grantCommand, {229999, 0, 90000}, {}, lower,
       " \"You must climb further to be able to cast this spell.\" Speaks the Vek-Lord.", true},
      {"GR poor", grantCommand, {230000, 0, 9999, 99}, {}, lower,
       " \" You lack the Magic points to accomplish this...\" points out the Vek-Lord.", true},
      {"GR dial", grantCommand, {230000, 0, 10000, 74}, {}, lower, " It doesn't seem to have any effect.", false},
      {"PR low", probeCommand, {89999, 0, 90000}, {}, lower,
       " \"You have not learnt how to 'Probe' yet..\" speaks the Vek-Lord. ", true},
      {"PR poor", probeCommand, {90000, 0, 4999}, {}, lower,
       " \"It is not wise to Probe without Magic...\" Grins the Vek-Lord.", true},
      {"FS low", findStaffsCommand, {144999, 0, 90000, 99}, {}, upper,
       " The Vek-Lord : \"Pixies do not help low level players!\"", true},
      {"FS poor", findStaffsCommand, {145000, 0, 4999, 99}, {}, upper,
       " \"Pixes do not work for free you know!\" yells The Vek-Lord.", true},
      {"FS dial", findStaffsCommand, {145000, 0, 5000, 100}, {5}, upper, " The usual affect ceases to happen.", false},
      {"EL low", elementalCommand, {8999, 0, 90000, 99}, {}, upper,
       " \"Do not waste my time mortal! See me later.\" screams the Vek-Lord", true},
      {"EL poor", elementalCommand, {9000, 0, 1999, 99}, {}, upper,
       " \"Elementals do not travel for free my friend.\" laughs the Vek-Lord.\"", true},
      {"EL dial", elementalCommand, {9000, 0, 2000, 91}, {}, upper,
       " \"My, my, look at that Mystic Dial\" Notes the Vek Lord as he ignores you.", false},
      {"US low", useStaffsCommand, {4999, 0, 90000}, {}, upper,
       " \"You are not high enough to use a Staff!?\" belows the Vek-Lord.", true},
      {"US poor", useStaffsCommand, {5000, 0, 499}, {}, upper, " \"Still missing some scre-, I mean magic points?\"",
       true},
      {"SS low", stealStaffCommand, {144999, 0, 90000, 99}, {}, lower,
       " \"Your not high enough!?\" notes the Vek-Lord.", true},
      {"SS poor", stealStaffCommand, {145000, 0, 9999, 99}, {}, lower,
       " \"Invisible stalkers don't come for free you know!\" mentions the Vek-Lord.", true},
      {"SS dial", stealStaffCommand, {145000, 0, 10000, 83}, {}, lower, " What was supposed to occur doesn't.", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Climber me = casterWith(c.setup.height, c.setup.magic, c.setup.life);
    me.shielded = c.setup.shielded;
    cast({.command = c.command, .caster = me, .draws = c.draws, .dial = c.setup.dial, .check = [&] {
            if (c.where == upper) {
              EXPECT_EQ(onMessageLine(c.line), c.line) << screenDump();
            } else {
              EXPECT_EQ(screenText(1, 14, static_cast<int>(strlen(c.line))), c.line) << screenDump();
              EXPECT_EQ(screenRowTrimmed(13), "");
            }
          }});
    EXPECT_EQ(caster().turns, 10 + (c.turnBack ? 1 : 0));
    EXPECT_EQ(caster().magic, c.setup.magic) << "nothing is paid";
    EXPECT_EQ(caster().life, c.setup.life);
    EXPECT_EQ(caster().height, c.setup.height);
  }
}

// ---- pray ----

struct Prayer {
  int roll;
  int32_t height = 150000;
  int8_t dial = 7;
};

TEST_F(Boons, APrayerIsAnsweredByItsRoll) {
  const struct {
    Prayer prayer;
    int colour;
    const char* line;
    int32_t magic, life, height;  // after the prayer's 5,000 from 20,000 magic and 10,000 life
    int16_t turns;
    int dial;
  } cases[] = {
      {{4999}, colour::yellow, " With a flash of Lightening the Vek-Lord grants you 350,000 magic! ", 365000, 10000,
       150000, 10, 7},
      {{4971}, colour::yellow, " With a flash of Lightening the Vek-Lord grants you 350,000 magic! ", 365000, 10000,
       150000, 10, 7},
      {{4970}, colour::red, " There is no response from the heavens above.", 15000, 10000, 150000, 10, 7},
      {{4300}, colour::red, " There is no response from the heavens above.", 15000, 10000, 150000, 10, 7},
      {{4299}, colour::lightBlue, " The Vek Lord grants you 10,000 magic points.... ", 25000, 10000, 150000, 10, 7},
      {{3301}, colour::lightBlue, " The Vek Lord grants you 10,000 magic points.... ", 25000, 10000, 150000, 10, 7},
      {{3149}, colour::green, " A pouch of 15,000 magic points appears before you. ", 30000, 10000, 150000, 10, 7},
      {{3150}, colour::red, " There is no response from the heavens above.", 15000, 10000, 150000, 10, 7},
      {{2601}, colour::lightGreen, " The Vek-Lord grants you 5 turns. ", 15000, 10000, 150000, 15, 7},
      {{2399}, colour::lightCyan, " The Vek-Lord grants you 25 turns! ", 15000, 10000, 150000, 35, 7},
      {{1801}, colour::lightMagenta, " The Vek-Lord grants you 25,000 life points... ", 15000, 35000, 150000, 10, 7},
      {{1599}, colour::magenta, " Snapping his fingers he grants you 50,000 Life points!", 15000, 60000, 150000, 10, 7},
      {{926}, colour::magenta, " The Vek-Lord appears to be in a bad mood.  He removes 5,000 magic!", 10000, 10000,
       150000, 10, 7},
      {{925}, colour::red, " There is no response from the heavens above.", 15000, 10000, 150000, 10, 7},
      {{899, 235999}, colour::yellow, " In a flash The Vek-Lord lifts you up 5,000 feet.", 15000, 10000, 240999, 10, 7},
      {{801, 236000}, colour::yellow, " \"Aren't you an extremely annoying one?\" Quizzes The Vek-Lord.", 15000, 10000,
       236000, 10, 7},
      {{599, 149999}, colour::brown, " The Vek-Lord pulls you 15,000 feet up the mountain.", 15000, 10000, 164999, 10,
       7},
      {{401, 150000}, colour::brown, " \"Ugly! UGLY! Ick, IIIiiiick!\" Laughs The Vek-Lord.", 15000, 10000, 150000, 10,
       7},
      {{176}, colour::lightMagenta, " The Vek-Lord is not pleased.  He demotes you 10,000 feet!", 15000, 10000, 140000,
       10, 7},
      {{124, 150000, 50}, colour::lightMagenta, " The Vek-Lord plays with the settings on the mystic dial!", 15000,
       10000, 150000, 10, 47},
      {{76, 150000, 49}, colour::lightMagenta, " The Vek-Lord plays with the settings on the mystic dial!", 15000,
       10000, 150000, 10, 52},
      {{100, 150000, 5}, colour::lightMagenta, " The Vek-Lord plays with the settings on the mystic dial!", 15000,
       10000, 150000, 10, 5},
      {{100, 150000, 95}, colour::lightMagenta, " The Vek-Lord plays with the settings on the mystic dial!", 15000,
       10000, 150000, 10, 95},
      {{75}, colour::red, " There is no response from the heavens above.", 15000, 10000, 150000, 10, 7},
      {{0}, colour::red, " There is no response from the heavens above.", 15000, 10000, 150000, 10, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.prayer.roll);
    cast({.command = prayCommand,
          .caster = casterWith(c.prayer.height, 20000),
          // The dial at 83 or more first draws whether it fails the prayer: 0, it does not.
          .draws = c.prayer.dial >= 83 ? std::vector<int>{0, c.prayer.roll} : std::vector<int>{c.prayer.roll},
          .dial = c.prayer.dial,
          .check = [&] {
            EXPECT_EQ(onMessageLine(c.line), c.line) << screenDump();
            EXPECT_EQ(foregroundAt(6, 8), c.colour);
          }});
    EXPECT_EQ(caster().magic, c.magic);
    EXPECT_EQ(caster().life, c.life);
    EXPECT_EQ(caster().height, c.height);
    EXPECT_EQ(caster().turns, c.turns);
    EXPECT_EQ(gameState.dialPercent, c.dial);
    EXPECT_EQ(caster().prayersToday, 1);
    EXPECT_EQ(inTheNews(R"(   \grCaster\lg was granted \ye350,000\lg Magic points by the Vek-Lord.)"),
              c.magic == 365000)
        << todaysNews();
  }
}

TEST_F(Boons, ThePrayerIsSaidInTheLowerPanel) {
  cast({.command = prayCommand, .caster = casterWith(120000), .draws = {0}, .check = [] {
          EXPECT_EQ(screenText(26, 12, 4), "Pray");
          EXPECT_EQ(foregroundAt(26, 12), colour::lightGreen);
          EXPECT_EQ(screenRowTrimmed(13),
                    " Dropping your pack from your shoulder you find a clear place to kneel.  You");
          EXPECT_EQ(screenRowTrimmed(14),
                    "open you pack and withdraw a packet of silver powder, you draw circle in the");
          EXPECT_EQ(screenRowTrimmed(15),
                    "dirt and kneel in the middle of it.  You begin to chant towards the heavens.");
          EXPECT_EQ(foregroundAt(2, 13), colour::cyan);
          EXPECT_EQ(whereY(), 5) << "the lower panel's row after the prayer";
        }});
}

TEST_F(Boons, TooManyPrayersADayBringOnlyTheVekLordsAnger) {
  const struct {
    uint8_t before, after;
    int32_t magic;  // before the prayer; every case rolls the 350,000
    const char* line;
    int32_t magicAfter;
  } cases[] = {
      {8, 9, 20000, " \"You again!? I have much better things to do then deal with you.\"", 15000},
      {9, 10, 20000, " With a flash of Lightening the Vek-Lord grants you 350,000 magic! ", 365000},
      {15, 16, 20000, " \"I am beginning to tire of you mortal!\" mumbles the Vek-Lord.", 15000},
      {23, 24, 20000, " With a flash of Lightening the Vek-Lord grants you 350,000 magic! ", 365000},
      {24, 25, 20000, " \"For this continued intrusion, I remove 10,000 magic.\" ", 5000},
      {30, 31, 12000, " \"For this continued intrusion, I remove 10,000 magic.\" ", 0},
      {255, 255, 20000, " \"For this continued intrusion, I remove 10,000 magic.\" ", 5000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    cast({.command = prayCommand,
          .caster = casterWith(120000, c.magic),
          .draws = {4971},
          .before = [&] { door->climbers[1].prayersToday = c.before; },
          .check = [&] { EXPECT_EQ(onMessageLine(c.line), c.line) << screenDump(); }});
    EXPECT_EQ(caster().prayersToday, c.after);
    EXPECT_EQ(caster().magic, c.magicAfter);
  }
}

// ---- meditate and drink ----

TEST_F(Boons, MeditationSpendsHalfTheTurnsForMagicByTheHeight) {
  const struct {
    int16_t turns;
    int32_t height;
    int draw;
    int16_t spent;
    int32_t reward;
  } cases[] = {
      {1, 60000, 150, 0, 150},
      {40, 100000, 0, 20, 32480},
      {40, 100000, 199, 20, 32679},
      {40, 77999, 0, 20, 31040},
      {40, 78000, 0, 20, 32480},
      {40, 105000, 0, 20, 34220},
      {40, 135000, 0, 20, 36420},
      {40, 189999, 0, 20, 36420},
      {40, 190000, 0, 20, 34420},
      {298, 100000, 0, 149, 241976},                // 149 turns kept: the whole reward
      {299, 100000, 0, 149, 241976 / 3},            // 150 kept: a third
      {400, 190000, 199, 200, (344200 + 199) / 3},  // 200 kept: still a third
      {598, 100000, 0, 299, 485576 / 3},
      {599, 100000, 3, 299, (485576 + 3) / 4},  // 300 kept: a quarter
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.turns << " turns at " << c.height);
    Climber me = casterWith(c.height, 0, 2000);
    me.turns = c.turns;
    cast({.command = meditateCommand, .caster = me, .draws = {c.draw}});
    EXPECT_EQ(caster().turns, c.turns - c.spent);
    EXPECT_EQ(caster().magic, c.reward);
    EXPECT_EQ(caster().life, 0);
  }
}

TEST_F(Boons, MeditationTellsWhatItGave) {
  Climber me = casterWith();
  me.turns = 40;
  cast({.command = meditateCommand, .caster = me, .draws = {0}, .check = [] {
          EXPECT_EQ(screenRowTrimmed(14), " You find a comfortable nook in a ledge, safe from the elements.  You focus")
              << screenDump();
          EXPECT_EQ(screenRowTrimmed(15), "your mind and slowly lower your heart beat to a minimum.");
          EXPECT_EQ(screenRowTrimmed(17), " You awaken after 20 turns, you are rewarded for your meditation with an");
          EXPECT_EQ(screenRowTrimmed(18), "extra 32,480 magic.");
          EXPECT_EQ(foregroundAt(19, 17), colour::lightCyan);
          EXPECT_EQ(foregroundAt(7, 18), colour::lightRed);
        }});
}

TEST_F(Boons, TheFirstGoodDrinkOfTheDayGivesLifeByTheHeight) {
  const struct {
    int32_t height;
    int gainDraw, found;
    int32_t gain;  // 0: no water found
  } cases[] = {
      {10000, 19999, 100, 23499}, {10001, 17999, 254, 20999}, {40000, 0, 100, 3000},
      {40001, 14999, 100, 16999}, {85001, 12999, 100, 14999}, {130001, 9999, 100, 11999},
      {185000, 9999, 100, 11999}, {185001, 5999, 100, 7999},  {240000, 0, 99, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.height);
    cast({.command = drinkCommand,
          .caster = casterWith(c.height, 10000, 1000),
          .draws = {c.gainDraw, c.found},
          .check = [&] {
            if (c.gain) {
              EXPECT_TRUE(screenShows(" You Search around for water ... and find some nearby!")) << screenDump();
              EXPECT_TRUE(
                  screenShows(" The minerals in the water help you gain " + formatThousands(c.gain) + " life points!"));
            } else {
              EXPECT_TRUE(screenShows(" You Search around for water ... but are unable to find any.")) << screenDump();
            }
          }});
    EXPECT_EQ(caster().life, 900 + c.gain);
    EXPECT_EQ(caster().drankWater, c.gain ? 'Y' : 'N');
    EXPECT_EQ(caster().turns, 10);
  }
}

TEST_F(Boons, ASecondDoseEndsTheDay) {
  const struct {
    int16_t turns, after;
    int newsDraw;
    const char* ending;
    const char* news;
  } cases[] = {
      {1, 0, 5, " ... when you finally wake up, you find you have no turns left...",
       R"(   \lc"Ask \lrCaster\lc if too much water is good for you!")"},
      {0, 0, 0, " ... when you finally wake up, you find you have no turns left...",
       R"(   \lc"Ask \lrCaster\lc if too much water is good for you!")"},
      {5, 1, 6, " ... when you finally wake up you find you only have one turn left!",
       R"(   \lgCaster\lc passed out from an \yeoverdose\lc of minerals.)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.turns);
    Climber me = casterWith(100000, 10000, 150);
    me.turns = c.turns;
    cast({.command = drinkCommand,
          .caster = me,
          .draws = {c.newsDraw},
          .before = [] { door->climbers[1].drankWater = 'Y'; },
          .check = [&] {
            EXPECT_TRUE(screenShows(" You search around for water ... and find some nearby.")) << screenDump();
            EXPECT_TRUE(screenShows(" Unfourtunately it would appear that the water has an extremely high mineral"));
            EXPECT_TRUE(screenShows("content.  Your body is unable to handle this second dose of spring water and"));
            EXPECT_TRUE(screenShows("you find yourself slipping into darkness ..."));
            EXPECT_TRUE(screenShows(c.ending));
          }});
    EXPECT_EQ(caster().turns, c.after);
    EXPECT_EQ(caster().life, -50) << "200 in all, below zero if need be";
    EXPECT_TRUE(inTheNews(c.news)) << todaysNews();
  }
}

// ---- stop time, shield, bribery ----

TEST_F(Boons, StopTimeGivesExtraTurnsByTheHeight) {
  // The largest draw each height allows: a draw outside it would fail the test.
  const struct {
    int32_t height;
    int draw;
  } cases[] = {{9000, 14},  {15000, 14},  {15001, 26},  {75000, 26},
               {75001, 21}, {130000, 21}, {130001, 19}, {241000, 19}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.height);
    cast({.command = stopTimeCommand, .caster = casterWith(c.height), .draws = {c.draw}, .check = [&] {
            EXPECT_EQ(screenRowTrimmed(14),
                      " Everything seems to get slower and slower and time seems to come to a stop,")
                << screenDump();
            EXPECT_EQ(screenRowTrimmed(15), " When the world begins moving again again you find that you have " +
                                                std::to_string(c.draw + 10) + " extra");
            EXPECT_EQ(screenRowTrimmed(16), " turns.");
            EXPECT_EQ(foregroundAt(67, 15), colour::yellow);
            EXPECT_TRUE(blinkAt(67, 15));
          }});
    EXPECT_EQ(caster().turns, 10 + c.draw + 10);
    EXPECT_EQ(caster().magic, 9600);
    EXPECT_EQ(caster().stoppedTime, 'Y');
  }
  EXPECT_EQ(queuedFor(1), "");
}

TEST_F(Boons, StopTimeTwiceInADayLeavesOneTurnAndRemindsTheNode) {
  auto twice = [] {
    stopTimeCommand();
    stopTimeCommand();
  };
  Climber herSelf = casterWith();
  herSelf.turns = 30;
  herSelf.gender = 'F';
  cast({.command = twice, .caster = herSelf, .draws = {0, 0}, .check = [] {
          EXPECT_TRUE(screenShows("   \"You are too greedy for your own good, player!  That spell can only be cast "))
              << screenDump();
          EXPECT_TRUE(screenShows(" once a day, you will be punished!\" chants the Vek-Lords voice... "));
          EXPECT_TRUE(screenShows("     < You tried that once today already>"));
          EXPECT_TRUE(screenShows("   You notice you only have one turn left..... "));
        }});
  EXPECT_EQ(caster().turns, 1);
  EXPECT_EQ(caster().magic, 9600) << "the second cast pays nothing";
  EXPECT_TRUE(inTheNews(R"(   \lbCaster\wh mysteriously lost her turns for the day..)")) << todaysNews();
  EXPECT_EQ(queuedFor(1), "The Vek-Lord\tRemember not to cast Stop Time more than once a day.\tCaster User\r\n")
      << "for the caster's user alone";
}

TEST_F(Boons, TheShieldGoesUp) {
  cast({.command = shieldCommand, .caster = casterWith(15000), .check = [] {
          EXPECT_EQ(onMessageLine("The ACME shield forms an invisible barrier that conforms to every "),
                    "The ACME shield forms an invisible barrier that conforms to every ");
          EXPECT_EQ(onMessageLine(" contour of your body.", 9), " contour of your body.");
        }});
  EXPECT_EQ(caster().shielded, 'Y');
  EXPECT_EQ(caster().magic, 8000);
  EXPECT_EQ(caster().turns, 10);
}

TEST_F(Boons, ABribeBuys25TurnsAndTheThanksReachTheCallersNodeWhenThereAreOthers) {
  const struct {
    bool otherNode;
    int newsDraw;
    const char* news;
  } cases[] = {
      {false, 5, R"(   \lcThe \rdVek-Lord\lc recently came into an extra \lr70,000\lc magic points.)"},
      {true, 6, R"(   \lcThe \brVek-Lord\lc became \ye70,000\lc Magic Points richer today...)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.otherNode);
    game.remove("nodes/node1.msg");
    if (c.otherNode) game.write("nodes/node2.txt", "Left Earlier\r\nPID 1\r\n");  // a node nobody is on
    cast({.command = briberyCommand,
          .caster = casterWith(175000, 70000),
          .draws = {c.newsDraw},
          .dial = 77,
          .check = [] {
            EXPECT_TRUE(screenShows(" \"Ok - heres an extra 25 turns, but lets keep this between us ok?\" says"))
                << screenDump();
            EXPECT_TRUE(screenShows(" the Vek-Lord as he counts his magic points..."));
          }});
    EXPECT_EQ(caster().turns, 10 + 25);
    EXPECT_EQ(caster().magic, 0);
    EXPECT_TRUE(inTheNews(c.news)) << todaysNews();
    EXPECT_EQ(queuedFor(1),
              c.otherNode ? "The Vek-Lord\tJust want to say thanks again for those 70000 Magic Points.\tCaster User\r\n"
                          : "");
  }
}

// ---- grant ----

const Climber granter = casterWith(230000, 10000);

TEST_F(Boons, AGrantGivesTheTargetTwentyTurnsAndTellsHisNodeOnlyWhenHeIsOnLine) {
  const struct {
    const char* name;
    bool onLine;
  } cases[] = {{"not on line", false}, {"on line on node 2", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    game.write("Events.Vek", "");
    game.remove("nodes/node2.msg");
    game.remove("nodes/node3.msg");
    // Node 2 is the target's user's when he is on line; on node 3 is a user who has the target's
    // alias for his name, and is not the target.
    game.write("nodes/node2.txt", "Other User\r\nPID 1\r\n");
    std::unique_ptr<HeldFile> node2;
    if (c.onLine) node2 = std::make_unique<HeldFile>(game.pathOf("nodes/node2.txt"), "Other User\r\nPID 1\r\n");
    HeldFile node3(game.pathOf("nodes/node3.txt"), "Other\r\nPID 1\r\n");
    cast(
        {.command = grantCommand, .caster = granter, .others = {theOther}, .keys = Script().line("Other"), .check = [] {
           EXPECT_TRUE(screenShows(" Other now has an extra 20 turns, for a total of 30 turns.")) << screenDump();
           EXPECT_TRUE(screenShows(" \"I remind you these extra turns are only good for today.\" says the Vek-Lord."));
         }});
    EXPECT_EQ(other().turns, 30);
    EXPECT_EQ(caster().magic, 0);
    EXPECT_EQ(caster().turns, 10);
    EXPECT_EQ(queuedFor(2), c.onLine ? "The Vek-Lord\tCaster granted you some extra turns on the Mountain.\tOther User\r\n" : "")
        << "for the target's user alone";
    EXPECT_EQ(queuedFor(3), "");
    EXPECT_EQ(queuedFor(1), "");
    std::vector<EventNotice> n = notices();
    ASSERT_EQ(n.size(), 1u);
    EXPECT_EQ(n[0].recipient, "Other");
    EXPECT_EQ(n[0].line1, R"(  \lgCaster \lcused his magic power to grant you \ye20 \lcextra turns!)");
    EXPECT_EQ(n[0].line2, R"(   \wh<Only good for the day casted!>)");
  }
}

TEST_F(Boons, GrantAsksAgainForItselfAndForNobodyAndQuitsOnQ) {
  cast({.command = grantCommand,
        .caster = granter,
        .others = {theOther},
        .keys = Script().keys("caster\rNobody\rq\r"),
        .check = [] {
          int self = rowShowing(" \"You can't Grant yourself turns - that would be bribery!\" says the Vek-Lord in");
          ASSERT_GT(self, 0) << screenDump();
          EXPECT_EQ(screenRowTrimmed(self - 1), "");
          EXPECT_EQ(screenRowTrimmed(self + 1), "disbelief.");
          int row = rowShowing(" Player Not Found!");
          ASSERT_GT(row, 0) << screenDump();
          EXPECT_EQ(screenRowTrimmed(row - 1), "");
          EXPECT_TRUE(blinkAt(2, row));
        }});
  EXPECT_EQ(caster().turns, 10 + 1);
  EXPECT_EQ(caster().magic, 10000);
  EXPECT_EQ(other().turns, 10);
}

// ---- probe ----

// The caster just high enough, the probed climber in slot 2 and a third in slot 3.
Cast probing(const std::string& keys, std::vector<int> draws, int16_t turns = 10, int32_t height = 90000) {
  Climber prober = casterWith(height);
  prober.turns = turns;
  Climber probed = theOther;
  probed.height = 123456;
  probed.life = -50;
  probed.magic = 1234567;
  probed.elemental = elemental::ascending;
  return {.command = probeCommand,
          .caster = prober,
          .others = {probed, {.alias = "Third"}},
          .keys = Script().keys(keys),
          .draws = std::move(draws),
          .before = [] { door->climbers[2].initiationPassed[1] = 'Y'; }};
}

// One draw of Random(105) for each of the 50 slots, the caster's and the free ones too.
std::vector<int> probeDraws(int slot2, int slot3) {
  std::vector<int> draws(50, 0);
  draws[1] = slot2;
  draws[2] = slot3;
  return draws;
}

TEST_F(Boons, ProbeShowsTheRecordsItsChanceFinds) {
  Cast probe = probing("3\r", probeDraws(30, 31));
  probe.check = [] {
    EXPECT_TRUE(screenShows(" How many turns do you wish to devote (0-10) :  3")) << screenDump();
    int header = rowShowing("    Name                    Height    Life     Magic   Elemental  Initiat.  TL");
    ASSERT_GT(header, 0) << screenDump();
    EXPECT_EQ(foregroundAt(5, header), colour::lightBlue);
    EXPECT_EQ(screenRowTrimmed(header + 1), std::string(78, '\xC4'));
    EXPECT_EQ(screenRowTrimmed(header + 2),
              " Other                     123,456       -50 1,234,567 Ascending  N Y N N   10");
    EXPECT_EQ(screenRowTrimmed(header + 3), "") << "the third climber's draw is above the chance";
  };
  cast(probe);
  EXPECT_EQ(caster().magic, 5000);
  EXPECT_EQ(caster().turns, 10 - 3);
}

TEST_F(Boons, ProbeTurnsAndChances) {
  const struct {
    const char* name;
    std::string keys;
    int16_t turns;
    int32_t height;
    int slot2;
    bool shown;
    const char* asked;
  } cases[] = {
      {"ten turns", "10\r", 20, 90000, 75, true, "(0-10)"},
      {"ten turns, one too many", "10\r", 20, 90000, 76, false, "(0-10)"},
      {"high up", "1\r", 20, 195000, 20, true, "(0-10)"},
      {"not so high", "1\r", 20, 194999, 16, false, "(0-10)"},
      {"above the turns left, then 4", "5\r4\r", 4, 90000, 35, true, "(0-4)"},
      {"negative, then 9", "-1\r9\r", 20, 90000, 65, true, "(0-10)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Cast probe = probing(c.keys, probeDraws(c.slot2, 104), c.turns, c.height);
    probe.check = [&] {
      EXPECT_EQ(rowShowing(" How many turns do you wish to devote " + std::string(c.asked) + " : "), 14)
          << "asked again in place\n"
          << screenDump();
      EXPECT_EQ(screenShows(" Other   "), c.shown) << screenDump();
      EXPECT_EQ(screenShows("   You could not come up with any information..."), !c.shown);
    };
    cast(probe);
  }
}

TEST_F(Boons, ProbingWithNoTurnsCostsOnlyTheTurn) {
  for (const char* keys : {"0\r", "\r", "x\r"}) {
    SCOPED_TRACE(keys);
    cast(probing(keys, {}));
    EXPECT_EQ(caster().magic, 10000);
    EXPECT_EQ(caster().turns, 10);
  }
}

// ---- find staffs, elemental ----

TEST_F(Boons, FindStaffsNamesEachHolderAndTheOverlord) {
  cast({.command = findStaffsCommand,
        .caster = casterWith(145000),
        .others = {theOther},
        .platinumHolder = "Caster",
        .before = [] { door->gameState.thunderHolder = "Other"; },
        .check = [] {
          EXPECT_EQ(screenText(5, 8, 16), "Thunder : Other ") << screenDump();
          EXPECT_EQ(screenText(39, 8, 20), "Gold     : VEK LORD ");
          EXPECT_EQ(screenText(5, 9, 19), "Heaven  : VEK LORD ");
          EXPECT_EQ(screenText(39, 9, 18), "Platinum : Caster ");
          EXPECT_EQ(foregroundAt(5, 9), colour::white);
          EXPECT_TRUE(screenShows(" You summon The Vek-Lords pixie's to discover who currently holds"));
          EXPECT_TRUE(screenShows("the Staffs of power ..."));
        }});
  EXPECT_EQ(caster().magic, 5000);
  EXPECT_EQ(caster().turns, 10);
}

TEST_F(Boons, AnElementalIsSummonedAndNoneCostsNothing) {
  const struct {
    const char* keys;
    uint8_t chosen;
    int32_t magic;
    const char* line;
  } cases[] = {
      {"\r", elemental::none, 10000, " No Elemental is currently following you."},
      {"1", elemental::none, 10000, " No Elemental is currently following you."},
      {"4", elemental::ascending, 8000, " The Elemental of Ascending is now following you."},
      {"  \r", elemental::sleep, 8000, " The Elemental of Sleep is now following you."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    Climber me = casterWith();
    me.elemental = elemental::malice;
    cast({.command = elementalCommand, .caster = me, .keys = Script().keys(c.keys), .check = [&] {
            EXPECT_EQ(onMessageLine(c.line), c.line) << screenDump();
            EXPECT_EQ(screenRowTrimmed(14), " The Elemental of Malice is with you.");
            EXPECT_EQ(screenRowTrimmed(16), " You can summon ONE of the following...");
            EXPECT_EQ(screenText(1, 18, 21), "             1- None ");
            EXPECT_EQ(screenText(48, 18, 13), "2- Knowledge ");
            EXPECT_EQ(screenRowTrimmed(21), "                             7- Forming");
            EXPECT_EQ(foregroundAt(14, 18), colour::cyan);
            EXPECT_EQ(foregroundAt(17, 18), colour::yellow);
            EXPECT_EQ(screenText(1, 23, 18), " Elemental [1-7]: ");
          }});
    EXPECT_EQ(caster().elemental, c.chosen);
    EXPECT_EQ(caster().magic, c.magic);
    EXPECT_EQ(caster().turns, 10);
  }
}

// ---- whole calls ----

TEST_F(Boons, TheSecondStopTimesReminderAwaitsTheCallerAtTheOpeningMenu) {
  seatForCalls({.alias = "Greedy", .height = 9000, .magic = 1000});
  // Each turn's weather and each cast's extra turns.
  ScriptedCall call = toThePrompt("Greedy", {0, 0, 0, 0, 0});
  call.script.keys("ST").keys("ST").check(
      [] { EXPECT_TRUE(screenShows("   You notice you only have one turn left..... ")) << screenDump(); });
  call.script.keys("exY").check([] {
    EXPECT_TRUE(screenShows(" Message from The Vek-Lord: Remember not to cast Stop Time more than once a day."))
        << screenDump();
  });
  call.script.keys(" ").keys("E");
  EXPECT_EQ(runScriptedCall(call).exitCode, 0);
  EXPECT_EQ(queuedFor(1), "");
}

}  // namespace
