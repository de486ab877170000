#include "data/text_file.h"

#include <algorithm>
#include <cstring>

namespace {

// The reader's place at the top of the file.
void startAtTheTop(TextFileReader& reader) {
  reader.piece = {};
  reader.at = 0;
  reader.ended = false;
  reader.carriedReturn = false;
}

// The next piece when the last one is used up; false at the end of the file.
bool havePiece(TextFileReader& reader) {
  if (reader.at < reader.piece.size()) return true;
  reader.at = 0;
  if (reader.ended || !readGamePiece(reader.file, reader.piece)) {
    reader.ended = true;
    reader.piece = {};
    return false;
  }
  return true;
}

// Adds the line's part of the piece to `line`, up to one byte more than a line may hold (which may
// be the CR of its line end), the rest skipped; true once its line end is passed.
bool cutLinePart(TextFileReader& reader, std::string& line, bool& skipped) {
  size_t end = reader.piece.find('\n', reader.at);
  size_t stop = end == std::string_view::npos ? reader.piece.size() : end;
  size_t take = std::min(stop - reader.at, longestTextLine + 1 - line.size());
  line.append(reader.piece.substr(reader.at, take));
  skipped = skipped || take < stop - reader.at;
  reader.at = end == std::string_view::npos ? stop : end + 1;
  return end != std::string_view::npos;
}

enum class LinePart { more, ended, split };

// Adds to `line` up to one byte more than a line may hold, which can only be the CR of its line
// end: a line longer than that is given in parts, and the part that is not its end keeps a CR it
// ends in, which is the line's text and no line end.
LinePart splitLinePart(TextFileReader& reader, std::string& line) {
  if (line.size() > longestTextLine) {  // it ends in a CR: what follows it decides
    if (reader.piece[reader.at] == '\n') {
      ++reader.at;
      return LinePart::ended;
    }
    line.pop_back();
    reader.carriedReturn = true;
    return LinePart::split;
  }
  size_t end = reader.piece.find('\n', reader.at);
  size_t stop = end == std::string_view::npos ? reader.piece.size() : end;
  size_t take = std::min(stop - reader.at, longestTextLine + 1 - line.size());
  line.append(reader.piece.substr(reader.at, take));
  reader.at += take;
  if (reader.at == end) {
    ++reader.at;
    return LinePart::ended;
  }
  if (line.size() <= longestTextLine || line.back() == '\r') return LinePart::more;
  // A byte past the longest line starts the next part; it was taken from this piece.
  line.pop_back();
  --reader.at;
  return LinePart::split;
}

}  // namespace

bool openTextFile(std::string_view name, TextFileReader& reader) {
  startAtTheTop(reader);
  return openGameFileReader(name, reader.file);
}

void rewindTextFile(TextFileReader& reader) {
  moveGameFileReader(reader.file, 0);
  startAtTheTop(reader);
}

bool readTextLine(TextFileReader& reader, std::string& line) {
  line.clear();
  bool any = reader.carriedReturn;
  if (reader.carriedReturn) line = "\r";
  reader.carriedReturn = false;
  bool split = reader.longLines == TextFileReader::LongLines::split, skipped = false;
  LinePart part = LinePart::more;
  while (part == LinePart::more && havePiece(reader)) {
    any = true;
    if (split) part = splitLinePart(reader, line);
    else if (cutLinePart(reader, line, skipped)) part = LinePart::ended;
  }
  // The CR of the line end is only there when the whole line is.
  if (part != LinePart::split && !skipped && !line.empty() && line.back() == '\r') line.pop_back();
  line.resize(std::min(line.size(), longestTextLine));
  return any;
}

namespace {

// The piece of the file read last on the way back from its end: its bytes from `start` on.
struct PieceBehind {
  std::string bytes;
  off_t start = 0;
};

// Where the last line end before `before` is, walking back piece by piece; -1 when there is none.
// A piece is read once, however many of the line ends looked for it holds.
off_t lineEndBefore(GameFileReader& file, off_t before, PieceBehind& piece) {
  constexpr off_t pieceSize = 65536;
  while (before > 0) {
    if (before <= piece.start || before > piece.start + static_cast<off_t>(piece.bytes.size())) {
      piece.start = std::max<off_t>(0, before - pieceSize);
      piece.bytes.resize(static_cast<size_t>(before - piece.start));
      readGameFileAt(file, piece.bytes.data(), piece.bytes.size(), piece.start);
    }
    if (const void* end = memrchr(piece.bytes.data(), '\n', static_cast<size_t>(before - piece.start)))
      return piece.start + (static_cast<const char*>(end) - piece.bytes.data());
    before = piece.start;
  }
  return -1;
}

}  // namespace

bool readTextFileEnd(std::string_view name, size_t enough, TextFileEnd& end, void (*beforePiece)()) {
  end = {};
  GameFileReader file;
  if (!openGameFileReader(name, file)) return false;
  file.beforePiece = beforePiece;
  if (file.size == 0 || enough == 0) return true;
  PieceBehind piece;
  char lastByte = 0;
  readGameFileAt(file, &lastByte, 1, file.size - 1);
  // The last line ends at the end of the file, or at a line end there, which starts no line.
  off_t lastEnd = lastByte == '\n' ? file.size - 1 : file.size;
  off_t lineEnd = lineEndBefore(file, lastEnd, piece);
  off_t lastStart = lineEnd + 1;
  end.lines = 1;
  while (lineEnd >= 0 && end.lines < enough) {
    ++end.lines;
    lineEnd = lineEndBefore(file, lineEnd, piece);
  }
  off_t length = lastEnd - lastStart;
  end.lastLine.resize(static_cast<size_t>(std::min<off_t>(length, longestTextLine + 1)));
  readGameFileAt(file, end.lastLine.data(), end.lastLine.size(), lastStart);
  if (length <= static_cast<off_t>(longestTextLine + 1) && !end.lastLine.empty() && end.lastLine.back() == '\r')
    end.lastLine.pop_back();
  end.lastLine.resize(std::min(end.lastLine.size(), longestTextLine));
  return true;
}
