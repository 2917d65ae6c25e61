#pragma once
// The operating handlers that a view window's elements report to. The
// window wires each element event to one of them by the element choice;
// the bodies belong to the operator input.
#include <QPoint>

namespace visu {

class ElementHandlers {
 public:
  virtual ~ElementHandlers() = default;
  // objIdx: the object's position in the object list.
  virtual void TextPanelClick(int objIdx) {}
  virtual void ObjPanelClick(int objIdx) {}
  virtual void ButtonClick(int objIdx) {}
  virtual void GaugeClick(int objIdx) {}
  virtual void RoomContrClick(int objIdx) {}
  virtual void FHTContrClick(int objIdx) {}
  virtual void ElementMouseDown(int objIdx, Qt::MouseButton button, QPoint globalPos) {}
  virtual void TrackPnlValChanged(double newVal, int backIdx) {}
  virtual void DimmerValChanged(int state, double newVal, int colourTemp, int backIdx) {}
  virtual void ColorLightValChanged(int state, int colorMode, int bright, int hue, int sat, int colourTemp,
                                    int backIdx) {}
  virtual void JaloInput(int objIdx, int level, int levelSlats) {}
  // The window's own menu entries of the operator input.
  virtual void PreSimMpClick() {}
  virtual void MacroTimesMpClick() {}
  // The list grid (positions in the grid's own coordinates, header
  // included) and the background.
  virtual void ShowGridMouseUp(QPoint gridPos) {}
  virtual void ShowGridMouseMove(QPoint gridPos) {}
  virtual void PaintBoxDblClick() {}
};

}  // namespace visu
