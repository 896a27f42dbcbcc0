// kerbix-bench-bare: the floor of kerbix-host's start-up. A bare QApplication on the same platform,
// reading the same fonts file the same way (beside the program, in place of the machine's
// configuration), that loads the fonts a window uses and ends.
#include <stdlib.h>

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <cstdio>
#include <filesystem>

int main(int argc, char** argv) {
  const std::filesystem::path fonts = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "fonts" / "fonts.conf";
  if (!std::filesystem::is_regular_file(fonts)) {
    std::fprintf(stderr, "kerbix-bench-bare: no fonts file at %s\n", fonts.c_str());
    return 1;
  }
  setenv("FONTCONFIG_FILE", fonts.c_str(), 1);
  QApplication app(argc, argv);
  const QStringList families = QFontDatabase::families();
  int width = 0;
  for (const QFont& font : {QApplication::font(), QFont("Menlo"), QFontDatabase::systemFont(QFontDatabase::FixedFont)})
    width += QFontMetrics(font).horizontalAdvance("Kerbix Line Types 0123456789");
  return families.isEmpty() || width <= 0 ? 1 : 0;
}
