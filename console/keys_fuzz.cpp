// Arbitrary bytes, in arbitrary pieces, with arbitrary pauses between them: the decoder must
// hand out nothing but bytes and whole extended keys, and never let its sequence buffer run over.
#include <string>

#include "console/keys.h"
#include "testing/fuzz_input.h"
#include "testing/fuzz_target.h"

namespace {

void checkKeys(bool holds, const char* what) { fuzzCheck(holds, "key decoder", what); }

bool isKnownScanCode(int key) {
  using namespace scan;
  return (key >= f1 && key <= f10) || key == f11 || key == f12 || key == home || key == up ||
         key == pageUp || key == left || key == right || key == end || key == down ||
         key == pageDown || key == insert || key == del || key == backTab;
}

// Takes every key the last call produced; the extended keys must not be split from their scan code.
void takeBatch(KeyDecoder& decoder) {
  bool wantScanCode = false;
  while (keysWaiting(decoder)) {
    int key = keysTake(decoder);
    checkKeys(key >= 0 && key <= 255, "a key outside 0..255");
    if (wantScanCode) {
      checkKeys(isKnownScanCode(key), "an extended key without a scan code");
      wantScanCode = false;
    } else {
      wantScanCode = key == 0;
    }
  }
  checkKeys(!wantScanCode, "an extended key split from its scan code");
}

}  // namespace

VEKHOLD_FUZZ_TARGET(keys) {
  FuzzInput input{data, size};
  KeyDecoder decoder;
  Centis now = 0;
  while (input.left() > 0) {
    // The steering bytes come from the end of the input, the bytes fed from its front.
    uint8_t step = input.number<uint8_t>();
    if (step & 0x80) {
      now += step & 0x1F;
      keysTimePassed(decoder, now);
      Centis deadline = keysDeadline(decoder);
      checkKeys(deadline == -1 || deadline > now, "a deadline left behind after the time passed");
    } else {
      keysFeed(decoder, input.bytes(1 + (step & 0x3F)), now);
    }
    checkKeys(decoder.sequenceLength >= 0 && decoder.sequenceLength < KeyDecoder::maxSequence,
          "the sequence buffer ran over");
    takeBatch(decoder);
  }
  return 0;
}
