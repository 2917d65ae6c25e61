/*
 * Builds a small project in memory for the designer's tests, turns it into source text and reads
 * that text back. Build adds the views, then the objects through Add, and last adjusts single
 * objects by name. FlatSource runs Build on a temporary project and passes it to the project
 * writer; LoadFlat gives that text to the loader, so the caller's project is filled from text and
 * not by Build itself. WriteFlatPictures runs separately, but its file names have to match those
 * Build stores.
 */
#include "visual/designer/tests/LayoutFixture.h"

#include <QImage>
#include <memory>

#include "configurator/model/ProjectLoader.h"
#include "configurator/model/ProjectWriter.h"
#include "format/ScrambledHeader.h"

namespace designer::testing {

using model::TPSObj;

namespace {

// One row of the table in Build. With kind ' ' Add creates no look, and outKind and outForm are
// then ignored.
struct ObjDef {
  const char* name;
  char art;
  const char* typ;
  int devCode;
  char kind;  // the look's kind letter, ' ' for none
  int outKind, outForm;
  std::vector<model::TPlan> plans;
};

// The object is moved into p.ObjList, which owns it from then on. Each object starts with the
// range 0 to 100; Build changes it afterwards where a test needs another.
TPSObj* Add(model::Project& p, const ObjDef& d) {
  auto o = std::make_unique<TPSObj>();
  o->ObjNam = d.name;
  o->ObjDescr = d.name;
  o->ObjArt = d.art;
  o->ObjTyp = d.typ;
  o->DevCode = d.devCode;
  o->minVal = 0;
  o->maxVal = 100;
  o->Plan = d.plans;
  if (d.kind != ' ') {
    model::TVisuForm f;
    f.VisuName = "Standard";
    f.VisuType = d.kind;
    f.OutKindNumIdx = d.outKind;
    f.OutForm = d.outForm;
    f.Panel.Color = 0xE0E0E0;
    f.Panel.BevelOuterIdx = 2;
    f.Panel.BevelWidth = 1;
    f.FontHead = {"Arial", 8, 0, 1};
    f.FontVal = {"Arial", 8, 0, 0};
    o->VisuForm.push_back(f);
  }
  return p.ObjList.add(d.name, std::move(o));
}

// "Standard" is also the name Add gives the look, so change both together.
model::TPlan At(const char* view, int l, int t, int w = 120, int h = 40) {
  return {view, "Standard", l, t, w, h};
}

void Build(model::Project& p, const std::string& pictureFolder) {
  for (const char* name : {"Wohnzimmer", "Keller", "Flur"}) {
    auto v = std::make_unique<model::TViewInfo>();
    v->Name = name;
    v->BKColor = 0xF0F0F0;
    // The std::string is needed: comparing two char pointers with == would compare addresses, not
    // text.
    if (std::string(name) == "Keller") v->BitmapNam = "keller.png";
    p.ViewList.add(name, std::move(v));
  }
  const ObjDef defs[] = {
      {"Stehlampe",
       'U',
       "Licht",
       0,
       'Q',
       0,
       2,
       {At("Keller", 300, 300), At("Wohnzimmer", 10, 10), At("Flur", 5, 5)}},
      {"Raumregler", 'N', "Dimmer", 10005, 'X', 3, 0, {At("Wohnzimmer", 150, 10, 160, 60)}},
      {"Heizkoerper", 'N', "Dimmer", 10020, 'Y', 3, 0, {At("Wohnzimmer", 330, 10, 160, 60)}},
      {"Deckenlicht", 'N', "Dimmer", 10021, 'D', 3, 0, {At("Wohnzimmer", 10, 100, 200, 60)}},
      {"Rollo", 'N', "Jalousie", 1250, 'J', 0, 0, {At("Wohnzimmer", 230, 100, 80, 100)}},
      {"Farblicht", 'U', "Licht", 1405, 'C', 0, 2, {At("Wohnzimmer", 330, 100, 200, 80)}},
      {"Pegel", 'N', "Zahl", 0, 'G', 1, 0, {At("Wohnzimmer", 10, 220, 160, 50)}},
      {"Regler", 'N', "Zahl", 0, 'R', 2, 0, {At("Wohnzimmer", 190, 220, 160, 50)}},
      {"Meldung", 'S', "Text", 0, 'P', 0, 1, {At("Wohnzimmer", 370, 220, 160, 50)}},
      {"Taster", 'B', "Knopf", 0, 'B', 0, 0, {At("Wohnzimmer", 10, 290, 100, 30)}},
      {"Versteckt", 'U', "Licht", 0, 'Q', 0, 2, {At("Wohnzimmer", 130, 290)}},
      {"Bild", 'U', "Licht", 0, 'I', 0, 0, {At("Wohnzimmer", 270, 290, 32, 32)}},
      {"Fehlbild", 'U', "Licht", 0, 'I', 0, 0, {At("Wohnzimmer", 330, 290, 40, 30)}},
      {"OhnePlatz", 'U', "Licht", 0, 'Q', 0, 2, {At("Keller", 10, 10)}},
      {"Neu", 'U', "Licht", 0, ' ', 0, 0, {}},
      {"NeuBild", 'U', "Licht", 0, ' ', 0, 0, {}},
      {"Makro1", 'M', "Makro", 0, ' ', 0, 0, {}},
      {"Unbenutzt", 'U', "Licht", 0, ' ', 0, 0, {}},
  };
  for (const ObjDef& d : defs) Add(p, d);
  // The result of find is dereferenced unchecked below, so each name used there must be in defs
  // and the objects must already be added.
  auto obj = [&](const char* n) { return p.ObjList.find(n); };
  for (const char* n : {"Stehlampe", "Versteckt", "Neu", "OhnePlatz"}) obj(n)->TypInfo = "1Z:aus;2Z:an;";
  obj("Versteckt")->Unvisible = true;
  // Minimum and maximum are both 10, which gives a range of zero width.
  obj("Pegel")->minVal = obj("Pegel")->maxVal = 10;
  // VisuForm[0] exists because Taster has a kind letter; an object such as Neu has no look to
  // index.
  obj("Taster")->VisuForm[0].Panel.Color = 0;
  // A P precedes the file name: Plampe_aus.png belongs to the lampe_aus.png that WriteFlatPictures
  // creates.
  obj("Bild")->TypInfoB = "1B:Plampe_aus.png;2B:Plampe_an.png;";
  obj("Bild")->TypInfo = "1Z:aus;2Z:an;";
  // WriteFlatPictures creates neither of these two files, so this element covers missing pictures.
  obj("Fehlbild")->TypInfoB = "1B:Pfehlt.png;2B:Pfehlt_auch.png;";
  obj("NeuBild")->TypInfoB = "1B:Plampe_aus.png;2B:Plampe_an.png;";
  obj("Unbenutzt")->Used = false;
  (void)pictureFolder;
}

}  // namespace

std::string FlatSource(const std::string& pictureFolder) {
  model::Project p;
  Build(p, pictureFolder);
  format::HeaderRandom random(7);
  return model::BuildProjectSource(p, "Wohnung.SPG", false, random, 0);
}

void LoadFlat(model::Project& p, const std::string& pictureFolder) {
  model::LoadProjectBytes(p, FlatSource(pictureFolder), "Wohnung.SPG");
}

// The folder must exist beforehand, since QImage::save creates no directories.
void WriteFlatPictures(const std::string& pictureFolder) {
  struct Pic {
    const char* name;
    QColor colour;
    int w, h;
  };
  const Pic pics[] = {{"lampe_aus.png", Qt::darkGray, 32, 32},
                      {"lampe_an.png", Qt::yellow, 32, 32},
                      {"keller.png", QColor(200, 220, 255), 900, 700}};
  for (const Pic& pic : pics) {
    QImage img(pic.w, pic.h, QImage::Format_RGB32);
    // A new QImage has undefined pixels until it is filled.
    img.fill(pic.colour);
    img.save(QString::fromStdString(pictureFolder + "/" + pic.name));
  }
}

}  // namespace designer::testing
