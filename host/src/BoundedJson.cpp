#include "kerbix/BoundedJson.h"

namespace kerbix_host {
namespace {

struct TooDeep {};

}  // namespace

bool ParseBoundedJson(const std::string& text, size_t maxDepth, const std::string& tooDeep,
                      nlohmann::ordered_json& out, std::string& error) {
  using json = nlohmann::ordered_json;
  // The callback hears of every object and array as it opens, before anything is built below it.
  json::parser_callback_t bound = [maxDepth](int depth, json::parse_event_t event, json&) {
    if ((event == json::parse_event_t::object_start || event == json::parse_event_t::array_start) &&
        static_cast<size_t>(depth) >= maxDepth)
      throw TooDeep{};
    return true;
  };
  try {
    out = json::parse(text, bound, true);
    return true;
  } catch (const TooDeep&) {
    error = tooDeep;
  } catch (const json::exception& e) {
    error = std::string("not JSON: ") + e.what();
  }
  out = json();
  return false;
}

}  // namespace kerbix_host
