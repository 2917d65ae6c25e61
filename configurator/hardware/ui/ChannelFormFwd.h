#pragma once
// The widgets the channel dialogs hold, declared for their headers.
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QStatusBar;
class QTableWidget;
class QWidget;

namespace shell {
class TClockInpE;
class TExtInpEdt;
}  // namespace shell

namespace hardware {
class TELVSpezInp;
}  // namespace hardware
