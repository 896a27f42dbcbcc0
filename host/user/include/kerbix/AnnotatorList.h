// The annotator suite's records, in the order they were added: the ones the host asks to draw
// when it draws its window.
#pragma once
#include <string>
#include <vector>

struct _AIAnnotator;

namespace kerbix_host {

class Host;

class AnnotatorList {
 public:
  explicit AnnotatorList(Host& host) : host_(host) {}

  _AIAnnotator* Add(const std::string& name);
  // Every active annotator gets one "AI Draw" message with a drawer that lives for that message
  // only; returns how many were asked.
  int Draw();

 private:
  Host& host_;
  std::vector<_AIAnnotator*> annotators_;
};

}  // namespace kerbix_host
