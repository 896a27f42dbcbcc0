// A painter saved and antialiased for the scope of one drawing routine of the Spectrum style.
#pragma once
#include <QPainter>

namespace VOADMQtManager {

class AntialiasedPainter {
 public:
  explicit AntialiasedPainter(QPainter* painter) : iPainter(painter) {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
  }
  ~AntialiasedPainter() { iPainter->restore(); }
  AntialiasedPainter(const AntialiasedPainter&) = delete;
  AntialiasedPainter& operator=(const AntialiasedPainter&) = delete;

 private:
  QPainter* iPainter;
};

}  // namespace VOADMQtManager
