#pragma once
// The widgets the module dialogs and the hardware window's parts hold,
// declared for their headers.
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStatusBar;
class QTableWidget;
class QTimer;
class QWidget;

namespace shell {
class TClockInpE;
class TExtInpEdt;
}  // namespace shell

namespace hardware {
class TELVSpezInp;
}  // namespace hardware
