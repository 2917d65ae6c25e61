#pragma once
// The pages and panels that plug into the object editor: the switching
// times ("Zeit-Tabelle"), the visual forms ("Visualisierung") and the
// hardware panel of "Allgemein". A page without a factory is not shown.
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "configurator/logic/core/ObjectEditor.h"
#include "configurator/logic/core/ObjectType.h"

class QWidget;

namespace logic {

class ObjDefPage {
 public:
  virtual ~ObjDefPage() = default;
  virtual QWidget* widget() = 0;
  virtual QString title() const = 0;
  virtual std::string helpKeyword() const = 0;
  // Showing: the working copy's values into the controls.
  virtual void load(ObjectWorkingCopy& copy) = 0;
  // After every type evaluation (what it offers, the device's value key).
  virtual void typeEvaluated(ObjectWorkingCopy& copy, const TypeEvaluation& e, bool first) = 0;
  // Whether the page has a tab for the object (asked after the type
  // evaluation).
  virtual bool shown() const { return true; }
  // The page became the active one.
  virtual void entered(ObjectWorkingCopy&) {}
  // OK, first: leaves an open editor; false when that refused its text
  // (the window stays open on it).
  virtual bool leaveEditors() { return true; }
  // OK: the controls into the working copy.
  virtual void store(ObjectWorkingCopy& copy) = 0;
  // Showing with a visual form to open (visuIdx -1: create one when there
  // is none), and the view to select when viewIdx is 0 or more.
  virtual void preselect(ObjectWorkingCopy&, int /*visuIdx*/, int /*viewIdx*/, bool /*viewListEnabled*/) {}
  // The shell's access-protection mask, set by the editor before showing.
  std::int32_t AccessMask = 0;
  // Set by the editor: the page gave the object another type; the type
  // list follows and the start values become its states.
  std::function<void(const std::string& type)> typeChosen;
};

struct ObjDefPageFactories {
  using Factory = std::function<std::unique_ptr<ObjDefPage>(model::Project&, platform::UserPort&)>;
  Factory timeTable, visual, hardware;
};

}  // namespace logic
