// A person in front of the product's warnings: each message dialog that comes up is read (its
// texts, top to bottom) and answered with a click on its "OK".
#pragma once
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>
#include <string>
#include <vector>

#include "VOADMQtManager.h"
#include "VOADM_MessageDialog.h"

class ShownMessages {
 public:
  ShownMessages() {
    // The Qt application lives while a dialog count is held.
    VOADMQtManager::QtManager::IncreaseDialogCount();
    timer_ = new QTimer;
    timer_->setInterval(0);
    QObject::connect(timer_, &QTimer::timeout, [this] { AnswerFront(); });
    timer_->start();
  }
  ~ShownMessages() {
    delete timer_;
    VOADMQtManager::QtManager::DecreaseDialogCount();
  }
  ShownMessages(const ShownMessages&) = delete;
  ShownMessages& operator=(const ShownMessages&) = delete;

  // The message of every dialog answered so far, as a person reads it.
  const std::vector<std::string>& Messages() const { return messages_; }

 private:
  void AnswerFront() {
    auto* dialog = qobject_cast<qVOADM::VOADM_MessageDialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible()) return;
    std::vector<QLabel*> labels;
    for (QLabel* label : dialog->findChildren<QLabel*>())
      if (!label->text().isEmpty()) labels.push_back(label);
    std::sort(labels.begin(), labels.end(), [](QLabel* a, QLabel* b) { return a->y() < b->y(); });
    std::string text;
    for (QLabel* label : labels) {
      QString shown = label->text();
      if (label->textFormat() == Qt::RichText) {
        QTextDocument document;
        document.setHtml(shown);
        shown = document.toPlainText();
      }
      text += (text.empty() ? "" : "\n") + shown.toStdString();
    }
    messages_.push_back(text);
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
      if (button->text() == "OK") QTest::mouseClick(button, Qt::LeftButton);
  }

  QTimer* timer_ = nullptr;
  std::vector<std::string> messages_;
};
