/*
 * Shows an object's description and the text for its current state, with a picture or coloured
 * panel as a child. Init() fixes the mode and creates the child, and ShowValue() then looks up the
 * state's text and picture reference in the TypInfo lists. Paint() draws the texts and widens the
 * frame if the description needs it. ShowValue() before Init() sets the texts but reaches no
 * child.
 */
#include "visual/ObjectFrame.h"

#include "platform/qt/BgrColor.h"
#include "visual/Pictures.h"
#include "visual/core/ElementLayout.h"

namespace visual {

using platform::qt::fromBgr;

namespace {

// The text behind ";" + key in ";" + list, up to the next ";" outside
// double quotes.
std::string keyValue(const std::string& key, const std::string& list) {
  // The added ";" lets the first entry match like the others and keeps "1Z:" from matching inside
  // "11Z:". For "2Z:" in "1Z:zu;2Z:auf" the match is at 6 and the text starts at 10, giving "auf".
  const std::string hay = ";" + list;
  std::size_t at = hay.find(";" + key);
  if (at == std::string::npos) return {};
  std::string out;
  bool quoted = false;
  for (std::size_t i = at + 1 + key.size(); i < hay.size(); ++i) {
    if (hay[i] == '"') quoted = !quoted;
    if (hay[i] == ';' && !quoted) break;
    // Quotes only protect a ";" and stay in the result.
    out += hay[i];
  }
  return out;
}

}  // namespace

TEObjPnl::TEObjPnl(QWidget* owner) : TPanel(owner) {}

void TEObjPnl::Init(int mode) {
  // Stored even for modes without a child, as Paint() and ShowValue() choose by it.
  mrkMode_ = mode;
  if (mode != 1 && mode != 2) return;
  const QFont canvas = HeadFont();
  ObjPnlChild c = LayoutObjPnlChild(mode, width(), height(), TextWidth(canvas, ObjBez), TextHeight(canvas));
  if (c.frameWidth != width()) resize(c.frameWidth, height());
  QWidget* child;
  if (mode == 1) {
    Image = new TPnlImage(this);
    Image->Center = true;
    Image->Proportional = true;
    Image->Transparent = true;
    Image->ObjIdx = ObjIdx;
    // The child covers part of the frame, so it gets its own copy of the handler. Setting OnClick
    // after Init() does not reach it.
    Image->OnClick = OnClick;
    child = Image;
  } else {
    panel_ = new TPnlPanel(this);
    panel_->ObjIdx = ObjIdx;
    panel_->OnClick = OnClick;
    QFont f = ElementFont("MS Sans Serif", 8, {true});
    // Qt accepts only pixel sizes above 0, so a very low frame still gets 1.
    f.setPixelSize(std::max(height() / 3, 1));
    panel_->setFont(f);
    child = panel_;
  }
  child->setCursor(cursor());
  child->setGeometry(c.child.left, c.child.top, c.child.width(), c.child.height());
  // A child added to a parent that is already visible stays hidden until it is shown.
  child->show();
}

void TEObjPnl::ShowValue(int wert) {
  TopText = ObjBez;
  WertIndex = wert;
  // States count from 0 but list entries from 1: wert 0 reads "1Z:" and "1B:".
  const std::string n = std::to_string(wert + 1);
  ValueTxt = keyValue(n + "Z:", TypInfo);
  if (mrkMode_ == 1 && Image) {
    const std::string ref = keyValue(n + "B:", TypInfoB);
    const bool hasPath = ref.find('/') != std::string::npos || ref.find('\\') != std::string::npos;
    imageTemp_ = QImage();
    // A reference with a slash or backslash is a path of its own, so no folder is given; a bare
    // name is used with PictureFolder(). If loading fails, the previous picture stays.
    if (LoadPicture(imageTemp_, ' ', ref, '1', clBlue, hasPath ? std::string() : PictureFolder()))
      Image->SetPicture(imageTemp_);
  } else if (mrkMode_ == 2 && panel_) {
    panel_->Caption = ValueTxt;
    panel_->Color = wert == 1 ? clRed : clLime;
    panel_->update();
  }
  update();
}

void TEObjPnl::Paint(QPainter& p) {
  const int d = BevelWidth + BorderWidth;
  const int ph = height();
  QFont head = HeadFont();
  const int imageWidth = Image ? Image->width() : 0;
  const int tw = TextWidth(head, TopText);
  // Grows the frame to fit the description: a text of 120 pixels in a frame of 100, with a 40
  // pixel picture in mode 1, gives 175.
  if (tw > width()) resize(tw + 15 + (mrkMode_ == 1 ? imageWidth : 0), ph);
  // After the resize this is the new width. If the frame could not grow enough, the wanted width
  // is used for the layout all the same.
  const int fw = std::max(width(), tw > width() ? tw + 15 + (mrkMode_ == 1 ? imageWidth : 0) : 0);
  const int th = TextHeight(head);
  const int hy = d + (ph - th) / 8;
  p.setFont(head);
  p.setPen(fromBgr(FontColorHead));
  TextOut(p, d + th / 2, hy, TopText);

  QFont val = ValFont();
  const int thv = TextHeight(val);
  if (mrkMode_ == 1) {
    // Texts under four characters are measured as "2222", so the box does not shrink for short
    // values.
    const int w = TextWidth(val, ValueTxt.size() < 4 ? std::string("2222") : ValueTxt);
    Rect box{(fw - w) / 2, ph - thv - d - hy, 0, 0};
    box.right = box.left + w + 6;
    box.bottom = box.top + thv + 3;
    FillRect(p, box, fromBgr(ValColor));
    p.setFont(val);
    p.setPen(fromBgr(FontColorVal));
    TextOut(p, box.left + (box.width() - TextWidth(val, ValueTxt)) / 2, box.top, ValueTxt);
  }
  // Leaves a quarter of the picture's width free at the right: with fw 175 and a width of 40 the
  // picture starts at 125.
  if (Image) Image->move(fw - Image->width() - Image->width() / 4, ph / 8);
  if (Selected) DrawSelection(p, 1);
}

}  // namespace visual
