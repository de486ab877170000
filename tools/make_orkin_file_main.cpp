// make-orkin-file SOURCE OUTPUT: builds Orkin.dat, the Trading Post's topics, from its plain-text
// source (game/Orkin.txt, whose header gives the layout) with the game's own records and
// scrambling, so that the topics stay reviewable and the same text always gives the same bytes. A
// topic that breaks the layout or a field's limits is refused, naming its line, never cut to fit.
#include "data/orkin_topics.h"
#include "tools/data_file_tool.h"

namespace {

std::string orkinFile(std::string_view text, std::vector<std::string>& faults) {
  std::string bytes;
  for (const OrkinTopic& topic : orkinTopicsFromSource(text, faults)) bytes += encodeOrkinTopic(topic);
  return bytes;
}

}  // namespace

int main(int argc, char** argv) { return runDataFileTool(argc, argv, "make-orkin-file", orkinFile); }
