// The Spectrum style in the light theme over a hosted Qt application, with a rendering helper and
// a colour distance for checking pixels.
#pragma once
#include <QImage>
#include <QPainter>

#include <cstdlib>

#include "HostedQt.h"
#include "QSpectrumStyle.h"

class SpectrumPainting : public HostedQt {
 protected:
  void SetUp() override {
    HostedQt::SetUp();
    Hold();
    VOADMQtManager::QSpectrumStyle::SetupUIColorScheme(1.0);
    style = VOADMQtManager::QSpectrumStyle::GetMasterInstance();
  }
  void TearDown() override { Release(); }

  // The window background behind, then the element drawn over it.
  template <class Draw>
  QImage Render(QSize size, Draw draw) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(VOADMQtManager::QSpectrumStyle::WindowBackgroundColor());
    QPainter painter(&image);
    draw(painter);
    painter.end();
    return image;
  }
  static int Distance(QRgb a, const QColor& b) {
    return std::abs(qRed(a) - b.red()) + std::abs(qGreen(a) - b.green()) + std::abs(qBlue(a) - b.blue());
  }

  VOADMQtManager::QSpectrumStyle* style = nullptr;
};
