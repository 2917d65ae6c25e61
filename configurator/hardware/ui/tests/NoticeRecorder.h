#pragma once
// The parent window of module dialog controls under test: records the
// address field's reports in order.
#include <QObject>
#include <utility>
#include <vector>

namespace hardware::testing {

class ElvNoticeRecorder : public QObject {
  Q_OBJECT

 public:
  std::vector<std::pair<int, int>> notices;  // input id, state

 public slots:
  void elvInputCheck(int inputId, int state) { notices.emplace_back(inputId, state); }
};

}  // namespace hardware::testing
