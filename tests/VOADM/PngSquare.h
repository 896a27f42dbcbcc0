// The PNG bytes of a square of one colour, for the pictures a test's loader hands out, and the
// same as a file.
#pragma once
#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>

namespace toolkit_test {

inline QByteArray Square(int side, QColor colour) {
  QImage image(side, side, QImage::Format_ARGB32);
  image.fill(colour);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// The square written as a PNG file; false when the file cannot be written.
inline bool WriteSquare(const QString& path, int side, QColor colour) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(Square(side, colour)) > 0;
}

}  // namespace toolkit_test
