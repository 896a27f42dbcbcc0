// What the rows of the line-type and material lists share in drawing: every row starts with the
// list's standard look and a frame line, and shows its name from the first tab stop.
#pragma once
#include <string>

#include "IADMDrawer.h"
#include "VOADM_TabListBox.h"

// The row's standard look (selection fill and frame), then a line along its bottom.
void DrawEntryFrame(qVOADM::IADMDrawer& drawer, const qVOADM::IADMRect& row);
// The name left-aligned from the first tab stop to the second (three or more columns) or to the
// row's right.
void DrawEntryName(qVOADM::IADMDrawer& drawer, const qVOADM::VOADM_TabListBox& list, const qVOADM::IADMRect& row,
                   const std::string& name);
