// Draws the project's interface pictures: the pictures compiled into the plug-in, the ones in
// the stand-in host's own bundles and the plug-in bundle's own. A build tool; nothing of it ships.
//
//   kerbix-draw-icons compiled-in DIR    NAME.png and NAME_D.png for every picture
//   kerbix-draw-icons host-bundles DIR   DIR/<bundle identifier>/Contents/Resources/NAME[_D][@2x].png
//                                        for every picture of the host's bundles
//   kerbix-draw-icons bundle INDEX DIR   DIR/png/NAME.png and NAME@2x.png for every picture the
//                                        bundle's picture index INDEX names (BundlePictures.h)
#include <cstdio>
#include <cstring>
#include <fstream>
#include <regex>
#include <string>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include "BundlePictures.h"
#include "PictureSources.h"
#include "Qel_PictureIndex.h"

namespace {

using VOADMQtManager::PictureSource;

// One row of the picture table. The file name carries no theme mark, resolution mark or extension;
// main adds those. The part matters only for the bundle identifier of a host picture.
struct Picture {
  PictureSource source;
  const char* part;
  const char* file;
};

// The included table expands to one element per KERBIX_PICTURE row. The macro drops id and panel,
// and puts the namespace before kind, so kind must be the bare name of a PictureSource value.
const Picture kPictures[] = {
#define KERBIX_PICTURE(id, kind, part, panel, file) {VOADMQtManager::kind, part, file},
#include "SharedResourceTable.def"
#undef KERBIX_PICTURE
};

// Finds the word anywhere in the name, inside a longer word too, and case counts.
bool Has(const std::string& name, const char* word) { return name.find(word) != std::string::npos; }

// The size in the name ("_14x8_"), else by the size word.
QSize BaseSize(const std::string& name) {
  // An explicit size wins over a size word and needs an underscore on both sides: "_14x8_" gives
  // 14 wide and 8 high. Names with neither get 18 x 18.
  std::smatch m;
  if (std::regex_search(name, m, std::regex("_(\\d+)x(\\d+)_"))) return QSize(std::stoi(m[1]), std::stoi(m[2]));
  if (Has(name, "_Xs_")) return QSize(12, 12);
  if (Has(name, "_Md_") || Has(name, "_Lg_")) return QSize(24, 24);
  if (Has(name, "_Xl_")) return QSize(32, 32);
  if (Has(name, "_Wi_")) return QSize(20, 20);
  return QSize(18, 18);
}

// The filled form uses the pen's colour but no stroke, so it ends exactly at its corners; the
// outline reaches half the pen's width beyond them.
void Triangle(QPainter& p, QPointF a, QPointF b, QPointF c, bool fill) {
  QPainterPath path(a);
  path.lineTo(b);
  path.lineTo(c);
  path.closeSubpath();
  if (fill) p.fillPath(path, p.pen().color());
  else p.drawPath(path);
}

// One pictogram in a 16 x 16 design grid, chosen by the words of the picture's name.
void Draw(QPainter& p, const std::string& name, const QColor& ink) {
  // The first test that matches decides, so the order of the branches matters: a name with both
  // "New" and "Folder" gets the plus sign, not the folder. A new word must be placed with the
  // words after it in mind.
  QPen pen(ink, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  if (Has(name, "Error")) {
    // Without a pen the disc gets no rim in the theme's ink. Its red and the white cross are the
    // same in both themes.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(215, 55, 63));
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    p.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(5.5, 5.5), QPointF(10.5, 10.5));
    p.drawLine(QPointF(10.5, 5.5), QPointF(5.5, 10.5));
  } else if (Has(name, "Alert") || Has(name, "Warning")) {
    // The orange pen stays set for the mark inside the triangle; the round cap turns the single
    // point into a dot of the pen's width.
    p.setPen(QPen(QColor(230, 134, 25), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    Triangle(p, QPointF(8, 1.5), QPointF(15, 14.5), QPointF(1, 14.5), false);
    p.drawLine(QPointF(8, 6), QPointF(8, 10));
    p.drawPoint(QPointF(8, 12.5));
  } else if (Has(name, "Info")) {
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    p.drawLine(QPointF(8, 7), QPointF(8, 11.5));
    p.drawPoint(QPointF(8, 4.8));
  } else if (Has(name, "Commit")) {
    p.drawPolyline(QPolygonF({QPointF(3, 8.5), QPointF(6.5, 12), QPointF(13, 4)}));
  } else if (Has(name, "Cancel") || Has(name, "Delete") || Has(name, "Remove") || Has(name, "Stop")) {
    p.drawLine(QPointF(4, 4), QPointF(12, 12));
    p.drawLine(QPointF(12, 4), QPointF(4, 12));
  } else if (Has(name, "Search") || Has(name, "Magnif") || Has(name, "Zoom")) {
    p.drawEllipse(QRectF(2, 2, 8.5, 8.5));
    p.drawLine(QPointF(9.5, 9.5), QPointF(14, 14));
    // The two tests work together: "ZoomIn" passes both and gets a plus, another "Zoom" name only
    // the horizontal stroke, a minus. A search picture gets the bare lens.
    if (Has(name, "ZoomIn")) p.drawLine(QPointF(6.25, 4.5), QPointF(6.25, 8));
    if (Has(name, "Zoom")) p.drawLine(QPointF(4.5, 6.25), QPointF(8, 6.25));
  } else if (Has(name, "Add") || Has(name, "New")) {
    p.drawLine(QPointF(8, 3), QPointF(8, 13));
    p.drawLine(QPointF(3, 8), QPointF(13, 8));
  } else if (Has(name, "FirstPage") || Has(name, "PreviousPage")) {
    Triangle(p, QPointF(11, 3), QPointF(11, 13), QPointF(5, 8), true);
    // The bar the arrow runs against sets the first page apart from the previous one; the last
    // page below gets its bar on the right in the same way.
    if (Has(name, "First")) p.drawLine(QPointF(3.5, 3), QPointF(3.5, 13));
  } else if (Has(name, "LastPage") || Has(name, "NextPage") || Has(name, "Right")) {
    Triangle(p, QPointF(5, 3), QPointF(5, 13), QPointF(11, 8), true);
    if (Has(name, "Last")) p.drawLine(QPointF(12.5, 3), QPointF(12.5, 13));
  } else if (Has(name, "Down") || Has(name, "Flyout") || Has(name, "SortArrow_")) {
    Triangle(p, QPointF(3, 5), QPointF(13, 5), QPointF(8, 11), true);
  } else if (Has(name, "Up")) {
    Triangle(p, QPointF(3, 11), QPointF(13, 11), QPointF(8, 5), true);
  } else if (Has(name, "Folder")) {
    p.drawPolygon(QPolygonF({QPointF(1.5, 4), QPointF(6, 4), QPointF(7.5, 5.5), QPointF(14.5, 5.5),
                             QPointF(14.5, 13), QPointF(1.5, 13)}));
  } else if (Has(name, "Lock")) {
    p.drawRect(QRectF(3.5, 7.5, 9, 6.5));
    // drawArc counts in sixteenths of a degree, counter-clockwise from three o'clock, so 180 * 16
    // is the upper half of the ellipse.
    p.drawArc(QRectF(5, 2.5, 6, 8), 0, Has(name, "Unlock") ? 150 * 16 : 180 * 16);
  } else if (Has(name, "Link")) {
    p.drawRoundedRect(QRectF(1.5, 5.5, 7, 5), 2.5, 2.5);
    p.drawRoundedRect(QRectF(7.5, 5.5, 7, 5), 2.5, 2.5);
    if (Has(name, "Unlink")) p.drawLine(QPointF(3, 14), QPointF(13, 2));
  } else if (Has(name, "Visibility")) {
    p.drawEllipse(QRectF(1.5, 4.5, 13, 7));
    // Set only after the outer ellipse is drawn, so that the fill reaches the pupil alone.
    if (!Has(name, "Outline")) p.setBrush(p.pen().color());
    p.drawEllipse(QRectF(6, 6, 4, 4));
  } else if (Has(name, "Gripper")) {
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    // The dots start at 3.5, 7 and 10.5 and are 2 wide, so the row runs from 3.5 to 12.5, centred
    // on 8.
    for (int i = 0; i < 3; ++i) p.drawEllipse(QRectF(3.5 + i * 3.5, 6.5, 2, 2));
  } else if (Has(name, "Slider")) {
    p.drawLine(QPointF(1.5, 8), QPointF(14.5, 8));
    p.setBrush(ink);
    p.drawEllipse(QRectF(5, 5, 6, 6));
  } else if (Has(name, "Print")) {
    p.drawRect(QRectF(4.5, 1.5, 7, 4));
    p.drawRect(QRectF(1.5, 5.5, 13, 6));
    p.drawRect(QRectF(4.5, 9.5, 7, 5));
  } else if (Has(name, "Text") || Has(name, "Space") || Has(name, "Type") || Has(name, "Character")) {
    p.drawLine(QPointF(3, 3), QPointF(13, 3));
    p.drawLine(QPointF(8, 3), QPointF(8, 13));
    for (int y = 6; y <= 12; y += 3) p.drawLine(QPointF(11, y), QPointF(14.5, y));
  } else {
    // A name no word matches still gets a picture, a plain rounded square, so the modes that use
    // the picture table don't fail for want of a drawing.
    p.drawRoundedRect(QRectF(2.5, 2.5, 11, 11), 2, 2);
  }
}

// Draws one picture and writes it as a PNG. False means the file could not be written, which has
// then been reported already.
bool Save(const QString& path, const std::string& name, bool dark, int scale) {
  QSize size = BaseSize(name) * scale;
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels, so it must be cleared before anything is drawn on it.
  image.fill(Qt::transparent);
  {
    // The inner block ends the painter before the image is saved.
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Stretches the 16 x 16 grid over the whole picture, each axis by itself: 14 x 8 at scale 1
    // gives the factors 0.875 and 0.5, and strokes are squeezed along with the shapes.
    painter.scale(size.width() / 16.0, size.height() / 16.0);
    Draw(painter, name, dark ? QColor(208, 208, 208) : QColor(80, 80, 80));
  }
  if (!image.save(path, "PNG")) {
    std::fprintf(stderr, "kerbix-draw-icons: cannot write %s\n", path.toLocal8Bit().constData());
    return false;
  }
  return true;
}

// Every picture file the index names, read the way the plug-in reads it, at both resolutions;
// a name no drawing has fails the build rather than leave the bundle without its picture.
int DrawBundlePictures(const char* indexPath, const QString& root) {
  // Binary mode hands the line endings to ParseLine as they stand in the file.
  std::ifstream index(indexPath, std::ios::binary);
  if (!index) {
    std::fprintf(stderr, "kerbix-draw-icons: cannot read the picture index %s\n", indexPath);
    return 1;
  }
  std::string missing;
  for (std::string line; std::getline(index, line);) {
    int32_t id = 0;
    std::string type, name;
    // Lines that don't parse and entries of type "xml" are passed over without an error.
    if (!Qel_PictureIndex::ParseLine(line, &id, &type, &name) || type == "xml") continue;
    const std::string path = Qel_PictureIndex::RelativePath(name);
    for (int scale : {1, 2}) {
      QImage picture = bundle_pictures::Draw(name, scale);
      if (picture.isNull()) {
        // Leaving the scale loop lists the name once rather than for both scales. The outer loop
        // goes on, so one run reports all the names without a drawing.
        missing += (missing.empty() ? "" : ", ") + name;
        break;
      }
      QString file = root + "/" + QString::fromStdString(scale == 1 ? path : Qel_PictureIndex::DoubleResolutionPath(path));
      // Quality 0: the strongest compression.
      if (!QDir().mkpath(QFileInfo(file).path()) || !picture.save(file, "PNG", 0)) {
        std::fprintf(stderr, "kerbix-draw-icons: cannot write %s\n", file.toLocal8Bit().constData());
        return 1;
      }
    }
  }
  // Checked at the end, so the pictures that do have a drawing are on disk even when the result is
  // failure.
  if (!missing.empty()) {
    std::fprintf(stderr, "kerbix-draw-icons: no drawing for %s\n", missing.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

// Returns 0 when everything was written, 1 when reading, drawing or writing failed and 2 for a
// wrong command line. The "bundle" mode takes one argument more than the others, so it is told
// apart first.
int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "bundle") == 0) return DrawBundlePictures(argv[2], QString::fromLocal8Bit(argv[3]));
  if (argc != 3 || (std::strcmp(argv[1], "compiled-in") != 0 && std::strcmp(argv[1], "host-bundles") != 0)) {
    std::fprintf(stderr, "usage: kerbix-draw-icons compiled-in|host-bundles DIR\n       kerbix-draw-icons bundle INDEX DIR\n");
    return 2;
  }
  bool compiledIn = std::strcmp(argv[1], "compiled-in") == 0;
  QString root = QString::fromLocal8Bit(argv[2]);
  for (const Picture& picture : kPictures) {
    std::string name = picture.file;
    if (compiledIn) {
      // This mode ignores the picture's source and writes two flat files, at scale 1 only.
      for (bool dark : {false, true}) {
        QString file = QString::fromStdString(name + (dark ? "_D" : "") + ".png");
        if (!QDir().mkpath(root) || !Save(root + "/" + file, name, dark, 1)) return 1;
      }
      continue;
    }
    // Compiled-in pictures belong to no host bundle, so they have no folder here.
    if (picture.source == VOADMQtManager::kCompiledIn) continue;
    QString folder = root + "/" + QString::fromStdString(VOADMQtManager::PictureBundleIdentifier(picture.source, picture.part)) +
                     "/Contents/Resources";
    if (!QDir().mkpath(folder)) return 1;
    for (bool dark : {false, true})
      for (int scale : {1, 2}) {
        QString file = QString::fromStdString(name + (dark ? "_D" : "") + (scale == 2 ? "@2x" : "") + ".png");
        if (!Save(folder + "/" + file, name, dark, scale)) return 1;
      }
  }
  return 0;
}
