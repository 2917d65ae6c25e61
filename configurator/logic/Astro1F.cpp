/*
 * Edits the location and the sunrise and sunset limits held in the caller's TAstroData. The fields
 * are filled each time the dialog is shown, and the coordinates found then are remembered. OK
 * gathers the fields into one SunSettingsEntry and passes it with the remembered coordinates to
 * StoreSunSettings, whose result decides whether the dialog closes. Text crosses between Qt and
 * the byte strings through q and b.
 */
#include "configurator/logic/Astro1F.h"

#include <QSpinBox>

#include "configurator/logic/DialogSupport.h"
#include "configurator/logic/core/SunMailSettings.h"
#include "configurator/shell/controls/ClockInp.h"
#include "platform/qt/Controls.h"
#include "platform/qt/Help.h"

namespace logic {

using namespace platform::qt;

namespace {

// Made without a parent; the dialog takes ownership when its layout is set. The length of 8 is
// that of a whole time such as 06:30:00.
shell::TClockInp* timeField(const char* name) {
  auto* f = named(new shell::TClockInp, name);
  f->SetEditMask("99:99:99");
  f->setMaxLength(8);
  f->setMinimumWidth(80);
  return f;
}

// The spin box keeps the correction within 90 minutes either way, so OKBtnClick needs no range
// check of its own.
QSpinBox* correction(const char* name) {
  auto* s = named(new QSpinBox, name);
  s->setRange(-90, 90);
  return s;
}

// Builds the same box for both events. The prefix keeps the object names apart: Sunset gives
// SunsetMinLb, Sunrise gives SunriseMinLb.
QGroupBox* sunGroup(const char* name, const char* title, const char* prefix, QSpinBox* k,
                    shell::TClockInp* early, shell::TClockInp* late) {
  auto* g = group(name, title);
  const std::string p(prefix);
  g->setLayout(column({label((p + "AnpLb").c_str(), "Individuelle Anpassung"),
                       row({k, label((p + "MinLb").c_str(), "Minuten"), nullptr}),
                       row({labelled(label((p + "FruehLb").c_str(), q("fr\xFChestens"), early), early),
                            labelled(label((p + "SpaetLb").c_str(), q("sp\xE4testens"), late), late)})}));
  return g;
}

}  // namespace

TAstro1F::TAstro1F(model::TAstroData& astro, platform::UserPort& port, QWidget* parent)
    : QDialog(parent), astro_(astro), port_(port) {
  setObjectName("Astro1F");
  setWindowTitle("Einstellungen zu Sonnenzeiten");
  SunsetK = correction("SunsetK");
  SunriseK = correction("SunriseK");
  SunsetFrueh = timeField("SunsetFrueh");
  SunsetSpaet = timeField("SunsetSpaet");
  SunriseFrueh = timeField("SunriseFrueh");
  SunriseSpaet = timeField("SunriseSpaet");
  GeoLangEdt = lineEdit("GeoLangEdt");
  GeoBreitEdt = lineEdit("GeoBreitEdt");
  auto* ok = button("OKBtn", "&OK");
  ok->setDefault(true);
  auto* cancel = button("CancelBtn", "&Abbrechen");
  auto* help = button("HelpBtn", "&Hilfe");
  auto* geo = new QFormLayout;
  geo->addRow(label("GeoLangLb", q("Geografische L\xE4nge : "), GeoLangEdt), GeoLangEdt);
  geo->addRow(label("GeoBreitLb", "Geografische Breite : ", GeoBreitEdt), GeoBreitEdt);
  geo->addRow(label("DezLb", "Angaben in Dezimalwerten"));
  setLayout(
      column({row({sunGroup("SunsetGB", "Sonnenuntergang", "Sunset", SunsetK, SunsetFrueh, SunsetSpaet),
                   sunGroup("SunriseGB", "Sonnenaufgang", "Sunrise", SunriseK, SunriseFrueh, SunriseSpaet)}),
              geo, row({nullptr, ok, cancel, help})}));
  connect(ok, &QPushButton::clicked, this, &TAstro1F::OKBtnClick);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(help, &QPushButton::clicked, this, [] { showHelp("Fenster Sonnenzeiten"); });
}

// Loading here rather than in the constructor means that a dialog shown again starts from the
// stored data, not from entries that were cancelled.
void TAstro1F::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormActivate();
}

void TAstro1F::FormActivate() {
  const SunSettingsEntry e = SunSettingsOf(astro_);
  GeoLangEdt->setText(q(e.longitude));
  GeoBreitEdt->setText(q(e.latitude));
  // The coordinates as numbers, before any edit; OKBtnClick passes them on beside the typed texts.
  AnfL = astro_.GeoLang;
  AnfB = astro_.GeoBreit;
  SunriseK->setValue(e.sunriseK);
  SunsetK->setValue(e.sunsetK);
  // The order in times is sunrise earliest, sunrise latest, sunset earliest, sunset latest.
  // OKBtnClick fills it in the same order; changing one alone would swap limits.
  SunriseFrueh->SetText(q(e.times[0]));
  SunriseSpaet->SetText(q(e.times[1]));
  SunsetFrueh->SetText(q(e.times[2]));
  SunsetSpaet->SetText(q(e.times[3]));
}

void TAstro1F::OKBtnClick() {
  SunSettingsEntry e;
  e.longitude = b(GeoLangEdt->text());
  e.latitude = b(GeoBreitEdt->text());
  e.sunriseK = SunriseK->value();
  e.sunsetK = SunsetK->value();
  e.times = {b(SunriseFrueh->Text()), b(SunriseSpaet->Text()), b(SunsetFrueh->Text()),
             b(SunsetSpaet->Text())};
  // On false the dialog stays open with the entries as typed, so they can be corrected.
  if (StoreSunSettings(astro_, port_, e, AnfL, AnfB, UserGeoKo)) accept();
}

}  // namespace logic
