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
    readGameFile("One.Vek", before);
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

TEST(TextFileReader, GivesTheLinesAsTextLinesDoes) {
  const std::string texts[] = {
      "one\r\ntwo\r\n",
      "one\ntwo",
      "\r\n\r\nthird\r\n",
      "",
      "a\rb\r\n",
      std::string(70000, 'x') + "\r\nnext\r\n" + std::string(100, 'y'),
  };
  for (const std::string& text : texts) {
    GameDirectory game(false);
    game.write("Text.txt", text);
    std::vector<std::string> read;
    inGame(game, [&] {
      TextFileReader reader;
      ASSERT_TRUE(openTextFile("Text.txt", reader));
      for (std::string line; readTextLine(reader, line);) read.push_back(line);
    });
    std::vector<std::string> expected = textLines(text);
    for (std::string& line : expected) line.resize(std::min(line.size(), longestTextLine));
    EXPECT_EQ(read, expected) << text.substr(0, 40);
  }
}

}  // namespace
