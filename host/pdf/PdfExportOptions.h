// The export's options as a user writes them: the artboards a range text names.
#pragma once
#include <string>
#include <vector>

namespace kerbix_host {

// The artboards (indices from 0) of a range text of numbers from 1 ("3", "1-3", "1,4-5"), in the
// order given; false with the reason when the text is malformed or names an artboard past count.
bool ParseArtboardRange(const std::string& range, int count, std::vector<int>& artboards, std::string* problem);

}  // namespace kerbix_host
