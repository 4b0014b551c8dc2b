// Feeds arbitrary bytes to the cloud-copy reader. Besides not crashing, anything it accepts
// must be a map the writer can write and that reads back the same.
#include <cstdlib>

#include "persistence/cloud_copy.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const vantrel::StringMapReadResult read = vantrel::Util::ByteArrayToDict(std::span(data, size));
  if (!read.map) {
    if (read.error.empty()) std::abort();
    return 0;
  }
  const auto written = vantrel::Util::DictionaryToByteArray(*read.map);
  if (!written) std::abort();
  const vantrel::StringMapReadResult again = vantrel::Util::ByteArrayToDict(*written);
  if (!again.map || *again.map != *read.map) std::abort();
  return 0;
}
