#pragma once
// The modal dialogs the view windows run. Closing the view windows (the
// engine stopped, the connection went) ends them first, as cancelled, and
// deletes the windows only once no such dialog runs any more: a dialog is
// never deleted from under its own loop, nor the window its caller uses.
#include <QDialog>
#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

namespace visu {

class ModalDialogs {
 public:
  // exec() of the dialog, recorded while it runs; the dialog's result.
  int Run(QDialog& dialog);
  bool Running() const { return depth_ > 0; }
  // Ends every running dialog as cancelled; each exec() returns once its
  // loop runs again.
  void CancelAll();
  // done runs once nothing runs any more, queued behind the call that ended
  // the last dialog, so its caller has returned first; at once when nothing
  // runs.
  void AfterAll(std::function<void()> done);

  // An event loop of the caller's own that is no dialog, counted as a
  // running one while the hold lives.
  class Hold {
   public:
    explicit Hold(ModalDialogs& d) : d_(d) { ++d_.depth_; }
    ~Hold() { d_.leave(); }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

   private:
    ModalDialogs& d_;
  };

 private:
  void leave();
  void flush();
  std::vector<QPointer<QDialog>> open_;
  std::vector<std::function<void()>> after_;
  int depth_ = 0;
  QObject context_;  // the queued calls go with it
};

}  // namespace visu
