// Any bytes as Scores.Vek: the loader takes a file of 50 records or ends the program as for a
// damaged file; each record read is written back to bytes that read as the same record.
#include "data/climber_table.h"
#include "testing/fuzz_target.h"
#include "testing/fuzz_world.h"

VEKHOLD_FUZZ_TARGET(climber_table) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  // Short inputs are most often a table of free slots with the input written over its start.
  if (size < climberSlots * climberRecordSize && size % 2 == 0) {
    std::string table;
    for (int slot = 1; slot <= climberSlots; ++slot) table += encodeClimber(ClimberRecord{});
    bytes = bytes + table.substr(bytes.size());
  }
  writeFuzzFile(scoresFileName, bytes);
  ClimberTable table;
  if (!runToProgramEnd([&] { table = loadClimberTable(); })) return 0;
  fuzzCheck(bytes.size() == climberSlots * climberRecordSize, "scores", "a table of the wrong size was loaded");
  for (int slot = 1; slot <= climberSlots; ++slot) {
    const ClimberRecord& c = table[slot];
    fuzzCheck(c.alias.size() <= 255 && c.realName.size() <= 25, "scores", "a name longer than its field");
    fuzzCheck(decodeClimber(encodeClimber(c)) == c, "scores", "a record that does not read back as itself");
  }
  return 0;
}
