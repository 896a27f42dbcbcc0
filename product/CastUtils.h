// The JSON form of line types, colours and materials: conversions between the records and a
// property tree whose keys match without regard to case. Invalid data raises a property-tree
// error; values are written as text, numbers in the classic locale with 17 significant digits.
#pragma once
#include <boost/property_tree/ptree.hpp>
#include <string>

#include "AIColorWrapper.h"
#include "MaterialWrapper.h"

class CastUtils {
 public:
  typedef boost::property_tree::iptree Tree;

  static void FromTree(const Tree& tree, AIColorWrapper& record);
  static void FromTree(const Tree& tree, AIColor& color);
  static void FromTree(const Tree& tree, AICustomColor& color);
  static void FromTree(const Tree& tree, MaterialWrapper& record);

  // A document custom colour (kind 3) is written as the definition the host gives for it.
  static void ToTree(const AIColorWrapper& record, Tree& tree);
  static void ToTree(const AIColor& color, Tree& tree);
  static void ToTree(const AICustomColor& color, Tree& tree);
  static void ToTree(const MaterialWrapper& record, Tree& tree);

  // Values as read: numbers and booleans given as JSON literals or as strings.
  static double ReadReal(const Tree& tree);
  static int ReadInteger(const Tree& tree);
  static bool ReadBoolean(const Tree& tree);
  static std::string FormatReal(double value);

  // Indented JSON text of a tree, as Boost's writer gives it.
  static std::string ToJson(const Tree& tree);
};
