// The third initiation: a design of squares is shown once, then the climber must say how many
// squares it holds: 40, the 30 of every size in the grid of large cells and the 10 of the two
// groups of small ones.
#include <string>

#include "console/colours.h"
#include "console/console.h"
#include "console/line_editor.h"
#include "console/pause_prompt.h"
#include "data/clamped.h"
#include "data/climber_table.h"
#include "data/news_log.h"
#include "door/door_state.h"
#include "door/initiations/initiation_screen.h"
#include "door/initiations/initiations.h"
#include "door/session/dialogue.h"
#include "host/random.h"

namespace {

constexpr int squaresInDesign = 40;
constexpr int32_t squaresPassedMagic = 150000;
constexpr int32_t squaresFailedHeight = 120000;

// A 4 by 4 grid of large cells, and centred on the middle line's second and fourth crossings a
// 2 by 2 group of small ones. Each character stands for the code page 437 line piece of its
// shape, translated by designLine.
constexpr const char* design[] = {
    "r---------T---------T---------T---------7",
    "|         |         |         |         |",
    "|         |    r----+----7    |         |",
    "|         |    |    |    |    |         |",
    "[---------+----+----+----+----+---------]",
    "|         |    |    |    |    |         |",
    "|         |    L----+----J    |         |",
    "|         |         |         |         |",
    "[---------+---------+---------+---------]",
    "|         |         |         |         |",
    "|         |    r----+----7    |         |",
    "|         |    |    |    |    |         |",
    "[---------+----+----+----+----+---------]",
    "|         |    |    |    |    |         |",
    "|         |    L----+----J    |         |",
    "|         |         |         |         |",
    "L---------W---------W---------W---------J",
};

char linePiece(char shape) {
  switch (shape) {
    case '-': return '\xC4';
    case '|': return '\xB3';
    case 'r': return '\xDA';
    case '7': return '\xBF';
    case 'L': return '\xC0';
    case 'J': return '\xD9';
    case 'T': return '\xC2';
    case 'W': return '\xC1';
    case '[': return '\xC3';
    case ']': return '\xB4';
    case '+': return '\xC5';
    default: return shape;
  }
}

std::string designLine(const char* shapes) {
  std::string line(14, ' ');
  for (const char* shape = shapes; *shape; ++shape) line += linePiece(*shape);
  return line;
}

void announceSquares() {
  writeLine();
  writeLines(colour::lightCyan, {" A voice rumbles down from the sky: \"You have come far, climber. Here is your",
                                 " third initiation, and you will find it is no harder than counting, if you",
                                 " can count.\""});
  writeLine();
  writeLines(colour::yellow, {" Counting is all there is to it: no spells, no blades, no questions of facts.",
                              " But count with care, for the Vek-Lord shows his work only once. A pen and a",
                              " sheet of paper would not hurt."});
  writeLine();
  writeLines(colour::lightGreen, {" \"I shall show you a design,\" says the Vek-Lord, \"and when it is gone I",
                                  " shall ask you a question about it. Look at it well, for you will not see",
                                  " it again. Get it right and you will be rewarded; get it wrong and you will",
                                  " lose some height.\""});
  writeLine();
  writeLines(colour::lightCyan, {" You might want to sketch a copy on paper... "});
  writeLine();
  pausePrompt();
  clearScreen();
}

void showDesign() {
  writeLines(colour::lightCyan, {" A strange design appears on the wall before you...", "",
                                 " \"Remember, anything longer than two minutes and you get kicked off the ",
                                 "mountain for inactivity!\" notes The Vek-Lord...", ""});
  textColor(colour::lightMagenta);
  for (const char* shapes : design) writeLine(designLine(shapes));
  pausePrompt();
  clearScreen();
}

// The climber's count; an empty or unreadable answer is no number at all.
int askCount() {
  writeLine();
  writeLines(colour::cyan, {" \"Now then,\" says the Vek-Lord, \"how many squares were there in my design?",
                            " Count every one of them, large or small, and remember that a square is a",
                            " shape with 4 equal sides.",
                            " You have one minute to answer.\""});
  textColor(colour::magenta);
  writeLine(" \"I'll give you a hint, its more than " + std::to_string(randomNumber(10) + 1) + " and less than 99!");
  textColor(colour::lightCyan);
  writeLine();
  writeText(" You answer -> ");
  std::string answer = readLine(2, 47, 58, false, true);
  return answer.empty() ? -1 : std::stoi(answer);
}

void passSquares(ClimberRecord& c) {
  writeLine();  // the answer's row; then two empty ones
  writeLines(colour::lightCyan, {"", "",
                                 " \"Ahh... still smart as a whip eh?  I imagine someone gave you the answer, how",
                                 "else could you have passed?\" grins The Vek-Lord.", ""});
  writeLines(colour::white, {" As he finished his sentance, a sack plops to the ground before your feet, you",
                             "open it up to find it contains 150,000 magic points."});
  if (randomNumber(10) >= 6)
    appendNews({R"(   \lm)" + c.alias + R"(\lr was intelligent enough to pass the third inititiation.\lr  In return )" +
                (c.gender == 'M' ? "he" : "she") + R"( was granted \lc150,000\lr Magic points.)"});
  else
    appendNews({R"(   \lgMuch to the surprise of climbers, \lr)" + c.alias +
                R"(\lg was\lg able to pass the third initiation winning \lc150,000\lg Magic points.)"});
  c.initiationPassed[2] = 'Y';
  addClamped(c.magic, squaresPassedMagic);
}

void failSquares(ClimberRecord& c) {
  writeLine();  // the answer's row; then two empty ones
  writeLines(colour::lightBlue,
             {"", "", " \"Nope! Close but close only counts when using hand grenades... Take a closer",
              "look at the sketch you should have made, and try again another day.  In the",
              "meantime enjoy the view at 120,000 feet...\" giggles The Vek-Lord."});
  std::string him = himOrHer(c.gender);
  appendNews({R"(   \ye)" + c.alias + R"(\lc somehow managed to fail the \lgthird\lc initiation.\lc  The \yeVek-Lord\lc )" +
              "demoted " + him + " a few thousand feet to give " + him + " time to think..."});
  c.initiationPassed[2] = 'N';
  c.height = squaresFailedHeight;
}

}  // namespace

void squaresInitiation() {
  ClimberRecord& c = door->callersClimber();
  beginInitiation(c);
  announceSquares();
  showDesign();
  if (askCount() == squaresInDesign) passSquares(c);
  else failSquares(c);
  writeLine();
  endInitiation();
}
