#pragma once
// "Aktoren" for FS20 actuators, FHT devices and EnOcean actuators: the
// twin of TBinAktorF with the address in the FS20 or FHT notation, the
// house code shared by all channels, the gateway's address put in front
// on OK, and the button that sends the address to the device ("Adresse
// einstellen") or learns an EnOcean sender ("Adresse empfangen").
#include "configurator/hardware/ui/TBinAktorF.h"

namespace hardware {

inline constexpr const char* kNoFhzInterfaceMsg =
    "Es wurde noch kein FHZ-Interface angelegt. Der Aktor muss einem FHZ-Interface zugewiesen werden damit "
    "die "
    "Hardware gesteuert werden kann.";
inline constexpr const char* kNoEnOceanGatewayMsg =
    "Es wurde noch kein EnOcean-Gateway angelegt. Der Aktor muss einem EnOcean-Gateway zugewiesen werden "
    "damit "
    "die Hardware gesteuert werden kann.";
inline constexpr const char* kInterfaceUndefinedMsg =
    "Die Schnittstelle ist nicht oder nicht richtig definiert und konnte dem Modul nicht zugeordnet werden.";
inline constexpr const char* kNoFhzChosenMsg =
    "Es wurde kein FHZ-Interface ausgew\xE4hlt. Der Aktor muss einem FHZ-Interface zugewiesen werden.";
inline constexpr const char* kEnOceanAddressMsg =
    "Ung\xFCltige Adresse, bitte geben Sie eine Zahl zwischen 0 und 255 ein";
inline constexpr const char* kNoEnOceanChosenMsg =
    "Das Enocean-Gateway zum Empfang der Konfigurationsdaten wurde noch nicht ausgew\xE4hlt.";
inline constexpr const char* kWaitForAddressText =
    "Warte auf Adresse\rBitte bet\xE4tigen Sie die entsprechende Taste des Moduls";

class TBinAktorFS20F : public TBinAktorF {
 public:
  TBinAktorFS20F(ModuleDialogContext& ctx, QWidget* parent = nullptr);

  void Init(int Modus, std::uint32_t ModID);
  void SendAddrBtClick();

  bool IsFS20 = true, IsEnOcean = false, WTMode = false;

 protected:
  void showEvent(QShowEvent* event) override;
  ValueList valueList() const override;
  std::string shownAddress(const std::string& stored) const override;
  void LoadChannel() override;
  void SaveChannel() override;
  bool finishOK() override;
  bool fs20Form() const override { return true; }

 private:
  bool fs20Type() const { return ModulID >= 2000 && ModulID <= 2699; }
  bool fhtType() const { return ModulID >= 2800 && ModulID <= 2820; }
  void sendAddress();
  void receiveAddress();
  bool addressRefused_ = false;
};

}  // namespace hardware
