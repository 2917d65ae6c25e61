#pragma once
// The views page of the settings window: the working copy of the views
// (AnsichtLB), new, rename and delete, the background picture and colour,
// the designer and the default looks. ViewList is brought up to date by
// copyToViewList; placements, looks and user rights change at once.
#include <memory>
#include <string>
#include <vector>

#include "configurator/model/ProjectListener.h"
#include "configurator/shell/core/Settings.h"

namespace shell {

inline constexpr const char* kPictureFilter =
    "Bild-Datei(*.png *.bmp *.jpg)|*.png;*.bmp;*.jpg;*.PNG;*.BMP;*.JPG|";

class ViewsPage : public ListSelection<model::TViewInfo>, private model::ProjectListener {
 public:
  ViewsPage(model::Project& p, const SettingsParts& parts);
  ~ViewsPage() override;
  ViewsPage(const ViewsPage&) = delete;
  ViewsPage& operator=(const ViewsPage&) = delete;

  model::TViewInfo* selectedView() const { return selectedObject(); }
  // Moves an entry (dragging in the list).
  void move(int from, int to);

  // FormShow: the list from ViewList; no selection.
  void load();
  // ViewsPgExit, FormDeactivate and the designer: ViewList := the list.
  void copyToViewList();

  // What the page shows of the selected view: the picture's full path
  // (BitMapPath, empty without a picture), the label text and the colour.
  struct Shown {
    std::string BitMapPath, label;
    model::Colour colour = 0;
    bool view = false;
  };
  Shown show() const;
  // The message of a picture that cannot be loaded.
  static std::string pictureError(const std::string& path);

  // The commands; each does nothing while bit $04 is set. Those that
  // choose a picture take the chooser's file; loads tells whether a file
  // can be shown as a picture.
  void newView();
  void rename();
  void remove();  // the button and the Delete key
  bool choosePicture(const std::function<bool(const std::string& path)>& loads);
  void removePicture();
  void chooseColour();
  void designer();
  void defaultLooks();

  // The picture folder as the views store it (SysLibBMP).
  std::string pictureFolder() const;

 private:
  bool locked() const;
  // Asks for a view name until it is new; false when cancelled.
  bool askName(const std::string& label, std::string& name, const model::TViewInfo* own);
  void reset() override;

  model::Project& p_;
  const SettingsParts& x_;
  std::vector<std::unique_ptr<model::TViewInfo>> added_;  // new, until copied
  bool copying_ = false;
};

}  // namespace shell
