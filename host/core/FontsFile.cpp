/*
 * Checks that an XML fonts file names at least one font file and that each one named can be read
 * and begins like a font. CheckFontsFile reads the text, AcceptedFonts gathers the names and
 * LooksLikeFont tests the first bytes. The first failure ends the check and is described in
 * problem.
 */
#include "kerbix/FontsFile.h"

#include <QString>
#include <QXmlStreamReader>
#include <cstring>
#include <vector>

#include "kerbix/HostFiles.h"

namespace kerbix_host {
namespace {

// The font files the fonts file accepts by name; globs with wildcards name no one file.
bool AcceptedFonts(const std::string& text, std::vector<std::string>* fonts, std::string* error) {
  // The byte array shares the text's memory without copying it, so the text must outlive the
  // reader.
  QXmlStreamReader xml(QByteArray::fromRawData(text.data(), static_cast<int>(text.size())));
  // Above zero only inside an acceptfont element; globs elsewhere are passed over.
  int accepting = 0;
  while (!xml.atEnd()) {
    const QXmlStreamReader::TokenType token = xml.readNext();
    if (token == QXmlStreamReader::StartElement) {
      if (xml.name() == QLatin1String("acceptfont")) {
        ++accepting;
      } else if (accepting > 0 && xml.name() == QLatin1String("glob")) {
        // Reads through the glob's end tag; a child element inside it raises an error and ends the
        // loop.
        const QString glob = xml.readElementText().trimmed();
        if (xml.hasError()) break;
        if (!glob.contains(QLatin1Char('*')) && !glob.contains(QLatin1Char('?')) && !glob.contains(QLatin1Char('[')))
          fonts->push_back(glob.toStdString());
      }
    } else if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("acceptfont")) {
      --accepting;
    }
  }
  // The reader is also at its end after an error, so leaving the loop does not prove the file was
  // read whole.
  if (xml.hasError()) {
    *error = xml.errorString().toStdString() + " at line " + std::to_string(xml.lineNumber());
    return false;
  }
  return true;
}

// The tag a font file begins with.
constexpr size_t kFontTagSize = 4;

// Whether the bytes begin as a TrueType or OpenType font (or a collection of them) begins.
bool LooksLikeFont(const char* data, size_t size) {
  if (size < kFontTagSize) return false;
  // The first tag holds zero bytes, at which a string comparison would stop.
  for (const char* tag : {"\x00\x01\x00\x00", "OTTO", "true", "typ1", "ttcf"})
    if (std::memcmp(data, tag, kFontTagSize) == 0) return true;
  return false;
}

}  // namespace

bool CheckFontsFile(const std::string& path, std::string* problem) {
  std::string text, error;
  if (!ReadRegularFile(path, text, &error)) {
    *problem = "the fonts file cannot be used: " + error;
    return false;
  }
  std::vector<std::string> fonts;
  if (!AcceptedFonts(text, &fonts, &error)) {
    *problem = "the fonts file " + path + " cannot be read: " + error;
    return false;
  }
  // A file whose only accepted glob is *.ttf ends here too.
  if (fonts.empty()) {
    *problem = "the fonts file " + path + " lists no font file";
    return false;
  }
  for (const std::string& font : fonts) {
    std::string start;
    if (!ReadRegularFileStart(font, kFontTagSize, start, &error)) {
      *problem = "a font the fonts file " + path + " lists cannot be used: " + error;
      return false;
    }
    if (!LooksLikeFont(start.data(), start.size())) {
      *problem = "a font the fonts file " + path + " lists cannot be used: " + font + " is not a font file";
      return false;
    }
  }
  return true;
}

}  // namespace kerbix_host
