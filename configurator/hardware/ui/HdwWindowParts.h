#pragma once
// The pages and panel of the hardware window that another part of the
// program fills: the "BidCos" and "FHZ" pages and the panel of the engine
// on this PC, with the steps the window calls them for. A window without
// parts hides those pages and that panel.
#include <functional>
#include <string>

class QWidget;

namespace hardware {

class HdwWindowParts {
 public:
  virtual ~HdwWindowParts() = default;
  // The widgets, owned by the window once taken; nullptr: none.
  virtual QWidget* bidcosPage() = 0;
  virtual QWidget* fhzPage() = 0;
  virtual QWidget* enginePanel() = 0;
  // FormShow: the FHZ list and field, the check boxes, the service and
  // program states.
  virtual void formShow() = 0;
  // FormClose: the check boxes, timer and FHZ lists back into the settings.
  virtual void formClose() = 0;
  // OKBtClick: an open FHZ input panel confirmed.
  virtual void confirmOpenInput() = 0;
  // CentTypeCBChange after the type is set ("PC": the engine on this PC).
  virtual void centralTypeChanged(const std::string& type) = 0;
  // "&Kontrollprogramm für Zentrale".
  virtual void controlProgram() = 0;
  virtual bool StartFHZ2000Service() = 0;
  virtual bool StartFHZ1xxxService() = 0;

  // Set by the window: enables or disables its "&OK" (off while an FHZ
  // entry is edited, until the input panel is left).
  std::function<void(bool)> windowOkEnabled;
};

}  // namespace hardware
