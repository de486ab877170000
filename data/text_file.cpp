#include "data/text_file.h"

bool openTextFile(std::string_view name, TextFileReader& reader) {
  reader.piece = {};
  reader.at = 0;
  reader.ended = false;
  return openGameFileReader(name, reader.file);
}

bool readTextLine(TextFileReader& reader, std::string& line) {
  line.clear();
  bool any = false;
  for (;;) {
    if (reader.at == reader.piece.size()) {
      reader.at = 0;
      if (!reader.ended && reader.beforePiece) reader.beforePiece();
      if (reader.ended || !readGamePiece(reader.file, reader.piece)) {
        reader.ended = true;
        reader.piece = {};
        break;
      }
    }
    any = true;
    size_t end = reader.piece.find('\n', reader.at);
    size_t stop = end == std::string::npos ? reader.piece.size() : end;
    if (line.size() < longestTextLine)
      line.append(reader.piece.substr(reader.at, std::min(stop - reader.at, longestTextLine - line.size())));
    reader.at = end == std::string::npos ? stop : end + 1;
    if (end != std::string::npos) break;
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return any;
}

