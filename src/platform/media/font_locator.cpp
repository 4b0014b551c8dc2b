/*
 * Finds a font file for a family and weight in two steps, the first answer winning. The packaged
 * file is found by its name, mapped and checked with FreeType; failing that, fontconfig is asked
 * and its answer kept only when the family agrees. A build with VANTREL_NO_FONTCONFIG ends after
 * the first step. Failures at either step come back as an empty optional, without a reason.
 */
#include "platform/media/font_locator.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <span>
#include <system_error>

#include "platform/files/mapped_file.h"

#ifndef VANTREL_NO_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace vantrel {

namespace {

// "DejaVu Sans", bold: "DejaVuSans-Bold.ttf".
std::string PackagedFileName(const std::string& family, bool bold) {
  std::string name = family;
  name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
  return name + (bold ? "-Bold" : "") + ".ttf";
}

// Whether the font in `bytes` is the upright face of that family and weight.
bool IsFace(std::span<const std::byte> bytes, const std::string& family, bool bold) {
  // A library for this one call keeps the check free of shared state; it is released on each path
  // once it exists.
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) return false;
  bool matches = false;
  FT_Face face = nullptr;
  // FreeType reads from these bytes without copying them, so they must stay mapped until the face
  // is done.
  if (FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(bytes.data()),
                         static_cast<FT_Long>(bytes.size()), 0, &face) == 0) {
    // A font may carry no family name. The comparison is exact, case and spaces included.
    matches = face->family_name != nullptr && family == face->family_name &&
              ((face->style_flags & FT_STYLE_FLAG_BOLD) != 0) == bold &&
              (face->style_flags & FT_STYLE_FLAG_ITALIC) == 0;
    FT_Done_Face(face);
  }
  FT_Done_FreeType(library);
  return matches;
}

std::optional<FontFile> FindPackagedFontFile(const std::string& family, bool bold,
                                             const std::filesystem::path& folder) {
  const std::filesystem::path path = folder / PackagedFileName(family, bold);
  // With the error code, a missing folder gives false here instead of an exception.
  std::error_code error;
  // Looked at first, so that nothing but a regular file is ever opened (a FIFO would block).
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  const MappedFile::Result mapped = MappedFile::Open(path);
  // The mapping serves only this check; the caller gets the path and opens the file itself.
  if (!mapped.file || !IsFace(mapped.file->bytes(), family, bold)) return std::nullopt;
  return FontFile{path.string(), family};
}

#ifdef VANTREL_NO_FONTCONFIG
// Without fontconfig (the browser) only the packaged file counts.
std::optional<FontFile> AskFontconfig(const std::string&, bool) { return std::nullopt; }
#else
std::optional<FontFile> AskFontconfig(const std::string& family, bool bold) {
  // Loaded once for the process (the first load costs milliseconds, later lookups nothing)
  // and kept, as the fonts it describes are.
  static FcConfig* const kConfig = FcInitLoadConfigAndFonts();
  // A failed load is kept too, so later calls return here without trying again.
  if (kConfig == nullptr) return std::nullopt;
  FcPattern* pattern = FcPatternCreate();
  if (pattern == nullptr) return std::nullopt;
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  // The configuration's own rules come first, then the defaults fill what is still unset; the
  // match needs both done before it.
  FcConfigSubstitute(kConfig, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);

  std::optional<FontFile> found;
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(kConfig, pattern, &result);
  if (match != nullptr) {
    FcChar8* file = nullptr;
    FcChar8* matchedFamily = nullptr;
    // Both strings belong to the match, so they are copied into the result before it is destroyed.
    // Only the first family name of the match is compared.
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
#endif

}  // namespace

std::optional<FontFile> FindFontFile(const std::string& family, bool bold,
                                     const std::filesystem::path& packageFolder) {
  if (auto packaged = FindPackagedFontFile(family, bold, packageFolder)) return packaged;
  return AskFontconfig(family, bold);
}

}  // namespace vantrel
