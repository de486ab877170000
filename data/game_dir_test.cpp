// The file layer's own guarantees: files that change together, records and lines read a piece at
// a time.
#include "data/game_dir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "base/text_lines.h"
#include "data/text_file.h"
#include "testing/game_files.h"

namespace {

TEST(StagedFiles, ChangeTogetherAndLeaveNothingBehind) {
  GameDirectory game(false);
  game.write("One.Vek", "old one");
  game.write("two.vek", "old two");
  inGame(game, [] {
    StagedFiles staged;
    stageGameFile(staged, "One.Vek", "new one");
    StagedFile& two = beginStagedFile(staged, "Two.Vek");
    addToStagedFile(two, "new ");
    addToStagedFile(two, "two");
    std::string before;
    readGameFile("One.Vek", before, 100);
    EXPECT_EQ(before, "old one") << "nothing changes before the commit";
    commitStagedFiles(staged);
  });
  EXPECT_EQ(game.read("One.Vek"), "new one");
  EXPECT_EQ(game.read("two.vek"), "new two") << "the file keeps the sysop's spelling";
  size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(game.path)) ++entries;
  EXPECT_EQ(entries, 2u);
}

TEST(StagedFiles, WhatIsNeverCommittedIsThrownAway) {
  GameDirectory game(false);
  game.write("One.Vek", "old one");
  inGame(game, [] {
    StagedFiles staged;
    stageGameFile(staged, "One.Vek", "new one");
    stageGameFile(staged, "Two.Vek", "new two");
  });
  EXPECT_EQ(game.read("One.Vek"), "old one");
  EXPECT_FALSE(game.exists("Two.Vek"));
  size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(game.path)) ++entries;
  EXPECT_EQ(entries, 1u);
}

ino_t inodeOf(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

// A file written again with the bytes it holds is left as it is (the same inode: no new copy was
// saved); any other difference, one of size or of a single byte, is saved.
TEST(WriteUnlessSame, SavesOnlyWhatDiffers) {
  const struct {
    const char* name;
    const char* before;  // nullptr: no file
    const char* contents;
    bool saved;
  } cases[] = {
      {"no file yet", nullptr, "Rankings", true},
      {"the same bytes", "Rankings\r\n", "Rankings\r\n", false},
      {"one byte different", "Rankings\r\n", "Rankingz\r\n", true},
      {"a longer file beginning the same", "Rankings\r\nmore", "Rankings\r\n", true},
      {"a shorter file", "Rank", "Rankings\r\n", true},
      {"an empty file written empty", "", "", false},
  };
  for (const auto& c : cases) {
    GameDirectory game(false);
    if (c.before) game.write("Bulletin.Txt", c.before);
    const ino_t before = inodeOf(game.path + "/Bulletin.Txt");
    inGame(game, [&] { writeGameFileUnlessSame("Bulletin.Txt", c.contents); });
    EXPECT_EQ(game.read("Bulletin.Txt"), c.contents) << c.name;
    EXPECT_EQ(inodeOf(game.path + "/Bulletin.Txt") != before, c.saved) << c.name;
  }
}

// A commit cut short after its list was written: the next run finishes it, whichever copies it
// had already put in place.
TEST(StagedFiles, ACommitCutShortIsFinishedByTheNextRun) {
  GameDirectory game(false);
  game.write("One.Vek", "new one");  // put in place before the kill
  game.write("Two.Vek", "old two");
  game.write(".Two.Vek.4242.new", "new two");
  game.write("Three.Vek", "old three");
  game.write(".Three.Vek.4242.new", "new three");
  game.write(".Commit.Vek",
             ".One.Vek.4242.new\tOne.Vek\r\n.Two.Vek.4242.new\tTwo.Vek\r\n.Three.Vek.4242.new\tThree.Vek\r\n"
             ".Three.Vek.4242.new\t../Outside.Vek\r\n");
  inGame(game, [] { finishInterruptedCommit(); });
  EXPECT_EQ(game.read("One.Vek"), "new one");
  EXPECT_EQ(game.read("Two.Vek"), "new two");
  EXPECT_EQ(game.read("Three.Vek"), "new three");
  EXPECT_FALSE(game.exists(".Commit.Vek"));
  EXPECT_FALSE(game.exists(".Two.Vek.4242.new"));
  EXPECT_FALSE(std::filesystem::exists(game.path + "/../Outside.Vek")) << "a list names files of the game only";
  inGame(game, [] { finishInterruptedCommit(); });
  EXPECT_EQ(game.read("Three.Vek"), "new three") << "nothing to finish a second time";
}

TEST(RecordFileReader, GivesEveryRecordInOrderAcrossPieces) {
  const size_t size = 237, count = 1000;
  std::string bytes;
  for (size_t n = 0; n < count; ++n) bytes += std::string(size, static_cast<char>('A' + n % 26));
  GameDirectory game(false);
  game.write("Records.Vek", bytes);
  inGame(game, [&] {
    RecordFileReader reader;
    ASSERT_TRUE(openRecordFile("records.vek", size, reader));
    std::string_view record;
    size_t n = 0;
    for (; nextRecord(reader, record); ++n) {
      ASSERT_EQ(record, std::string(size, static_cast<char>('A' + n % 26))) << n;
    }
    EXPECT_EQ(n, count);
    RecordFileReader missing;
    EXPECT_FALSE(openRecordFile("Missing.Vek", size, missing));
  });
  game.write("Records.Vek", bytes + "part");
  EXPECT_EQ(inGameToItsEnd(game, [&] {
              RecordFileReader reader;
              openRecordFile("Records.Vek", size, reader);
              std::string_view record;
              while (nextRecord(reader, record)) {
              }
            }),
            3)
      << "a file that ends in part of a record is damaged";
}

// Texts whose lines end in every way, and lines longer than a reader gives, their ends and CRs on
// both sides of a piece's end.
std::vector<std::string> oddTexts() {
  const size_t piece = 65536;
  return {
      "one\r\ntwo\r\n",
      "one\ntwo",
      "\r\n\r\nthird\r\n",
      "",
      "\n",
      "\r",
      "a\rb\r\n",
      "a\r\r\nb\r",
      std::string(70000, 'x') + "\r\nnext\r\n" + std::string(100, 'y'),
      std::string(longestTextLine, 'x') + "\r\n" + std::string(longestTextLine, 'y') + "\n" +
          std::string(2 * longestTextLine, 'z') + "\r\n",
      std::string(longestTextLine - 1, 'x') + "\r\r\n" + std::string(longestTextLine, 'y') + "\r" +
          std::string(longestTextLine + 1, 'z'),
      std::string(piece - 1, 'x') + "\r\nafter a CR at the piece's end\r\n",
      std::string(piece - 1, 'x') + "\r" + "a CR inside a line, at the piece's end\r\n",
      std::string(3 * longestTextLine - 1, 'x') + "\r",
  };
}

// The lines in short: each line's length and its last character, for a failure's message.
std::string shape(const std::vector<std::string>& lines) {
  std::string shown;
  for (const std::string& line : lines)
    shown += std::to_string(line.size()) + (line.empty() ? "" : line.back() == '\r' ? "CR" : std::string(1, line.back())) + " ";
  return shown;
}

// The lines of a text as a viewer takes them: each line of more than longestTextLine characters
// goes on as the next ones.
std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  for (const std::string& line : textLines(text))
    for (size_t from = 0; from == 0 || from < line.size(); from += longestTextLine)
      lines.push_back(line.substr(from, longestTextLine));
  return lines;
}

