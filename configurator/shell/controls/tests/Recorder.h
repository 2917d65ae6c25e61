#pragma once
// The parent of fields under test: records their notices in order.
#include <QObject>
#include <utility>
#include <vector>

namespace shell::testing {

class NoticeRecorder : public QObject {
  Q_OBJECT

 public:
  std::vector<std::pair<int, int>> notices;  // input id, state

 public slots:
  void inputCheck(int inputId, int state) { notices.emplace_back(inputId, state); }
};

}  // namespace shell::testing
