#include "platform/media/font_locator.h"

#include <fontconfig/fontconfig.h>

namespace vantrel {

std::optional<FontFile> FindFontFile(const std::string& family, bool bold) {
  // Loaded once for the process (the first load costs milliseconds, later lookups nothing)
  // and kept, as the fonts it describes are.
  static FcConfig* const config = FcInitLoadConfigAndFonts();
  if (config == nullptr) return std::nullopt;
  FcPattern* pattern = FcPatternCreate();
  if (pattern == nullptr) return std::nullopt;
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);

  std::optional<FontFile> found;
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  if (match != nullptr) {
    FcChar8* file = nullptr;
    FcChar8* matchedFamily = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
        FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) == FcResultMatch &&
        family == reinterpret_cast<const char*>(matchedFamily)) {
      found = FontFile{reinterpret_cast<const char*>(file),
                       reinterpret_cast<const char*>(matchedFamily)};
    }
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return found;
}

}  // namespace vantrel
