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
  QXmlStreamReader xml(QByteArray::fromRawData(text.data(), static_cast<int>(text.size())));
  int accepting = 0;
  while (!xml.atEnd()) {
    const QXmlStreamReader::TokenType token = xml.readNext();
    if (token == QXmlStreamReader::StartElement) {
      if (xml.name() == QLatin1String("acceptfont")) {
        ++accepting;
      } else if (accepting > 0 && xml.name() == QLatin1String("glob")) {
        const QString glob = xml.readElementText().trimmed();
        if (xml.hasError()) break;
        if (!glob.contains(QLatin1Char('*')) && !glob.contains(QLatin1Char('?')) && !glob.contains(QLatin1Char('[')))
          fonts->push_back(glob.toStdString());
      }
    } else if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("acceptfont")) {
      --accepting;
    }
  }
  if (xml.hasError()) {
    *error = xml.errorString().toStdString() + " at line " + std::to_string(xml.lineNumber());
    return false;
  }
  return true;
}

// Whether the bytes begin as a TrueType or OpenType font (or a collection of them) begins.
bool LooksLikeFont(const char* data, size_t size) {
  if (size < 4) return false;
  for (const char* tag : {"\x00\x01\x00\x00", "OTTO", "true", "typ1", "ttcf"})
    if (std::memcmp(data, tag, 4) == 0) return true;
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
  if (fonts.empty()) {
    *problem = "the fonts file " + path + " lists no font file";
    return false;
  }
  for (const std::string& font : fonts) {
    RegularFileStream stream;
    const char* data = nullptr;
    size_t size = 0;
    if (!stream.Open(font, &error)) {
      *problem = "a font the fonts file " + path + " lists cannot be used: " + error;
      return false;
    }
    if (!stream.Next(&data, &size) && !stream.Error().empty()) {
      *problem = "a font the fonts file " + path + " lists cannot be used: " + stream.Error();
      return false;
    }
    if (!LooksLikeFont(data, size)) {
      *problem = "a font the fonts file " + path + " lists cannot be used: " + font + " is not a font file";
      return false;
    }
  }
  return true;
}

}  // namespace kerbix_host
