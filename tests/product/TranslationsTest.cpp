// The product's messages in Brazilian Portuguese: every text its sources write as a sentence, and
// every text (or constant kName) they hand to the translation or complete the export's failure
// message with, read from the sources themselves, has a translation of its own in the bundle's
// pt_BR.lproj.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Loc.h"
#include "RunningProduct.h"

namespace {

namespace fs = std::filesystem;

// A C++ source read as code and string literals: the code with each literal (adjacent literals
// joined, as the compiler joins them) replaced by a mark '\x01' and its number, comments left out.
struct Source {
  std::string code;
  std::vector<std::string> literals;
};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The literal's bytes from just after its opening quote; i ends on its closing quote.
std::string ReadLiteral(const std::string& text, size_t& i) {
  std::string bytes;
  for (; i < text.size() && text[i] != '"'; ++i) {
    if (text[i] != '\\' || i + 1 >= text.size()) {
      bytes += text[i];
      continue;
    }
    const char c = text[++i];
    if (c == 'n') bytes += '\n';
    else if (c == 't') bytes += '\t';
    else if (c == 'x') {
      int value = 0;
      while (i + 1 < text.size() && HexDigit(text[i + 1]) >= 0) value = value * 16 + HexDigit(text[++i]);
      bytes += static_cast<char>(value);
    } else bytes += c;  // \" \\ \'
  }
  return bytes;
}

Source Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  const std::string text = all.str();
  Source source;
  bool joinable = false;  // only blanks since the last literal
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
      while (i < text.size() && text[i] != '\n') ++i;
      source.code += '\n';
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
      i = text.find("*/", i + 2);
      if (i == std::string::npos) break;
      ++i;
    } else if (c == '\'') {
      // A character literal, '"' among them.
      source.code += c;
      for (++i; i < text.size() && text[i] != '\''; ++i) {
        if (text[i] == '\\') ++i;
      }
      source.code += '\'';
    } else if (c == '"') {
      ++i;
      std::string bytes = ReadLiteral(text, i);
      if (joinable) {
        source.literals.back() += bytes;
      } else {
        source.code += '\x01' + std::to_string(source.literals.size()) + ' ';
        source.literals.push_back(bytes);
      }
      joinable = true;
      continue;
    } else {
      source.code += c;
    }
    if (!std::isspace(static_cast<unsigned char>(c))) joinable = false;
  }
  return source;
}

// Written as a sentence: a capital first, three words or more, and an end of a sentence.
bool IsSentence(const std::string& text) {
  if (text.empty() || text[0] < 'A' || text[0] > 'Z') return false;
  size_t blanks = 0;
  for (char c : text) blanks += c == ' ';
  const char last = text.back();
  return blanks >= 2 && (last == '.' || last == '!' || last == '?');
}

bool IsNameCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The literals inside the parentheses of every call of one of the functions, and the names of the
// constants (kName) handed to it.
void LiteralsOfCalls(const Source& source, const std::vector<std::string>& functions, std::set<std::string>& texts,
                     std::set<std::string>& constants) {
  for (const std::string& function : functions) {
    for (size_t at = source.code.find(function); at != std::string::npos; at = source.code.find(function, at + 1)) {
      const bool whole = at == 0 || !IsNameCharacter(source.code[at - 1]);
      size_t i = at + function.size();
      while (i < source.code.size() && std::isspace(static_cast<unsigned char>(source.code[i]))) ++i;
      if (!whole || i >= source.code.size() || source.code[i] != '(') continue;
      for (int depth = 0; i < source.code.size(); ++i) {
        const char c = source.code[i];
        if (c == '(') ++depth;
        if (c == ')' && --depth == 0) break;
        if (c == 'k' && !IsNameCharacter(source.code[i - 1]) && std::isupper(static_cast<unsigned char>(source.code[i + 1]))) {
          size_t end = i;
          while (end < source.code.size() && IsNameCharacter(source.code[end])) ++end;
          constants.insert(source.code.substr(i, end - i));
        }
        if (c != '\x01') continue;
        // An empty text is shown as nothing in every language.
        const std::string& literal = source.literals.at(std::stoul(source.code.substr(i + 1)));
        if (!literal.empty()) texts.insert(literal);
      }
    }
  }
}

// The texts the constants of those names are defined as ("kName = " and literals up to the ";").
void LiteralsOfConstants(const Source& source, const std::set<std::string>& constants, std::set<std::string>& texts) {
  for (const std::string& name : constants) {
    for (size_t at = source.code.find(name); at != std::string::npos; at = source.code.find(name, at + 1)) {
      size_t i = at + name.size();
      if ((at > 0 && IsNameCharacter(source.code[at - 1])) || (i < source.code.size() && IsNameCharacter(source.code[i])))
        continue;
      while (i < source.code.size() && std::isspace(static_cast<unsigned char>(source.code[i]))) ++i;
      if (i >= source.code.size() || source.code[i] != '=' || source.code[i + 1] == '=') continue;
      for (; i < source.code.size() && source.code[i] != ';'; ++i)
        if (source.code[i] == '\x01') texts.insert(source.literals.at(std::stoul(source.code.substr(i + 1))));
    }
  }
}

// The product's messages as its sources write them.
std::set<std::string> ProductMessages() {
  std::vector<Source> sources;
  for (const auto& entry : fs::directory_iterator(fs::path(KERBIX_SOURCE_DIR) / "product")) {
    const std::string extension = entry.path().extension().string();
    if (extension == ".cpp" || extension == ".h") sources.push_back(Read(entry.path()));
  }
  std::set<std::string> texts, constants;
  for (const Source& source : sources) {
    for (const std::string& literal : source.literals)
      if (IsSentence(literal)) texts.insert(literal);
    LiteralsOfCalls(source, {"LocTranslate", "Translated", "AbortRun"}, texts, constants);
  }
  for (const Source& source : sources) LiteralsOfConstants(source, constants, texts);
  return texts;
}

class Translations : public RunningProduct {
 protected:
  void SetUp() override {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) unsetenv(name);
    // The plug-in chooses its language as it starts.
    setenv("LANGUAGE", "pt_BR", 1);
    RunningProduct::SetUp();
    Start();
  }
  void TearDown() override {
    RunningProduct::TearDown();
    unsetenv("LANGUAGE");
  }
};

TEST_F(Translations, EveryMessageOfTheProductHasItsBrazilianPortugueseTranslation) {
  const std::set<std::string> messages = ProductMessages();
  // What the reading finds, of each kind: a sentence, a cause the export's failure is completed
  // with, a text handed to the translation with a blank to fill, a constant handed to it.
  for (const char* found : {"Not all regmarks are placed because not enough space in the current artboard.",
                            "the document copy could not be saved", "no free name for the preset file in %s",
                            "The custom materials file could not be read and was kept as:"})
    EXPECT_EQ(messages.count(found), 1u) << found;
  for (const std::string& text : messages) {
    EXPECT_TRUE(LocHasTranslation(text.c_str())) << "no translation: " << text;
    const std::string shown = LocTranslate(text.c_str());
    EXPECT_NE(shown, text) << "shown in English: " << text;
  }
  EXPECT_EQ(host.Violations(), 0);
}

}  // namespace
