// Orkin's table at the back of the Trading Post: the caller names a subject, and every topic of
// Orkin.dat under it is offered in turn, each for its price less a little; a bought topic shows one
// of its three answers. The file is read afresh for every subject and never written.
#include <string>
#include <vector>

#include "base/letter_case.h"
#include "console/colours.h"
#include "console/console.h"
#include "console/line_editor.h"
#include "console/text.h"
#include "console/word_choice.h"
#include "data/climber_table.h"
#include "data/orkin_topics.h"
#include "data/questions.h"
#include "door/door_state.h"
#include "door/social/post_rooms.h"
#include "host/random.h"

namespace {

const char* const notATopic[] = {
    " \"Let's discuss something a little more interesting...\"",
    " \"Let's discuss something a little more interesting...\"",
    " \"Don't you have anything better to dis'cuss?\"",
    " \"I'd rather not talk about that.\"",
    " \"Thats something you should ask the Vek Lord about.\"",
    " \"Have you ever thought of asking Tobrin?\"",
    " \"Not qu'ite sure I know what ya' mean.\"",
    " \"I think you'd know more about that than and ol'e dwarf like me.\"",
    " \"Would you believe I've never heard 'o that one?\"",
    " \"I'm begining to get bored of this.\"",
    " \"I should probably be getting back to work soon... \"",
};

std::string askSubject() {
  textColor(colour::yellow);
  writeText(">");
  textColor(colour::lightCyan);
  std::string subject = readLine(50, 31, 128, false, false);
  writeLine();
  upperCase(subject);
  if (subject == "BYE" || subject == "QUIT" || subject == "EXIT") subject.clear();
  return subject;
}

void tellAnswer(const OrkinTopic& topic) {
  std::string answer = scrambleText(topic.answers[static_cast<size_t>(randomNumber(3))]);
  writeLine();
  textColor(colour::lightCyan);
  for (const std::string& line : orkinAnswerLines(answer)) writeLine(line);
  writeLine();
}

// Offers the topic; false when the caller could not pay, which ends the talk.
bool offerTopic(ClimberRecord& c, const OrkinTopic& topic) {
  int32_t price = topic.price - randomNumber(topic.price / 8);
  textColor(colour::cyan);
  writeText(" \"Would you pay me ");
  textColor(colour::lightGreen);
  writeText(formatThousands(price));
  textColor(colour::cyan);
  writeText(" magic for more info?\" ");
  char answer = chooseWord({"Yes", "No"}, "YN");
  writeLine();
  if (answer == 'N') return true;
  if (c.magic < price) {
    textColor(colour::yellow);
    writeLine(" \"Trying to cheat me?\" he asks as he notes you don't have that much.");
    return false;
  }
  c.magic -= price;
  tellAnswer(topic);
  return true;
}

// One subject, and every topic under it; false when the talk ends.
bool talkAbout(ClimberRecord& c, const std::string& subject) {
  OrkinTopicReader topics;
  openOrkinTopics(topics);
  bool found = false;
  for (OrkinTopic topic; nextOrkinTopic(topics, topic);) {
    if (topic.subject != subject) continue;
    found = true;
    if (!offerTopic(c, topic)) return false;
  }
  if (!found) {
    textColor(colour::lightGreen);
    writeLine(notATopic[randomNumber(11)]);
  }
  return true;
}

void talk(ClimberRecord& c) {
  writeLine(" He asks you to follow him, he leads you to a table in the back.");
  writeLine();
  textColor(colour::lightGreen);
  writeLine(" \"I must be careful, for the mountain itself has ears and the sky has eyes.\"");
  textColor(colour::lightCyan);
  writeLine(" (Enter a Subject, 50 char's max - Blank to exit)");
  writeLine();
  // The file must be there and whole before the first subject is asked for.
  OrkinTopicReader topics;
  openOrkinTopics(topics);
  for (;;) {
    std::string subject = askSubject();
    if (subject.empty() || !talkAbout(c, subject)) break;
  }
  textColor(colour::brown);
  writeLine(" \"Take care of yourself 'mate!\"");
}

}  // namespace

void orkinTable() {
  ClimberRecord& c = door->callersClimber();
  writeLine();
  textColor(colour::lightCyan);
  writeLine(" You carefully push your way through the patrons and elbow yourself a space");
  writeLine("at the bar.");
  textColor(colour::lightBlue);
  writeLine();
  writeLine(" \"Hey Orkin, got a minute you ask?\"");
  if (randomNumber(10) >= 7) {
    writeLine();
    textColor(colour::white);
    writeLine(" After some idle chit-chat, Orkin informs you that he has work to do.  Guess");
    writeLine(" you won't be learning anything new today.");
    return;
  }
  talk(c);
}
