/*
 * Paints a blind at a given level and lets the user enter new values by clicking it. Paint has
 * ComputeBlinds turn the size and levels into shapes and draws them. A click opens a small input
 * panel, created on first use, and OK stores the values and reports them through InputEvent. A
 * negative LevelSlats means there is no slat value, which the input and ok() both respect.
 */
#include "visual/Blinds.h"

#include "platform/qt/BgrColor.h"
#include "visual/core/ValueTexts.h"

namespace visual {

using platform::qt::fromBgr;

TJaloPn::TJaloPn(QWidget* owner) : TPanel(owner) {
  hide();
  OnClick = [this] { OpenInput(); };
}

void TJaloPn::SetTopText(const std::string& tz) {
  TopText = tz;
  update();
}

// Does not raise InputEvent; that is left to ok(), so values set by the program are not reported
// back as user input.
void TJaloPn::SetLevels(int level, int levelSlats) {
  Level = level;
  LevelSlats = levelSlats;
  update();
}

void TJaloPn::PnInputCreate() {
  PnInput = new TPanel(this);
  PnInput->setObjectName(QStringLiteral("PnInput"));
  PnInput->resize(200, 80);
  PnInput->setMinimumSize(100, 70);
  PnInput->move((width() - PnInput->width()) / 2, (height() - PnInput->height()) / 2);
  auto spin = [this](const char* name) {
    auto* s = new QSpinBox(PnInput);
    s->setObjectName(QString::fromLatin1(name));
    s->setRange(0, 100);
    s->setGeometry(0, 20, 50, s->sizeHint().height());
    return s;
  };
  SELevelInp = spin("SELevelInp");
  SELevelSlatsInp = spin("SELevelSlatsInp");
  LbLevelSlats = new QLabel(QStringLiteral("Lamellen"), PnInput);
  LbLevelSlats->setObjectName(QStringLiteral("LbLevelSlats"));
  LbLevelSlats->adjustSize();
  // Without a slat value the level box stands alone near the middle. With one, the boxes mirror
  // each other: in a panel 200 wide the second starts at 130 and, being 50 wide, leaves the same
  // 20 pixels as on the left.
  if (LevelSlats < 0) {
    SELevelInp->move(80, 20);
    SELevelSlatsInp->hide();
    LbLevelSlats->hide();
  } else {
    SELevelInp->move(20, 20);
    SELevelSlatsInp->move(PnInput->width() - 70, 20);
    LbLevelSlats->move(SELevelSlatsInp->x() - 5 - LbLevelSlats->width(), 22);
  }
  auto button = [this](const char* name, const QString& text) {
    auto* b = new QPushButton(text, PnInput);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    b->resize(b->sizeHint());
    return b;
  };
  BtInputOK = button("BtInputOK", QStringLiteral("OK"));
  BtInputCancel = button("BtInputCancel", QStringLiteral("Abbruch"));
  BtInputOK->move(PnInput->width() - 10 - BtInputOK->width(), PnInput->height() - 5 - BtInputOK->height());
  BtInputCancel->move(10, BtInputOK->y());
  QObject::connect(BtInputOK, &QPushButton::clicked, PnInput, [this] { ok(); });
  QObject::connect(BtInputCancel, &QPushButton::clicked, PnInput, [this] { closeInput(); });
}

// Enlarges a control too small for the panel and keeps the old size in oWidth_ and oHeight_, where
// 0 means unchanged. At 120 x 100 with a 200 x 80 panel, oWidth_ becomes 120, the width 200, and
// the panel sits at (0, 10). A second call finds the control wide enough and so does not overwrite
// the saved size.
void TJaloPn::OpenInput() {
  if (NoInput) return;
  if (!PnInput) PnInputCreate();
  int w = width(), h = height();
  if (w < PnInput->width()) {
    oWidth_ = w;
    w = PnInput->width();
  }
  if (h < PnInput->height()) {
    oHeight_ = h;
    h = PnInput->height();
  }
  resize(w, h);
  PnInput->move(oWidth_ ? 0 : (w - PnInput->width()) / 2, oHeight_ ? 0 : (h - PnInput->height()) / 2);
  SELevelInp->setValue(Level);
  SELevelSlatsInp->setValue(std::max(LevelSlats, 0));
  PnInput->show();
  // The enlarged control may overlap its neighbours, so it has to come to the front.
  raise();
}

// Serves both buttons: cancelling leaves the levels as they were. The saved sizes are reset so
// that the next opening starts afresh.
void TJaloPn::closeInput() {
  PnInput->hide();
  resize(oWidth_ ? oWidth_ : width(), oHeight_ ? oHeight_ : height());
  oWidth_ = oHeight_ = 0;
  update();
}

void TJaloPn::ok() {
  Level = SELevelInp->value();
  if (LevelSlats >= 0) LevelSlats = SELevelSlatsInp->value();
  closeInput();
  // Called last, when the levels are stored and the old size is restored, so the handler sees the
  // finished state.
  if (InputEvent) InputEvent(this, Level, LevelSlats);
}

void TJaloPn::Paint(QPainter& p) {
  const int d = BevelWidth + BorderWidth;
  const int pw = width(), ph = height();
  const int th = TextHeight(font());
  if (BorderWidth == 0 && !BorderSingle && BevelInner != BevelCut::Space)
    FrameRect(p, {d, d, pw - d, ph - d}, Qt::black);
  // The shapes are painted from back to front, so the slats and sash lines must follow the filled
  // areas. The text positions below are derived from the same picture.
  picture_ = ComputeBlinds({pw, ph, d, Level, LevelSlats, Window});
  FillRect(p, picture_.box, fromBgr(clGray));
  FillRect(p, picture_.inner, Qt::white);
  FillRect(p, picture_.blind, fromBgr(clSilver));
  for (const Slat& s : picture_.slats) {
    DrawLine(p, s.white, Qt::white);
    DrawLine(p, s.black, Qt::black);
  }
  if (picture_.lowerEdge) DrawLine(p, *picture_.lowerEdge, Qt::black);
  for (const Line& l : picture_.sash) DrawLine(p, l, fromBgr(clGray));

  const QColor face = fromBgr(Color);
  if (!NoHeadline) {
    QFont head = HeadFont();
    // An empty result means no position for the text, and it is left out; the value below follows
    // the same rule.
    if (auto at = BlindsHeaderPos(picture_, ph, TextWidth(head, TopText))) {
      p.setFont(head);
      p.setPen(fromBgr(FontColorHead));
      TextOut(p, at->x, at->y, TopText, face);
    }
  }
  if (!NoValue) {
    QFont val = ValFont();
    const std::string text = BlindsLevelText(Level, LevelSlats);
    if (auto box = BlindsValuePos(picture_, ph, TextWidth(val, text), th)) {
      FillRect(p, box->box, fromBgr(ValColor));
      p.setFont(val);
      p.setPen(fromBgr(FontColorVal));
      TextOut(p, box->text.x, box->text.y, text);
    }
  }
  if (Selected) DrawSelection(p, 2);
}

}  // namespace visual
