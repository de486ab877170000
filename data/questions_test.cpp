#include "data/questions.h"

#include <gtest/gtest.h>

namespace {

std::string allCodes() {
  std::string text;
  for (int code = 0; code < 255; ++code) text += static_cast<char>(code);
  return text;
}

TEST(ScrambleText, TwiceGivesTheTextBack) {
  EXPECT_EQ(scrambleText(""), "");
  std::string text = allCodes();
  EXPECT_EQ(scrambleText(scrambleText(text)), text);
  EXPECT_NE(scrambleText("What is the tallest mountain"), "What is the tallest mountain");
}

TEST(ScrambleText, PairsCodesAndKeepsControls) {
  int unchanged = 0;
  for (int code = 32; code <= 254; ++code) {
    std::string once = scrambleText(std::string(1, static_cast<char>(code)));
    ASSERT_EQ(once.size(), 1u);
    uint8_t partner = static_cast<uint8_t>(once[0]);
    EXPECT_GE(partner, 32) << code;
    EXPECT_LE(partner, 254) << code;
    unchanged += partner == code;
  }
  EXPECT_EQ(unchanged, 1) << "223 codes pair up with one left over";
  std::string controls = "\x01\t\r\n\x1f";
  EXPECT_EQ(scrambleText(controls), controls);
}

TEST(ScrambleText, Code255IsDropped) {
  EXPECT_EQ(scrambleText(std::string("a\xFF" "b\xFF")).size(), 2u);
}

TEST(QuestionRecord, QuestionAndAnswerAtTheirOffsets) {
  std::string r = encodeQuestion({"abc", std::string(120, 'z')});
  ASSERT_EQ(r.size(), 202u);
  EXPECT_EQ(r.substr(0, 4), "\x03" "abc");
  EXPECT_EQ(r[101], '\x64');
  EXPECT_EQ(decodeQuestion(r).answer, std::string(100, 'z'));
}

TEST(QuestionImport, LinesAlternateQuestionAndAnswer) {
  std::string text = "First question?\r\nOne\r\nSecond\r\nTwo\r\n" + std::string(120, 'q') + "\r\n";
  EXPECT_EQ(announcedQuestionCount(text), 2u);
  std::vector<QuestionRecord> records = questionsFromText(text);
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(scrambleText(records[0].question), "First question") << "one trailing ? goes";
  EXPECT_EQ(scrambleText(records[0].answer), "One");
  EXPECT_EQ(scrambleText(records[1].question), "Second");
  EXPECT_EQ(scrambleText(records[2].question), std::string(100, 'q'));
  EXPECT_EQ(records[2].answer, "") << "an odd last line has no answer";
  EXPECT_EQ(scrambleText(scrambledQuestion("Why??", "x").question), "Why?");
}

}  // namespace
