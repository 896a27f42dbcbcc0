/*
 * Moves colour and material records to and from a property tree. Reading goes from FromJson
 * through RecordFromJson to the record's FromTree, and from there to the colour overloads;
 * property-tree errors on the way become an empty optional. Writing goes through the ToTree
 * overloads, whose errors reach the caller. In both directions the kind number decides which array
 * of components is used, so the keys and the order of values must stay the same in FromTree and
 * ToTree.
 */
#include "CastUtils.h"

#include <boost/property_tree/json_parser.hpp>
#include <locale>
#include <sstream>
#include <vector>

#include "AICustomColor.h"
#include "SuitePointers.h"

namespace pt = boost::property_tree;
using Tree = CastUtils::Tree;

namespace {

// ptree_bad_data is a ptree_error, so RecordFromJson catches what is thrown here.
[[noreturn]] void Fail(const char* text) { throw pt::ptree_bad_data(text, std::string()); }

// The first count values of the named array; fewer values fail with the text.
std::vector<double> Values(const Tree& tree, const char* key, size_t count, const char* failure) {
  std::vector<double> values;
  // A missing array is treated like one that is too short.
  auto array = tree.get_child_optional(key);
  if (array) {
    for (const auto& item : *array) {
      // Stops before reading a surplus value, so where three are wanted a fourth is ignored, even
      // if it is not a number.
      if (values.size() == count) break;
      values.push_back(CastUtils::ReadReal(item.second));
    }
  }
  if (values.size() < count) Fail(failure);
  return values;
}

// Array elements are children with empty keys, which the writer turns into a JSON array. add_child
// appends and does not replace, so the tree must not hold the key yet.
void PutValues(Tree& tree, const char* key, const std::vector<double>& values) {
  Tree array;
  for (double value : values) array.push_back(std::make_pair(std::string(), Tree(CastUtils::FormatReal(value))));
  tree.add_child(key, array);
}

template <class T>
T Parse(const std::string& text, const char* what) {
  std::istringstream in(text);
  in.imbue(std::locale::classic());
  T value{};
  in >> value;
  // The whole text must be used up: "1.5 " passes as a number, but "3.0" fails as an integer
  // because ".0" is left. A value out of range sets the fail bit and is refused too.
  if (in.fail() || !(in >> std::ws).eof()) throw pt::ptree_bad_data(std::string("invalid ") + what, text);
  return value;
}

// Both empty handlers fall through to the empty optional, and a half-filled record is lost with
// the try block. Exceptions of other types pass to the caller.
template <class Record>
std::optional<Record> RecordFromJson(const std::string& text) {
  try {
    std::istringstream in(text);
    Tree tree;
    pt::read_json(in, tree);
    Record record;
    CastUtils::FromTree(tree, record);
    return record;
  } catch (const pt::ptree_error&) {
  } catch (const ai::Error&) {
  }
  return std::nullopt;
}

// The name of an element: a text, not an object or array (whose own text would read as empty).
ai::UnicodeString Name(const Tree& tree) {
  const Tree& name = tree.get_child("name");
  if (!name.empty()) Fail("invalid name");
  return ai::UnicodeString(name.data());
}

}  // namespace

// Only the node's own text is read, so an object or array, which has none, fails as an invalid
// number.
double CastUtils::ReadReal(const Tree& tree) { return Parse<double>(tree.data(), "number"); }

int CastUtils::ReadInteger(const Tree& tree) { return Parse<int>(tree.data(), "integer"); }

// Case matters in the value, though not in the keys: "True" is refused.
bool CastUtils::ReadBoolean(const Tree& tree) {
  const std::string& text = tree.data();
  if (text == "true" || text == "1") return true;
  if (text == "false" || text == "0") return false;
  throw pt::ptree_bad_data("invalid boolean", text);
}

// Seventeen digits bring back the same double on reading; 0.1 is written as 0.10000000000000001.
std::string CastUtils::FormatReal(double value) {
  std::ostringstream out;
  out.imbue(std::locale::classic());
  out.precision(17);
  out << value;
  return out.str();
}

// Boost's writer puts every value in quotes, so numbers and booleans leave here as JSON strings
// and the Read functions have to accept that form.
std::string CastUtils::ToJson(const Tree& tree) {
  std::ostringstream out;
  pt::write_json(out, tree, true);
  return out.str();
}

// The flag is read first because it decides which colour key must be present. A missing key
// throws, with the fields set so far kept; the colour not chosen is left alone.
void CastUtils::FromTree(const Tree& tree, AIColorWrapper& record) {
  record.name = Name(tree);
  record.isCustomDataModel = ReadBoolean(tree.get_child("isCustomDataModel"));
  if (record.isCustomDataModel)
    FromTree(tree.get_child("customColor"), record.customColor);
  else
    FromTree(tree.get_child("color"), record.color);
}

void CastUtils::FromTree(const Tree& tree, AIColor& color) {
  color = AIColor{};
  // The number is cast unchecked, and the default case below rejects what is not handled. That
  // includes kCustomColor, which refers to a colour of a document.
  color.kind = static_cast<AIColorTag>(ReadInteger(tree.get_child("kind")));
  switch (color.kind) {
    case kGrayColor:
      color.c.g.gray = Values(tree, "gray", 1, "invalid color")[0];
      break;
    case kFourColor: {
      std::vector<double> v = Values(tree, "cmyk", 4, "invalid color");
      color.c.f = AIFourColorStyle{v[0], v[1], v[2], v[3]};
      break;
    }
    case kThreeColor: {
      std::vector<double> v = Values(tree, "rgb", 3, "invalid color");
      color.c.rgb = AIThreeColorStyle{v[0], v[1], v[2]};
      break;
    }
    case kNoneColor:
      break;
    default:
      Fail("invalid color");
  }
}

