// How the host sets the text of a text frame: as glyph outlines, which its rasterizer fills and its
// PDF writer writes as paths, so that both show the same letters.
#pragma once
#include <QPainterPath>
#include <string>

struct _AIArt;

namespace kerbix_host {

// The glyphs of the frame's text in document points (y up): the host's sans-serif font ("DejaVu
// Sans" as the system resolves it), one line for each line break, left-aligned from the frame's
// top left, as large as the lines fill the frame's height unless the widest would then run past
// its width. Empty for a frame without a box or text. False with the reason when the process has
// no fonts (no graphical application), or when a character of the text has no glyph in them (the
// outline then holds what the fonts draw, the font's empty box in that character's place).
bool TextFrameOutline(const _AIArt& frame, QPainterPath* outline, std::string* problem);

}  // namespace kerbix_host
