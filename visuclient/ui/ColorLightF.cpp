/*
 * Provides two light dialogs and the hook object through which element controls open them.
 * ClientLightDialogs copies the caller's data into a dialog's public fields, runs it and copies
 * the results back only on acceptance. In the colour dialog a slider change updates field, label
 * and bulb at once, but is reported through a timer delay; the checkbox reports immediately.
 * FormShow works the other way, from fields to controls, with signals blocked so that filling in
 * values counts as no change.
 */
#include "visuclient/ui/ColorLightF.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "platform/qt/BgrColor.h"

namespace visu {
namespace {

constexpr int kWidth = 390;

QLabel* named(QLabel* l, const char* name) {
  l->setObjectName(name);
  return l;
}

QSlider* trackBar(const char* name, int min, int max) {
  auto* t = new QSlider(Qt::Horizontal);
  t->setObjectName(name);
  t->setRange(min, max);
  t->setTickPosition(QSlider::NoTicks);
  return t;
}

QLabel* valueLabel(const char* name) {
  auto* l = named(new QLabel("0"), name);
  l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  l->setMinimumWidth(44);
  return l;
}

QPixmap gradientBar(const QGradientStops& stops, int width, int height) {
  QPixmap p(width, height);
  QPainter painter(&p);
  // Start and end have the same y, so the colour changes from left to right only.
  QLinearGradient g(0, 0, width, 0);
  g.setStops(stops);
  painter.fillRect(p.rect(), g);
  return p;
}

// The hue bar: red, yellow, green, cyan, blue, magenta, red.
QPixmap hueBar(int width, int height) {
  QGradientStops stops;
  // Seven stops, 60 degrees apart: i = 2 gives position 0.33 and hue 120, green. The modulo turns
  // the last 360 into 0, because fromHsv takes hues up to 359, and the bar ends in the red it
  // began with.
  for (int i = 0; i <= 6; ++i) stops.append({i / 6.0, QColor::fromHsv((i * 60) % 360, 255, 255)});
  return gradientBar(stops, width, height);
}

// Warm to cold white, 2000 K to 6500 K.
QPixmap temperatureBar(int width, int height) {
  // The bar lies under a slider of the same range, so the middle stop at 0.5 stands for (2000 +
  // 6500) / 2 = 4250 K.
  return gradientBar(
      {{0.0, QColor(255, 137, 14)}, {0.5, QColor(255, 228, 206)}, {1.0, QColor(255, 249, 253)}}, width,
      height);
}

QPixmap bulbPicture() {
  QPixmap p(64, 80);
  // A new QPixmap has undefined content, so it is cleared before anything is drawn.
  p.fill(Qt::transparent);
  QPainter painter(&p);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(Qt::darkGray, 2));
  painter.setBrush(QColor(235, 235, 235));
  painter.drawEllipse(QRect(6, 2, 52, 52));
  painter.setBrush(QColor(170, 170, 170));
  painter.drawRect(QRect(20, 52, 24, 20));
  // Four lines, at y = 56, 61, 66 and 71, all within the base drawn from y = 52 to 72.
  for (int y = 56; y < 72; y += 5) painter.drawLine(20, y, 44, y);
  painter.drawRoundedRect(QRect(26, 72, 12, 6), 2, 2);
  return p;
}

QPixmap modeIcon(bool colour) {
  return colour ? hueBar(18, 18) : temperatureBar(18, 18);
}

}  // namespace

void TBulbShape::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(Brush);
  // The inset keeps the outline inside the widget: at 44 by 44 the ellipse starts at (1, 1) and
  // measures 41 by 41.
  p.drawEllipse(rect().adjusted(1, 1, -2, -2));
}

