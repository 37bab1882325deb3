#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <functional>
#include <memory>

namespace quenmarch::test {

// Waits, inside the modal loop that is about to start, for a modal widget of type
// T that is `ready` and hands it to `answer`. Gives up after ten seconds, closes
// every dialog so the test cannot hang, and fails the test.
template <typename T>
void AnswerNextModal(std::function<bool(T&)> ready, std::function<void(T&)> answer) {
  auto* poll = new QTimer(qApp);
  auto clock = std::make_shared<QElapsedTimer>();
  clock->start();
  QObject::connect(poll, &QTimer::timeout, poll,
                   [poll, clock, ready = std::move(ready), answer = std::move(answer)] {
                     auto* modal = qobject_cast<T*>(QApplication::activeModalWidget());
                     if (modal != nullptr && ready(*modal)) {
                       poll->deleteLater();
                       poll->stop();
                       answer(*modal);
                     } else if (clock->elapsed() > 10000) {
                       poll->deleteLater();
                       poll->stop();
                       ADD_FAILURE() << "the expected modal dialog never came up";
                       for (QWidget* w : QApplication::topLevelWidgets()) {
                         if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
                       }
                     }
                   });
  poll->start(10);
}

template <typename T>
void AnswerNextModal(std::function<void(T&)> answer) {
  AnswerNextModal<T>([](T&) { return true; }, std::move(answer));
}

}  // namespace quenmarch::test