void CastUtils::FromTree(const Tree& tree, AICustomColor& color) {
  // Clearing first keeps components of an earlier kind from staying behind in the record.
  color = AICustomColor{};
  color.kind = static_cast<AICustomColorTag>(ReadInteger(tree.get_child("kind")));
  color.flag = static_cast<AICustomColorFlags>(ReadInteger(tree.get_child("flag")));
  switch (color.kind) {
    case kCustomFourColor: {
      std::vector<double> v = Values(tree, "cmyk", 4, "invalid color values");
      color.c.f = AIFourColorStyle{v[0], v[1], v[2], v[3]};
      break;
    }
    case kCustomThreeColor: {
      std::vector<double> v = Values(tree, "rgb", 3, "invalid color values");
      color.c.rgb = AIThreeColorStyle{v[0], v[1], v[2]};
      break;
    }
    case kCustomLabColor: {
      std::vector<double> v = Values(tree, "lab", 3, "invalid color values");
      color.c.lab = AILabColorStyle{v[0], v[1], v[2]};
      break;
    }
    default:
      Fail("invalid color kind");
  }
}

void CastUtils::FromTree(const Tree& tree, MaterialWrapper& record) {
  record.name = Name(tree);
}

void CastUtils::ToTree(const AIColorWrapper& record, Tree& tree) {
  tree.put("name", record.name.as_UTF8());
  // FromTree for AIColor refuses kCustomColor, so this record could not be read back under
  // "color". It is written as if isCustomDataModel were true and comes back with the definition in
  // customColor.
  if (!record.isCustomDataModel && record.color.kind == kCustomColor) {
    // A document's custom colour is stored as its definition, which outlives the document.
    AICustomColor definition{};
    // The suite pointer is tested before it is used; a null suite and a failed lookup both throw,
    // with only the name in the tree so far.
    if (!sAICustomColor || sAICustomColor->GetCustomColor(record.color.c.c.color, &definition) != kSPNoError)
      throw pt::ptree_error("runtime error!");
    tree.put("isCustomDataModel", "true");
    Tree custom;
    ToTree(definition, custom);
    tree.add_child("customColor", custom);
    return;
  }
  tree.put("isCustomDataModel", record.isCustomDataModel ? "true" : "false");
  Tree colour;
  if (record.isCustomDataModel) {
    ToTree(record.customColor, colour);
    tree.add_child("customColor", colour);
  } else {
    ToTree(record.color, colour);
    tree.add_child("color", colour);
  }
}

void CastUtils::ToTree(const AIColor& color, Tree& tree) {
  // Checking the kind before the first put leaves the tree unchanged when the colour is not
  // supported.
  switch (color.kind) {
    case kGrayColor:
    case kFourColor:
    case kThreeColor:
    case kNoneColor:
    case kCustomColor:
      break;
    default:
      Fail("color type not supported");
  }
  tree.put("kind", std::to_string(color.kind));
  switch (color.kind) {
    case kGrayColor:
      PutValues(tree, "gray", {color.c.g.gray});
      break;
    case kFourColor:
      PutValues(tree, "cmyk", {color.c.f.cyan, color.c.f.magenta, color.c.f.yellow, color.c.f.black});
      break;
    case kThreeColor:
      PutValues(tree, "rgb", {color.c.rgb.red, color.c.rgb.green, color.c.rgb.blue});
      break;
    // The AIColorWrapper overload converts this kind itself, so only direct callers reach this
    // case. If the lookup fails, "kind" is already in the tree.
    case kCustomColor: {
      AICustomColor definition{};
      if (!sAICustomColor || sAICustomColor->GetCustomColor(color.c.c.color, &definition) != kSPNoError)
        Fail("can't get custom color");
      Tree custom;
      ToTree(definition, custom);
      tree.add_child("custom", custom);
      break;
    }
    default:
      break;
  }
}

void CastUtils::ToTree(const AICustomColor& color, Tree& tree) {
  // With other kinds refused here, the last branch below can take the colour as Lab without a
  // test.
  if (color.kind != kCustomFourColor && color.kind != kCustomThreeColor && color.kind != kCustomLabColor)
    Fail("invalid color mode");
  tree.put("kind", std::to_string(color.kind));
  tree.put("flag", std::to_string(color.flag));
  if (color.kind == kCustomFourColor)
    PutValues(tree, "cmyk", {color.c.f.cyan, color.c.f.magenta, color.c.f.yellow, color.c.f.black});
  else if (color.kind == kCustomThreeColor)
    PutValues(tree, "rgb", {color.c.rgb.red, color.c.rgb.green, color.c.rgb.blue});
  else
    PutValues(tree, "lab", {color.c.lab.l, color.c.lab.a, color.c.lab.b});
}

void CastUtils::ToTree(const MaterialWrapper& record, Tree& tree) { tree.put("name", record.name.as_UTF8()); }

std::optional<AIColorWrapper> AIColorWrapper::FromJson(const std::string& text) {
  return RecordFromJson<AIColorWrapper>(text);
}

std::optional<MaterialWrapper> MaterialWrapper::FromJson(const std::string& text) {
  return RecordFromJson<MaterialWrapper>(text);
}
