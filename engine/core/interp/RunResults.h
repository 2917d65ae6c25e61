#pragma once
// Results of a statement and of a run: above 0 go on, 0 end the run, -1 end
// the turn, -2 end and start from the beginning next time; the negatives
// below are errors, as the log and callers see them.

namespace engine::interp {

inline constexpr int kResultGoOn = 1;
inline constexpr int kResultEndRun = 0;
inline constexpr int kResultEndTurn = -1;
inline constexpr int kResultRestart = -2;

inline constexpr int kResultNoCurrentObject = -99;
inline constexpr int kResultNoCode = -98;
inline constexpr int kResultUnknownClass = -97;  // a byte that starts no statement
inline constexpr int kResultBadStatement = -101;
inline constexpr int kResultBadTarget = -102;

inline constexpr int kResultBadWait = -9021;
inline constexpr int kResultDeactivateNoObject = -9022;
inline constexpr int kResultActivateNoObject = -9023;
inline constexpr int kResultVisibilityNoObject = -9024;
inline constexpr int kResultDoneNoObject = -9031;
inline constexpr int kResultStartWatchNoVariable = -9032;
inline constexpr int kResultSetTimeTableNoObject = -9037;
inline constexpr int kResultSendDeviceNoObject = -9048;
inline constexpr int kResultRequestDeviceNoObject = -9049;
// $STOPDEVICE and $CANCEL answer a missing object with the same number.
inline constexpr int kResultStopDeviceNoObject = -9053;
inline constexpr int kResultCancelNoObject = -9053;
inline constexpr int kResultBadRun = -9101;
inline constexpr int kResultBadCall = -9102;

// $GROUPASSIGN: kind, selector, value, device code.
inline constexpr int kResultGroupKind = -511;
inline constexpr int kResultGroupSelector = -512;
inline constexpr int kResultGroupValue = -513;
inline constexpr int kResultGroupDeviceCode = -514;

// $SETCFG without a text.
inline constexpr int kResultOptionText = -511;
inline constexpr int kResultClearDisplayNoObject = -9047;
inline constexpr int kResultUpdateDisplayNoObject = -9048;
inline constexpr int kResultSetValueNoObject = -9057;
// Mail statements: these reach the mail-error object, never the run.
inline constexpr int kMailQueueFull = -411;
inline constexpr int kMailNoRecipients = -412;
inline constexpr int kMailNoSubject = -413;
inline constexpr int kMailNoBody = -414;
inline constexpr int kMailQueueBusy = -415;
// Job statements: no URL (or an SMS without receiver or text), no SMS
// code, no central variable name.
inline constexpr int kResultJobNoUrl = -9061;
inline constexpr int kResultSmsNoCode = -9062;
inline constexpr int kResultJobNoName = -9051;
// $WRITEFILE and $READVALFILE without a file name.
inline constexpr int kResultFileNameMissing = -9067;

}  // namespace engine::interp
