// Loads any bytes as a TZX file and opens every data block as the Data Window
// does: "View data" and "View as" BASIC listing, decoded and raw, then lists
// the BASIC view over what it shows. Hostile Decode info records, headers and
// cut data must give a clean result or a clean refusal.
#include <cstdint>
#include <cstdlib>

#include "fuzz_tape.h"
#include "script/decode_info.h"
#include "tape/errors.h"
#include "views/basic_view.h"
#include "views/view_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TTape tape;
  const int code = LoadFuzzInput(tape, data, size, ".tzx");
  if (code < 0 || code >= 16) return 0;
  TScriptMachine machine;

  for (int block = 1; block <= tape.LastBlock; ++block) {
    if (!IsDecodableBlock(tape.BlockId(block))) continue;
    for (const int view : {-1, 2}) {
      for (const bool raw : {false, true}) {
        TViewDataOptions options;
        options.View = view;
        options.Raw = raw;
        try {
          const TViewData shown = ViewDataOf(machine, tape, block, TRadix{}, options);
          if (shown.View < 0 || shown.View > 5 || shown.BaseAddress < 0 || shown.BaseAddress > 65535)
            std::abort();
          const TMemoryImage memory{shown.Bytes.data(), int64_t(shown.Bytes.size()), shown.BaseAddress,
                                    shown.ReverseOrder};
          BasicViewLines(memory, shown.ProgAddress.value_or(shown.BaseAddress), shown.VarsAddress.value_or(0),
                         {});
        } catch (const EConvertError&) {
          // a block without data: refused with a message
        }
      }
    }
  }
  return 0;
}
