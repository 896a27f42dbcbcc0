// kerbix-bench-bare: the floor of kerbix-host's start-up. A bare QApplication on the same platform,
// reading the same fonts file the same way (beside the program, in place of the machine's
// configuration), that loads the fonts a window uses and, given a file of windows, builds them
// hidden as the plug-in builds its palettes: a Qt widget of the same kind for each item, with the
// same text and entries in the palettes' font, sized once, and the same pictures decoded from the
// bundle's files; then ends.
//
// kerbix-bench-bare [WINDOWS]: WINDOWS has one line per window ("window\tTITLE\tPICTURE"), item
// ("item\tKIND\tTEXT[\tENTRY...]") or picture an item shows ("picture\tFILE"), in the order made.
#include <stdlib.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTextStream>
#include <QToolButton>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

// The widget of the item's kind, as the report names kinds.
QWidget* Make(const QStringList& fields, QWidget* window, const QPixmap& picture) {
  const QString kind = fields.value(1), text = fields.value(2);
  if (kind == "button") return new QPushButton(text, window);
  if (kind == "toggle") return new QCheckBox(text, window);
  if (kind == "radio") return new QRadioButton(text, window);
  if (kind == "edit" || kind == "numeric") return new QLineEdit(text, window);
  if (kind == "label") return new QLabel(text, window);
  if (kind == "group") return new QGroupBox(text, window);
  if (kind == "slider") return new QSlider(Qt::Horizontal, window);
  if (kind == "picture-label") {
    auto* label = new QLabel(window);
    label->setPixmap(picture);
    return label;
  }
  if (kind.startsWith("picture-")) {
    auto* button = new QToolButton(window);
    button->setIcon(QIcon(picture));
    button->setCheckable(kind != "picture-button");
    return button;
  }
  if (kind == "list") {
    auto* list = new QListWidget(window);
    list->addItems(fields.mid(3));
    return list;
  }
  if (kind == "dropdown") {
    auto* box = new QComboBox(window);
    box->addItems(fields.mid(3));
    return box;
  }
  return new QWidget(window);
}

}  // namespace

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
  if (families.isEmpty() || width <= 0) return 1;
  if (argc < 2) return 0;

  QFile file(QString::fromLocal8Bit(argv[1]));
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
    std::fprintf(stderr, "kerbix-bench-bare: cannot read %s\n", argv[1]);
    return 1;
  }
  // The palettes' font: 10 pixels.
  QFont palette = QApplication::font();
  palette.setPixelSize(10);
  std::vector<std::unique_ptr<QWidget>> windows;
  QStringList pictures;
  int items = 0;
  QTextStream in(&file);
  while (!in.atEnd()) {
    const QStringList fields = in.readLine().split('\t');
    if (fields.value(0) == "picture") {
      pictures.append(fields.value(1));
    } else if (fields.value(0) == "window") {
      windows.push_back(std::make_unique<QWidget>());
      windows.back()->setWindowTitle(fields.value(1));
      windows.back()->setWindowIcon(QIcon(QPixmap(fields.value(2))));
      windows.back()->setFont(palette);
    } else if (fields.value(0) == "item" && !windows.empty()) {
      const QString kind = fields.value(1);
      QPixmap picture;
      if (kind.startsWith("picture-") && !pictures.isEmpty()) picture = QPixmap(pictures.takeFirst());
      QWidget* widget = Make(fields, windows.back().get(), picture);
      widget->setFont(palette);
      widget->adjustSize();
      ++items;
    }
  }
  return items > 0 ? 0 : 1;
}