TfmColorLight::TfmColorLight(QWidget* parent) : QDialog(parent) {
  setObjectName("fmColorLight");
  setWindowTitle("Farblicht");
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

  Image1 = named(new QLabel, "Image1");
  Image1->setPixmap(bulbPicture());
  Image1->setFixedSize(64, 80);
  shBulb = new TBulbShape(Image1);
  shBulb->setObjectName("shBulb");
  // The position is relative to Image1, the parent. The bulb glass there is 52 by 52 at (6, 2), so
  // this shape leaves a rim of 4 pixels on each side.
  shBulb->setGeometry(10, 6, 44, 44);
  cbState = new QCheckBox("an");
  cbState->setObjectName("cbState");
  imFarbe = named(new QLabel, "imFarbe");
  imFarbe->setPixmap(modeIcon(true));
  imFarbe->setToolTip("Farbe");
  imTemp = named(new QLabel, "imTemp");
  imTemp->setPixmap(modeIcon(false));
  imTemp->setToolTip("Farbtemperatur");

  Label1 = named(new QLabel("Helligkeit"), "Label1");
  lbBright = valueLabel("lbBright");
  tbBright = trackBar("tbBright", 0, 255);
  lbHueTxt = named(new QLabel("Farbe"), "lbHueTxt");
  lbHue = valueLabel("lbHue");
  tbHue = trackBar("tbHue", 0, kHueRange);
  imColor = named(new QLabel, "imColor");
  imColor->setPixmap(hueBar(240, 8));
  imColor->setScaledContents(true);
  imColor->setFixedHeight(8);
  lbSatTxt = named(new QLabel("Sättigung"), "lbSatTxt");
  lbSat = valueLabel("lbSat");
  tbSat = trackBar("tbSat", 0, 255);
  lbColorTempTxt = named(new QLabel("Farbtemperatur"), "lbColorTempTxt");
  lbColorTemp = valueLabel("lbColorTemp");
  tbColorTemp = trackBar("tbColorTemp", 2000, 6500);
  tbColorTemp->setValue(2000);
  imColorTemp = named(new QLabel, "imColorTemp");
  imColorTemp->setPixmap(temperatureBar(240, 8));
  imColorTemp->setScaledContents(true);
  imColorTemp->setFixedHeight(8);
  btCancel = new QPushButton("&Abbruch");
  btCancel->setObjectName("btCancel");
  btOK = new QPushButton("OK");
  btOK->setObjectName("btOK");
  btOK->setDefault(true);
  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  // Only the interval is set here; restartDelay starts the timer.
  Timer1->setInterval(ReportDelay::kTickMs);

  auto* top = new QHBoxLayout;
  top->addWidget(Image1);
  auto* state = new QVBoxLayout;
  state->addWidget(cbState);
  auto* icons = new QHBoxLayout;
  icons->addWidget(imFarbe);
  icons->addWidget(imTemp);
  icons->addStretch();
  state->addLayout(icons);
  state->addStretch();
  top->addLayout(state);
  top->addStretch();

  auto* rows = new QGridLayout;
  rows->setColumnStretch(1, 1);
  int r = 0;
  // Each call takes two grid rows, or three with a picture, and moves r on: brightness gets rows 0
  // and 1, hue 2 to 4, saturation 5 and 6.
  auto addRow = [&](QLabel* text, QLabel* value, QSlider* bar, QLabel* picture) {
    rows->addWidget(text, r, 0, 1, 2);
    rows->addWidget(value, r++, 2);
    rows->addWidget(bar, r++, 0, 1, 3);
    if (picture != nullptr) rows->addWidget(picture, r++, 0, 1, 3);
  };
  addRow(Label1, lbBright, tbBright, nullptr);
  addRow(lbHueTxt, lbHue, tbHue, imColor);
  addRow(lbSatTxt, lbSat, tbSat, nullptr);

  auto* bottom = new QGridLayout;
  bottom->setColumnStretch(1, 1);
  bottom->addWidget(lbColorTempTxt, 0, 0, 1, 2);
  bottom->addWidget(lbColorTemp, 0, 2);
  bottom->addWidget(tbColorTemp, 1, 0, 1, 3);
  bottom->addWidget(imColorTemp, 2, 0, 1, 3);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btCancel);
  buttons->addWidget(btOK);

  auto* all = new QVBoxLayout(this);
  all->addLayout(top);
  all->addLayout(rows);
  all->addStretch(1);  // the colour-temperature row keeps its place at the bottom
  all->addLayout(bottom);
  all->addLayout(buttons);

  // Connected after the initial values are set, so construction triggers no slot. A checkbox sends
  // clicked for a click and not for setChecked, whereas valueChanged also follows a setValue from
  // code; that is why FormShow needs its blockers.
  connect(cbState, &QCheckBox::clicked, this, &TfmColorLight::cbStateClick);
  connect(tbBright, &QSlider::valueChanged, this, &TfmColorLight::tbBrightChange);
  connect(tbHue, &QSlider::valueChanged, this, &TfmColorLight::tbHueChange);
  connect(tbSat, &QSlider::valueChanged, this, &TfmColorLight::tbSatChange);
  connect(tbColorTemp, &QSlider::valueChanged, this, &TfmColorLight::tbColorTempChange);
  connect(Timer1, &QTimer::timeout, this, &TfmColorLight::Timer1Timer);
  connect(btOK, &QPushButton::clicked, this, &TfmColorLight::btOKClick);
  connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
  setFixedSize(kWidth, 410);
}