TEST(TextFileReader, GivesTheLinesAsTextLinesDoesLongOnesCutOrSplit) {
  for (const std::string& text : oddTexts()) {
    for (auto longLines : {TextFileReader::LongLines::cut, TextFileReader::LongLines::split}) {
      GameDirectory game(false);
      game.write("Text.txt", text);
      std::vector<std::string> read;
      inGame(game, [&] {
        TextFileReader reader;
        ASSERT_TRUE(openTextFile("Text.txt", reader));
        reader.longLines = longLines;
        for (std::string line; readTextLine(reader, line);) read.push_back(line);
      });
      std::vector<std::string> expected = textLines(text);
      if (longLines == TextFileReader::LongLines::split) expected = splitLines(text);
      else
        for (std::string& line : expected) line.resize(std::min(line.size(), longestTextLine));
      EXPECT_EQ(shape(read), shape(expected)) << (longLines == TextFileReader::LongLines::split ? "split: " : "cut: ")
                                              << text.substr(0, 40) << " (" << text.size() << " bytes)";
      EXPECT_EQ(read, expected);
    }
  }
}

// The end of a text read backwards is what the reader going forwards gives last, and the count
// of its lines up to the number asked for.
TEST(TextFileReader, TheEndOfATextIsItsLastLineReadBackwards) {
  std::vector<std::string> texts = oddTexts();
  texts.push_back("1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7");
  texts.push_back(std::string(200000, 'x') + "\n1\n2\n3\n4\n");
  for (const std::string& text : texts) {
    for (size_t enough : {1, 5}) {
      GameDirectory game(false);
      game.write("Text.txt", text);
      TextFileEnd end;
      inGame(game, [&] { ASSERT_TRUE(readTextFileEnd("Text.txt", enough, end)); });
      std::vector<std::string> lines = textLines(text);
      EXPECT_EQ(end.lines, std::min(lines.size(), enough)) << text.substr(0, 40);
      std::string last = lines.empty() ? "" : lines.back();
      EXPECT_TRUE(end.lastLine == last.substr(0, longestTextLine)) << shape({end.lastLine}) << " " << text.substr(0, 40);
    }
  }
  GameDirectory game(false);
  inGame(game, [] {
    TextFileEnd end;
    EXPECT_FALSE(readTextFileEnd("Missing.txt", 5, end));
  });
}

}  // namespace
