// libFuzzer's entry for one target, chosen when built (GLIDEFALL_FUZZ_TARGET).
#include "fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Fuzz::Target target = Fuzz::Find(GLIDEFALL_FUZZ_TARGET);
  target(data, size);
  return 0;
}