// The caller must fill the fields before showing, since they are read here. Centring comes after
// FormShow because the height set there enters the calculation; without a parent the position is
// left to the window system.
void TfmColorLight::showEvent(QShowEvent* event) {
  FormShow();
  QDialog::showEvent(event);
  if (parentWidget() != nullptr) move(parentWidget()->geometry().center() - rect().center());
}

void TfmColorLight::FormShow() {
  // The controls take the caller's fields as they are: no snap, no mode
  // change, no report.
  const QSignalBlocker b0(cbState), b1(tbBright), b2(tbHue), b3(tbSat), b4(tbColorTemp);
  imFarbe->hide();
  imTemp->hide();
  cbState->setChecked(State == 1);
  for (QWidget* w : std::initializer_list<QWidget*>{lbHueTxt, lbHue, tbHue, imColor, lbSatTxt, lbSat, tbSat})
    w->show();
  const ColorLightRows rows = ColorLightRowsOf(DevCode, ValCode);
  // The maximum has to be set before the value, as setValue clamps. If the last light had left a
  // maximum of 100 and this one allows 255, a Bright of 200 would otherwise end up as 100.
  tbBright->setMaximum(rows.BrightMax);
  for (QWidget* w : std::initializer_list<QWidget*>{lbHueTxt, lbHue, tbHue, imColor}) w->setVisible(rows.Hue);
  for (QWidget* w : std::initializer_list<QWidget*>{lbSatTxt, lbSat, tbSat}) w->setVisible(rows.Sat);
  tbBright->setValue(Bright);
  tbHue->setValue(Hue);
  tbSat->setValue(Sat);
  tbColorTemp->setValue(ColorTemp);
  // The change slots do not run while signals are blocked, so the labels are written here. They
  // show the clamped slider values: a ColorTemp of 0 reads 2000, while the field itself stays as
  // the caller set it.
  lbBright->setText(QString::number(tbBright->value()));
  lbHue->setText(QString::number(tbHue->value()));
  lbSat->setText(QString::number(tbSat->value()));
  lbColorTemp->setText(QString::number(tbColorTemp->value()));
  setFixedSize(kWidth, rows.Height);
  showMode();
  paintBulb();
}

// ColorMode 1 stands for colour temperature and 0 for colour; with another value neither icon is
// visible.
void TfmColorLight::showMode() {
  imTemp->setVisible(ColorMode == 1);
  imFarbe->setVisible(ColorMode == 0);
}

