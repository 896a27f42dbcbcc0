// What the tests read back from a palette and from drawn art: an item of a palette's window in
// the host's report, and the bounds of a path's anchors.
#pragma once
#include <algorithm>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "kerbix/DocumentRecords.h"

namespace fixture {

// An item of the window titled title in a report: by its name, or KIND#N, the N-th of that kind
// in reading order as the scripted user's commands count them. An empty object when none.
inline nlohmann::json PaletteItem(const nlohmann::json& report, const std::string& title, const std::string& spec) {
  const size_t hash = spec.rfind('#');
  const std::string kind = hash == std::string::npos ? "" : spec.substr(0, hash);
  const int number = hash == std::string::npos ? 0 : std::stoi(spec.substr(hash + 1));
  int seen = 0;
  for (const auto& window : report["windows"])
    if (window["title"] == title)
      for (const auto& item : window["items"])
        if (item["name"] == spec || (item["kind"] == kind && ++seen == number)) return item;
  ADD_FAILURE() << "no item " << spec << " in " << title;
  return nlohmann::json::object();
}

// The box of a path's anchor points, y up.
inline AIRealRect AnchorBounds(const _AIArt* path) {
  AIRealRect r{1e9, -1e9, -1e9, 1e9};
  for (const AIPathSegment& s : path->segments) {
    r.left = std::min(r.left, s.p.h);
    r.right = std::max(r.right, s.p.h);
    r.top = std::max(r.top, s.p.v);
    r.bottom = std::min(r.bottom, s.p.v);
  }
  return r;
}

}  // namespace fixture
