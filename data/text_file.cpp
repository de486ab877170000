#include "data/text_file.h"

std::vector<std::string> textLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string line(text.substr(start, end - start));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

std::string dosLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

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

