#include "data/orkin_topics.h"

#include <gtest/gtest.h>

#include "data/questions.h"

namespace {

std::vector<OrkinTopic> parse(const std::string& source, std::vector<std::string>& faults) {
  return orkinTopicsFromSource(source, faults);
}

TEST(OrkinTopics, TheRecordIsItsFieldsAtTheirOffsets) {
  OrkinTopic topic{"ROPE", 0x1234, {scrambleText(" Up"), scrambleText(" Down"), scrambleText("")}};
  std::string r = encodeOrkinTopic(topic);
  ASSERT_EQ(r.size(), 506u);
  EXPECT_EQ(r.substr(0, 5), std::string("\x04ROPE"));
  EXPECT_EQ(r.substr(51, 2), std::string("\x34\x12"));
  EXPECT_EQ(r[53], 3);
  EXPECT_EQ(r.substr(54, 3), scrambleText(" Up"));
  EXPECT_EQ(r[204], 5);
  EXPECT_EQ(r[355], 0);
  EXPECT_EQ(r.substr(57, 204 - 57), std::string(204 - 57, '\0')) << "nothing behind a text";
  EXPECT_EQ(decodeOrkinTopic(r), topic);
}

TEST(OrkinTopics, TheSourceGivesItsTopicsInOrder) {
  std::vector<std::string> faults;
  std::vector<OrkinTopic> topics = parse(
      "# a comment\r\n\r\n\r\nsubject:  ROCK SLIDE \r\nprice: 2500\r\nanswer: One.\r\n# inside a topic\r\n"
      "answer:Two\r\nanswer:  Three  \r\n\r\nsubject: ROPE\r\nprice: 1\r\nanswer: a\r\nanswer: b\r\nanswer: c",
      faults);
  EXPECT_TRUE(faults.empty()) << faults.front();
  ASSERT_EQ(topics.size(), 2u);
  EXPECT_EQ(topics[0].subject, "ROCK SLIDE");
  EXPECT_EQ(topics[0].price, 2500);
  EXPECT_EQ(scrambleText(topics[0].answers[0]), " One.");
  EXPECT_EQ(scrambleText(topics[0].answers[1]), "Two") << "an answer is everything after its colon";
  EXPECT_EQ(scrambleText(topics[0].answers[2]), "  Three  ");
  EXPECT_EQ(topics[1].subject, "ROPE");
  EXPECT_EQ(scrambleText(topics[1].answers[2]), " c");
}

TEST(OrkinTopics, WhatWouldNotShipAsWrittenIsRefused) {
  const std::string answers = "answer: a\r\nanswer: b\r\nanswer: c\r\n";
  const struct {
    const char* name;
    std::string source;
    const char* fault;
  } cases[] = {
      {"a lower-case subject", "subject: Rope\r\nprice: 10\r\n" + answers, "line 1: the subject is not upper case"},
      {"a subject that ends the talk", "subject: BYE\r\nprice: 10\r\n" + answers,
       "line 1: the subject \"BYE\" can never be asked for"},
      {"an empty subject", "subject:\r\nprice: 10\r\n" + answers, "line 1: the subject \"\" can never be asked for"},
      {"a subject of 51", "subject: " + std::string(51, 'A') + "\r\nprice: 10\r\n" + answers,
       "line 1: the subject is longer than 50 characters"},
      {"a price of 0", "subject: A\r\nprice: 0\r\n" + answers, "line 2: the price must be a number from 1 to 65535"},
      {"a price above 16 bits", "subject: A\r\nprice: 65536\r\n" + answers,
       "line 2: the price must be a number from 1 to 65535"},
      {"a price with a comma", "subject: A\r\nprice: 1,000\r\n" + answers,
       "line 2: the price must be a number from 1 to 65535"},
      {"an answer of 151", "subject: A\r\nprice: 10\r\nanswer:" + std::string(151, 'x') + "\r\nanswer: b\r\nanswer: c\r\n",
       "line 3: the answer is longer than 150 characters"},
      {"an empty answer", "subject: A\r\nprice: 10\r\nanswer:\r\nanswer: b\r\nanswer: c\r\n", "line 3: the answer is empty"},
      {"a control character", "subject: A\r\nprice: 10\r\nanswer: \tb\r\nanswer: b\r\nanswer: c\r\n",
       "line 3: the answer holds a control character"},
      {"two answers", "\r\nsubject: A\r\nprice: 10\r\nanswer: a\r\nanswer: b\r\n",
       "line 2: a topic is five lines: subject, price and three answers"},
      {"the fields out of order", "subject: A\r\nanswer: a\r\nprice: 10\r\nanswer: b\r\nanswer: c\r\n",
       "line 1: a topic is five lines: subject, price and three answers"},
      {"a sixth line", "subject: A\r\nprice: 10\r\n" + answers + "answer: d\r\n",
       "line 1: a topic is five lines: subject, price and three answers"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> faults;
    parse(c.source, faults);
    ASSERT_EQ(faults.size(), 1u) << c.name;
    EXPECT_EQ(faults[0], c.fault) << c.name;
  }
}

TEST(OrkinTopics, ALongAnswerIsShownOnTwoLines) {
  const std::string words = " " + std::string(70, 'a') + " bbbbbbb cc";  // 82 characters
  const struct {
    const char* name;
    std::string answer;
    std::vector<std::string> lines;
  } cases[] = {
      {"78 on one line", std::string(78, 'x'), {std::string(78, 'x')}},
      {"split at the last space of the first 78", words,
       {" " + std::string(70, 'a'), " bbbbbbb cc"}},
      {"a space at 78 is not among the first 78", std::string(78, 'x') + " y",
       {std::string(78, 'x'), " y"}},
      {"no space: cut at 78", std::string(100, 'z'), {std::string(78, 'z'), std::string(22, 'z')}},
      {"only a leading space: cut at 78", " " + std::string(99, 'z'), {" " + std::string(77, 'z'), std::string(22, 'z')}},
  };
  for (const auto& c : cases) EXPECT_EQ(orkinAnswerLines(c.answer), c.lines) << c.name;
}

}  // namespace
