// What the rows of the line-type and material lists share in drawing: every row starts with the
// list's standard look and a frame line, and shows its name from the first tab stop; the name is
// the row's accessible name too.
#pragma once
#include <string>

#include "IADMDrawer.h"
#include "VOADM_TabListBox.h"
#include "VOADM_TabListEntry.h"

// The row's name for accessibility and the scripted user. It is no display text: the row's
// standard look would draw that at its left edge, where the row has its own picture.
void NameEntry(qVOADM::VOADM_TabListEntry& entry, const std::string& name);

// The row's standard look (selection fill and frame), then a line along its bottom.
void DrawEntryFrame(qVOADM::IADMDrawer& drawer, const qVOADM::IADMRect& row);
// The name left-aligned from the first tab stop to the second (three or more columns) or to the
// row's right.
void DrawEntryName(qVOADM::IADMDrawer& drawer, const qVOADM::VOADM_TabListBox& list, const qVOADM::IADMRect& row,
                   const std::string& name);
