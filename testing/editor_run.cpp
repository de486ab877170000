#include "testing/editor_run.h"

#include <stdexcept>

GameState gameFileState(const GameDirectory& game) {
  std::string bytes = game.read("Game.Vek");
  if (bytes.size() != gameStateRecordSize) throw std::runtime_error("Game.Vek is not one record");
  return decodeGameState(bytes);
}

std::vector<QuestionRecord> plainQuestions(const GameDirectory& game, const std::string& name) {
  std::string bytes = game.read(name);
  std::vector<QuestionRecord> records;
  for (size_t at = 0; at + questionRecordSize <= bytes.size(); at += questionRecordSize) {
    QuestionRecord stored = decodeQuestion(std::string_view(bytes).substr(at, questionRecordSize));
    records.push_back({scrambleText(stored.question), scrambleText(stored.answer)});
  }
  return records;
}