// Mixes the colour from the slider positions but takes the mode from the field, so a slot that
// switches the mode must do so before calling this. Brush is a plain field, hence the explicit
// update().
void TfmColorLight::paintBulb() {
  shBulb->Brush = platform::qt::fromBgr(
      BulbColour(ColorMode, tbHue->value(), tbBright->value(), tbSat->value(), tbColorTemp->value()));
  shBulb->update();
  showMode();
}

void TfmColorLight::restartDelay() {
  delay_.Restart();
  // Starting a running QTimer begins its interval anew. While changes follow each other faster
  // than kTickMs no tick arrives, and a drag does not send a report for every step.
  Timer1->start();
}

// Sends the whole state, not just the changed part. IdxVal goes back as the caller gave it, so
// that the receiver can tell which light is meant.
void TfmColorLight::report() {
  if (ValChanged) ValChanged(State, ColorMode, Bright, Hue, Sat, ColorTemp, IdxVal);
}

void TfmColorLight::cbStateClick() {
  State = cbState->isChecked() ? 1 : 0;
  report();
}

// Brightness and saturation leave ColorMode as it is; only the hue and colour-temperature sliders
// switch it.
void TfmColorLight::tbBrightChange() {
  Bright = tbBright->value();
  lbBright->setText(QString::number(Bright));
  paintBulb();
  restartDelay();
}

void TfmColorLight::tbSatChange() {
  Sat = tbSat->value();
  lbSat->setText(QString::number(Sat));
  paintBulb();
  restartDelay();
}

void TfmColorLight::tbColorTempChange() {
  ColorMode = 1;
  ColorTemp = tbColorTemp->value();
  lbColorTemp->setText(QString::number(ColorTemp));
  paintBulb();
  restartDelay();
}

void TfmColorLight::tbHueChange() {
  {
    // The blocker keeps setValue from calling this slot again with the snapped value. Field, label
    // and report then all use the value read back from the slider.
    const QSignalBlocker b(tbHue);
    tbHue->setValue(SnapHue(tbHue->value()));
  }
  ColorMode = 0;
  Hue = tbHue->value();
  lbHue->setText(QString::number(Hue));
  paintBulb();
  restartDelay();
}

void TfmColorLight::Timer1Timer() {
  // Tick returns false until the delay is over. Stopping the timer then makes it a single report;
  // the next slider change starts it again.
  if (!delay_.Tick()) return;
  Timer1->stop();
  report();
}

// State and ColorMode need no copying, as their slots write them directly. The sliders are read
// again because a value clamped in FormShow has not reached its field.
void TfmColorLight::btOKClick() {
  Bright = tbBright->value();
  Hue = tbHue->value();
  Sat = tbSat->value();
  ColorTemp = tbColorTemp->value();
  accept();
}

TfmSelectColor7::TfmSelectColor7(QWidget* parent) : QDialog(parent) {
  setObjectName("fmSelectColor7");
  setWindowTitle("Farbauswahl");
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setFixedSize(205, 149);
  struct Field {
    const char* name;
    QColor colour;
    const char* label;
    int left, top;
  };
  // The position in this table is the colour number, 0 for off. The numbers add up from blue 1,
  // green 2 and red 4: cyan is 1 + 2 = 3, yellow 2 + 4 = 6, white 7. Reordering the entries would
  // change what CurColor means.
  const Field fields[8] = {
      {"shOff", palette().color(QPalette::Disabled, QPalette::WindowText), "aus", 8, 14},
      {"shBlue", Qt::blue, "blau", 58, 14},
      {"shGreen", QColor(0, 255, 0), "grün", 108, 14},
      {"shCyan", Qt::cyan, "türkis", 158, 14},
      {"shRed", Qt::red, "rot", 8, 82},
      {"shviolet", Qt::magenta, "violet", 58, 82},
      {"shyellow", Qt::yellow, "gelb", 108, 82},
      {"shwhite", Qt::white, "weiss", 158, 82},
  };
  for (int i = 0; i < 8; ++i) {
    const Field& f = fields[i];
    auto* shape = new QFrame(this);
    shape->setObjectName(f.name);
    shape->setGeometry(f.left, f.top, 37, 35);
    // Keeps the colour with the frame, from where FormShow reads it for each new style sheet.
    shape->setProperty("fill", f.colour);
    // A QFrame has no clicked signal, so eventFilter picks up the mouse release instead.
    shape->installEventFilter(this);
    shape->setCursor(Qt::PointingHandCursor);
    Fields[static_cast<std::size_t>(i)] = shape;
    auto* label = new QLabel(QString::fromUtf8(f.label), this);
    label->setObjectName(QString("lb") + f.name);
    // The label is 49 wide against 37 for the field and starts 6 further left, so both share the
    // same centre.
    label->setGeometry(f.left - 6, f.top + 41, 49, 16);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  }
  FormShow();
}

