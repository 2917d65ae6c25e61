#pragma once
// A small flat for the designer's tests and launcher: three views, objects
// of every element kind on "Wohnzimmer", objects not yet placed, a macro
// and an unused object; written by the project writer and read back by the
// project loader. RecordingHost stands in for the program's other windows.
#include <string>
#include <vector>

#include "configurator/model/Project.h"
#include "visual/designer/DesignerHost.h"

namespace designer::testing {

// The flat's source as the writer writes it (plain).
std::string FlatSource(const std::string& pictureFolder);
// The flat, written and read back; pictureFolder holds the pictures the
// views and picture elements name (WriteFlatPictures).
void LoadFlat(model::Project& p, const std::string& pictureFolder);
void WriteFlatPictures(const std::string& pictureFolder);

class RecordingHost : public DesignerHost {
 public:
  struct Edit {
    std::string name;
    int code, page, position, visuIdx, viewIdx;
  };
  std::vector<Edit> edits;
  std::vector<std::string> refs, messages, help;
  std::vector<std::string> inputLabels;
  std::vector<std::vector<std::string>> choices;
  // Scripted answers: the number or choice entered, or cancel.
  int number = 0, choice = 0;
  bool confirm = true;
  // Runs inside the object editor (a change of the look, say).
  std::function<void(model::TPSObj&)> onEdit;

  void EditObject(model::TPSObj& obj, int code, int page, int position, int visuIdx, int viewIdx) override {
    edits.push_back({obj.ObjNam, code, page, position, visuIdx, viewIdx});
    if (onEdit) onEdit(obj);
  }
  void ShowObjectRefs(const std::string& objName) override { refs.push_back(objName); }
  void ShowPgmMessage(const std::string& text, int mode, int ticks, bool) override {
    messages.push_back(text + "|" + std::to_string(mode) + "|" + std::to_string(ticks));
  }
  bool InputNumber(const std::string& label, int, int, int, int& value, QPoint) override {
    inputLabels.push_back(label);
    if (confirm) value = number;
    return confirm;
  }
  bool InputChoice(const std::string& label, const std::vector<std::string>& items, int& index,
                   QPoint) override {
    inputLabels.push_back(label);
    choices.push_back(items);
    if (confirm) index = choice;
    return confirm;
  }
  void ShowHelp(const std::string& topic) override { help.push_back(topic); }
};

}  // namespace designer::testing
