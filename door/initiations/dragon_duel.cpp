// The first initiation: a duel with the Vek-Lord's baby golden dragon, one exchange after another
// (the climber's spell or blade, then the dragon's strike) until one of them has no life left.
// The dragon's life is the sysop's to watch, on the local row 25; the caller never sees it.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "console/colours.h"
#include "console/console.h"
#include "console/layout.h"
#include "console/pause_prompt.h"
#include "console/text.h"
#include "console/word_choice.h"
#include "data/clamped.h"
#include "data/climber_table.h"
#include "data/news_log.h"
#include "door/door_state.h"
#include "door/initiations/initiation_screen.h"
#include "door/initiations/initiations.h"
#include "door/session/dialogue.h"
#include "door/session/panels.h"
#include "door/status_bar.h"
#include "host/random.h"

namespace {

constexpr int32_t dragonStartLife = 145000;
constexpr int32_t destroyedDragonLife = -100000;
constexpr int32_t destroyCost = 75000;
constexpr int beserkHitsBelow = 35;  // of Random(100), though the screen promises 33%
constexpr int32_t wonLife = 25000;
constexpr int32_t wonMagic = 50000;
constexpr int32_t lostHeight = 30000;

struct Duel {
  int32_t dragonLife = dragonStartLife;
  bool firstBreathNotePending = true;
  bool destroyed = false;  // by Destroy, which writes the news itself
};

// Row 25 belongs to the sysop's status bar: local-only, so the caller's screen never has it.
void showDragonLifeLocally(int column, const std::string& text) {
  ConsoleWindow saved = currentWindow();
  int x = whereX(), y = whereY();
  setLocalOnly(true);
  setWindow(1, 25, 80, 25);
  textColor(colour::white);
  textBackground(colour::blue);
  gotoXY(column, 1);
  writeText(text);
  restoreWindow(saved);
  gotoXY(x, y);
  setLocalOnly(false);
  textBackground(colour::black);
}

void showDragonLife(const Duel& duel) {
  showDragonLifeLocally(48, "      ");
  showDragonLifeLocally(48, std::to_string(duel.dragonLife));
}

void meetTheDragon() {
  writeLine();
  writeLines(colour::lightCyan, {
      "  A voice booms from the clouds: \"Welcome, climber. I am the Vek-Lord, and the",
      "  peak of this mountain is mine. You will be tested here, and three more times",
      "  on your way to the top. Fail any of my tests and you will be demoted and",
      "  punished for your weakness.\"",
  });
  writeLine();
  writeLines(colour::cyan, {
      "  With a screech a baby golden dragon swoops down from the mist and lands on",
      "  the ledge before you. You must defeat it to go on. Powerful spells are",
      "  allowed, but every one of them costs you dearly in magic points.",
  });
  writeLine();
  writeLines(colour::lightBlue, {"  Fortunately, they can't breathe fire when they are this young... "});
  writeLine();
  pausePrompt();
}

// A label whose first letter stands out from the rest.
void label(int column, int row, int first, int rest, const char* text) {
  gotoXY(column, row);
  textColor(first);
  writeChar(static_cast<uint8_t>(text[0]));
  textColor(rest);
  writeText(text + 1);
}

void drawDuelScreen() {
  clearScreen();
  useUpperPanel();
  textColor(colour::red);
  drawFrame(9, 1, 70, 6);
  drawFrame(4, 8, 75, 11);
  label(14, 2, colour::lightCyan, colour::cyan, "Destroy      75,000 MP");
  label(14, 3, colour::lightCyan, colour::cyan, "Fire Ball    10,000 MP");
  label(14, 4, colour::lightCyan, colour::cyan, "Wind Storm    5,000 MP");
  label(14, 5, colour::lightCyan, colour::cyan, "Beserk Attack");
  textColor(colour::white);
  writeText("        (Beserk has 33% chance of success)");
  label(44, 2, colour::cyan, colour::lightCyan, "Life   : ");
  label(44, 3, colour::cyan, colour::lightCyan, "Magic  : ");
}

void showClimberNumbers(const ClimberRecord& c) {
  inUpperPanel([&] {
    textColor(colour::white);
    for (auto [row, value] : {std::pair{2, c.life}, std::pair{3, c.magic}}) {
      gotoXY(53, row);
      writeText(std::string(11, ' '));
      gotoXY(53, row);
      writeText(formatThousands(value));
    }
  });
}

// The duel's message area, inside the lower frame of the upper panel.
void message(int column, int row, int colour, std::string_view text) {
  inUpperPanel([&] {
    gotoXY(column, row);
    textColor(colour);
    writeText(text);
  });
}

void blankMessages() {
  message(6, 9, colour::lightGrey, std::string(69, ' '));
  message(5, 10, colour::lightGrey, std::string(70, ' '));
}

char chooseAttempt() {
  gotoXY(1, 1);
  textColor(colour::lightCyan);
  writeText(" What do you wish to attempt? ");
  return cycleChoice({"Destroy", "Fire Ball", "Wind Storm", "Beserk"}, "DFWB", 4);
}

void destroy(ClimberRecord& c, Duel& duel) {
  if (c.magic < destroyCost) {
    message(6, 9, colour::lightRed, "Theres a loud popping sound, but nothing else happens. \"Ha! Just a");
    message(5, 10, colour::lightRed, "little short on magic?\" jeers The Vek-Lord.");
    return;
  }
  addClamped(c.magic, -destroyCost);
  writeLines(colour::white, {"  The Dragons wings turn to ashes.  No longer able to move quickly, it turns",
                             " and scurries over a ridge in the mountain. "});
  duel.dragonLife = destroyedDragonLife;
  duel.destroyed = true;
  appendNews({R"(   \lc)" + c.alias + R"(\lg destroyed the \yeVek-Lords\lg Dragon while passing the first\lg )" +
              R"(Initiation.  The \yeVek-Lord\lg rewarded )" + himOrHer(c.gender) +
              R"( with \lr50,000\lg magic and \gr25,000\lg life.)"});
}

// A spell that burns or batters the dragon: it needs and spends its magic, and takes the base
// damage and a draw of the spread from the dragon's life.
struct DamageSpell {
  int32_t cost;
  const char* refusal;  // short of magic: at row 9, column 5 of the message area
  std::vector<const char*> narration;
  std::array<const char*, 4> hits;  // by Random(4)
  int32_t damage;
  int spread;
};

const DamageSpell fireBall{
    .cost = 10000,
    .refusal = " \"With what Magic Points?\" quizzes the Vek-Lord.",
    .narration = {" You hold you hands forward as an intense ball of flame begins to form at your",
                  "fingertips.  Within seconds it hurdles towards the dragon.", ""},
    .hits = {" He howls in pain as the ball of fire burns into him...",
             " The ball strikes him on his head, causing him to claw at his eyes.",
             " The fire ball singes the scales all over his torso!",
             " It completely engulfs the dragon in a spectacular explosion."},
    .damage = 20000,
    .spread = 3000,
};

const DamageSpell windStorm{
    .cost = 5000,
    .refusal = " \"Still short on Magic points I see... \" says the Vek-Lord.",
    .narration = {" You conjure an extremely unstable windstorm in the vicinity of the dragon.", ""},
    .hits = {" He gets caught in a whirlwind and gets twisted and banged around ...",
             " It lifts him in the sky and sends him flying against a rock wall!",
             " The extreme wind stirs up all the sand and whips it against his body.",
             " It causes massive damage, knocking it to the ground."},
    .damage = 21000,
    .spread = 1000,
};

void cast(const DamageSpell& spell, ClimberRecord& c, Duel& duel) {
  if (c.magic < spell.cost) {
    message(5, 9, colour::lightRed, spell.refusal);
    return;
  }
  textColor(colour::white);
  for (const char* line : spell.narration) writeLine(line);
  writeLines(colour::lightCyan, {spell.hits[static_cast<size_t>(randomNumber(4))]});
  addClamped(c.magic, -spell.cost);
  addClamped(duel.dragonLife, -(spell.damage + randomNumber(spell.spread)));
}

void beserk(Duel& duel) {
  writeLines(colour::white, {" Removing your dagger from its sheath you prepare to engage the dragon in",
                             " hand to hand combat.  With a cry you run at the beast, the blade held high",
                             " above your head..."});
  if (randomNumber(100) < beserkHitsBelow) {
    writeLines(colour::yellow, {"", " In an amazing show of agility you manage to strike the dragon in a critical",
                                "region causing a large loss of life on the dragons part."});
    addClamped(duel.dragonLife, -(30000 + randomNumber(5000)));
  } else {
    writeLines(colour::lightCyan, {"", " The dragon easily evades your attack by flying into the air as you charge",
                                   "harmlessly under him."});
  }
}

// The dragon's answer, by a draw of Random(100) up to `upTo`; the climber loses the damage and a
// draw of the spread.
struct Strike {
  int upTo;
  int colour;
  std::vector<const char*> lines;
  int32_t damage;
  int spread;
};

const Strike fireBreath{
    .upTo = 30, .colour = colour::lightRed,
    .lines = {" The dragon turns its head towards you, opening its mouth, a large ball of",
              "flame erupts from his mouth and engulfs your body.  Your suffer serious", "injury from the attack.", ""},
    .damage = 20000, .spread = 4000};

const Strike otherStrikes[] = {
    {.upTo = 60, .colour = colour::lightRed,
     .lines = {" Whipping his tail around before you can react, the dragon catches you off",
               "guard and strikes you with it.  You fly some 20 feet back in the air from the", "blow.", ""},
     .damage = 13000, .spread = 3000},
    {.upTo = 80, .colour = colour::lightRed,
     .lines = {" Swooping down from the sky the dragon grabs hold of you with its fierce jaws.",
               "He shakes you like a rag doll several times before you can free yourself and",
               "fall to the ground.", ""},
     .damage = 8000, .spread = 3000},
    {.upTo = 90, .colour = colour::yellow,
     .lines = {" Recovering from his injuries, the dragon keeps its distance from you.", ""},
     .damage = 0, .spread = 0},
    {.upTo = 99, .colour = colour::lightRed,
     .lines = {" The Dragons mouth opens wide as it prepares to strike you with its fire breath",
               "fortunately the fire ball disipates before striking you.", ""},
     .damage = 0, .spread = 0},
};

void strike(const Strike& s, ClimberRecord& c) {
  textColor(s.colour);
  for (const char* line : s.lines) writeLine(line);
  if (s.spread > 0) addClamped(c.life, -(s.damage + randomNumber(s.spread)));
}

void dragonStrikes(ClimberRecord& c, Duel& duel) {
  int r = randomNumber(100);
  if (r <= fireBreath.upTo) {
    strike(fireBreath, c);
    if (duel.firstBreathNotePending) {
      message(6, 9, colour::lightCyan, " But then, some do learn to breathe fire earlier than others...");
      duel.firstBreathNotePending = false;
    }
    return;
  }
  for (const Strike& s : otherStrikes) {
    if (r > s.upTo) continue;
    strike(s, c);
    return;
  }
}

void exchange(ClimberRecord& c, Duel& duel) {
  showClimberNumbers(c);
  char attempt = chooseAttempt();
  clearScreen();
  blankMessages();
  gotoXY(1, 2);
  switch (attempt) {
    case 'D': destroy(c, duel); break;
    case 'F': cast(fireBall, c, duel); break;
    case 'W': cast(windStorm, c, duel); break;
    default: beserk(duel); break;
  }
  writeLine();
  if (duel.dragonLife > 0) dragonStrikes(c, duel);
  showDragonLife(duel);
}

void lost(ClimberRecord& c) {
  c.life = 0;
  writeLines(colour::green, {" The dragon was too much for you. The Vek-Lord looks down on you with scorn:",
                             " you are not worthy to climb any higher. Come back when you are strong",
                             " enough to face his pet.", ""});
  writeLines(colour::lightGreen, {" The Vek-Lord demotes you to 30,000 feet and removes half your magic points.",
                                  " \"A deserving fate for a weakling.\" laughs the Vek-Lord.", ""});
  c.height = lostHeight;
  c.magic /= 2;
  c.initiationPassed[0] = 'N';
  std::string him = himOrHer(c.gender), his = hisOrHer(c.gender);
  if (randomNumber(10) >= 6)
    appendNews({R"(   \ye)" + c.alias + R"(\lc was \lrdestroyed\lc by the \yeVek-Lords\lc Dragon today. As a \lc)" +
                R"(punishment, The \yeVek-Lord\lc demoted )" + him + R"( and removed \lmhalf\lc )" + his +
                " magic points."});
  else
    appendNews({R"(   \lr)" + c.alias + R"(\lc failed the first initiation today.\cy  As a punishment the Vek-Lord )" +
                "demoted " + him + " and removed half " + his + " magic points."});
}

void won(ClimberRecord& c, const Duel& duel) {
  writeLines(colour::lightBlue, {" \"Impressive,\" says the Vek-Lord as his dragon flees, \"very impressive. I",
                                 " did not think you had it in you. Next time I shall send its father, and he",
                                 " breathes fire.\"", "",
                                 " A purse of magic and a flask of life drop from the sky into your hands.", ""});
  writeLines(colour::lightCyan, {" The Vek-Lord grants you 50,000 magic, and 25,000 life."});
  addClamped(c.life, wonLife);
  addClamped(c.magic, wonMagic);
  c.initiationPassed[0] = 'Y';
  writeLine();
  if (duel.destroyed) return;
  if (randomNumber(10) >= 6)
    appendNews({R"(   \lb)" + c.alias + R"(\ye passed the first initiation today.\ye  As a reward The \cyVek-Lord\ye )" +
                "granted " + himOrHer(c.gender) + R"( \lr50,000\cy magic and \lg25,000\lb life.)"});
  else
    appendNews({R"(   \mg)" + c.alias + R"(\lc was rewarded \lr50,000\lc magic and \lg25,000\lc life by the )" +
                R"(\yeVek-Lord\lc.)"});
}

}  // namespace

void dragonInitiation() {
  ClimberRecord& c = door->callersClimber();
  beginInitiation(c);
  Duel duel;
  showDragonLifeLocally(34, " Dragon Life: " + std::to_string(duel.dragonLife));
  meetTheDragon();
  drawDuelScreen();
  useLowerPanel();
  while (duel.dragonLife > 0 && c.life > 0) exchange(c, duel);
  drawStatusBar(whereX(), whereY());
  useLowerPanel();
  gotoXY(1, 12);
  pausePrompt();
  clearScreen();
  if (c.life <= 0) lost(c);
  else won(c, duel);
  c.initiationTriedToday = 1;
  endInitiation();
}