int TfmSelectColor7::BorderOf(int index) const {
  // at() throws std::out_of_range for an index outside 0 to 7; a negative one becomes a huge
  // unsigned number and fails the same way.
  return borders_.at(static_cast<std::size_t>(index));
}

void TfmSelectColor7::FormShow() {
  for (int i = 0; i < 8; ++i) {
    QFrame* f = Fields[static_cast<std::size_t>(i)];
    // A CurColor outside 0 to 7 matches no field, and all borders stay thin.
    const int width = i == CurColor ? 4 : 1;
    borders_[static_cast<std::size_t>(i)] = width;
    f->setStyleSheet(QString("QFrame { background-color: %1; border: %2px solid black; }")
                         .arg(f->property("fill").value<QColor>().name())
                         .arg(width));
  }
}

void TfmSelectColor7::showEvent(QShowEvent* event) {
  FormShow();
  QDialog::showEvent(event);
}

bool TfmSelectColor7::eventFilter(QObject* watched, QEvent* event) {
  // A release on a field is the choice and closes the dialog as accepted, whichever mouse button
  // it was. CurColor changes nowhere else in this class, so closing it otherwise leaves the preset
  // colour.
  if (event->type() == QEvent::MouseButtonRelease)
    for (int i = 0; i < 8; ++i)
      if (watched == Fields[static_cast<std::size_t>(i)]) {
        CurColor = i;
        accept();
        return true;
      }
  return QDialog::eventFilter(watched, event);
}

ClientLightDialogs::ClientLightDialogs() {
  visual::InstallLightDialogHook(this);
}

ClientLightDialogs::~ClientLightDialogs() {
  // Unregisters only if this object is still the installed hook, so that one installed later by
  // someone else is not removed.
  if (visual::InstalledLightDialogHook() == this) visual::InstallLightDialogHook(nullptr);
}

bool ClientLightDialogs::SelectColor7(int& color7) {
  fmSelectColor7.CurColor = color7;
  if (run(fmSelectColor7) != QDialog::Accepted) return false;
  color7 = fmSelectColor7.CurColor;
  return true;
}

bool ClientLightDialogs::ColorLight(visual::ColorLightDialogData& data) {
  // The same dialog object serves every light, so each input field must be set on each call; one
  // left out would keep the value of the light shown before.
  TfmColorLight& d = fmColorLight;
  d.DevCode = data.DevCode;
  d.ValCode = data.ValCode;
  d.State = data.State;
  d.ColorMode = data.ColorMode;
  d.Bright = data.Bright;
  d.Hue = data.Hue;
  d.Sat = data.Sat;
  d.ColorTemp = data.ColorTemp;
  d.IdxVal = data.IdxVal;
  d.ValChanged = data.ValChanged;
  // On cancel data stays as it was passed in, but changes already reported through ValChanged are
  // not taken back.
  if (run(d) != QDialog::Accepted) return false;
  data.State = d.State;
  data.ColorMode = d.ColorMode;
  data.Bright = d.Bright;
  data.Hue = d.Hue;
  data.Sat = d.Sat;
  data.ColorTemp = d.ColorTemp;
  return true;
}

}  // namespace visu
