// The families of suites the host offers, each as the rows of its tables (suite name, table) that
// the suite registry collects when the host is made, in the order of the host's list. Each suite
// file gives its family's rows; outside the suites layer only the host's assembly reads this.
#pragma once
#include <vector>

#include "kerbix/SuiteRegistry.h"

namespace kerbix_host {

// The tables of the suites the host only lists, by their row in the suite table.
const void* StubSuiteTable(std::ptrdiff_t row);

std::vector<SuiteRow> BasicSuiteRows();
std::vector<SuiteRow> NotifierAndTimerSuiteRows();
std::vector<SuiteRow> FileSuiteRows();
std::vector<SuiteRow> MenuSuiteRows();
std::vector<SuiteRow> ToolSuiteRows();
std::vector<SuiteRow> UserSuiteRows();
std::vector<SuiteRow> UserInterfaceSuiteRows();
std::vector<SuiteRow> PreferenceSuiteRows();
std::vector<SuiteRow> DataFilterSuiteRows();
std::vector<SuiteRow> ColorConversionSuiteRows();
// "AI Runtime Suite" and "AI Undo Suite".
std::vector<SuiteRow> ApplicationSuiteRows();
std::vector<SuiteRow> ActionManagerSuiteRows();
std::vector<SuiteRow> ArtSuiteRows();
std::vector<SuiteRow> ArtKindSuiteRows();
std::vector<SuiteRow> ArtSetSuiteRows();
std::vector<SuiteRow> LayerSuiteRows();
std::vector<SuiteRow> ColorSuiteRows();
std::vector<SuiteRow> DocumentSuiteRows();
std::vector<SuiteRow> DictionarySuiteRows();
std::vector<SuiteRow> SupportSuiteRows();
std::vector<SuiteRow> HitTestSuiteRows();
std::vector<SuiteRow> AssetManagementSuiteRows();
std::vector<SuiteRow> RasterizeSuiteRows();
// "AI Panel Suite" and "AI Panel Flyout Menu Suite".
std::vector<SuiteRow> PanelSuiteRows();

}  // namespace kerbix_host
