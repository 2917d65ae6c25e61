/*
 * Checks the arithmetic behind placing, moving and sizing elements on a view, and the small rules
 * around it such as the object list, grid size and screen size inputs. The first group works on
 * plans and bounds: a new element gets a size, a free place and a look, and is kept inside the
 * view. The second follows a mouse drag: the handle places computed for an element feed the resize
 * step, and the grid size gives the dead zone for a move. Expected values are worked out by hand,
 * so rounding and single pixels matter.
 */
#include <gtest/gtest.h>

#include "visual/designer/core/HandleRules.h"
#include "visual/designer/core/LayoutRules.h"

namespace designer {
namespace {

using model::TPSObj;

// The width is the first number plus 26 but at least 30, so 60 gives 86 and 2 gives 30. The height
// is three times the second number: 13 gives 39.
TEST(LayoutRules, NewPlanSize) {
  EXPECT_EQ(NewPlanSize(60, 13), (Bounds{0, 0, 86, 39}));
  EXPECT_EQ(NewPlanSize(2, 3), (Bounds{0, 0, 30, 30}));  // a height under 10 becomes 30
  EXPECT_EQ(NewPlanSize(0, 4), (Bounds{0, 0, 30, 12}));
}

TEST(LayoutRules, AddViewPlanGivesANewObjectItsDefaultLook) {
  model::Project p;
  p.look(model::LookKind::ObjectFrame).Width = 150;
  p.look(model::LookKind::ObjectFrame).Height = 40;
  for (bool background : {false, true}) {
    TPSObj o;
    o.ObjArt = 'U';
    o.Plan = {{"Keller", ""}};
    // The returned plan index is also kept in Temp. As the object has no look yet, one is made and
    // the plan takes the default's 150 x 40, not the 86 x 39 passed in.
    EXPECT_EQ(AddViewPlan(p, o, "Wohnzimmer", 15, 25, {0, 0, 86, 39}, background), 1);
    EXPECT_EQ(o.Temp, 1);
    ASSERT_EQ(o.VisuForm.size(), 1u);
    EXPECT_EQ(o.VisuForm[0].VisuName, "Standard");
    EXPECT_EQ(o.VisuForm[0].VisuType, background ? 'I' : 'Q');
    EXPECT_EQ(o.VisuForm[0].OutForm, background ? 0 : 2);
    EXPECT_EQ((std::pair{o.Plan[1].Left, o.Plan[1].Top}), (std::pair{15, 25}));
    EXPECT_EQ((std::pair{o.Plan[1].Width, o.Plan[1].Height}), (std::pair{150, 40}));
  }
  TPSObj placed;
  placed.ObjArt = 'U';
  placed.VisuForm.resize(1);
  placed.VisuForm[0].VisuType = 'P';
  // With a look already present the plan keeps the passed size and the background flag changes
  // nothing in the look.
  AddViewPlan(p, placed, "Wohnzimmer", 5, 5, {0, 0, 86, 39}, true);
  EXPECT_EQ(placed.VisuForm[0].VisuType, 'P');  // a stored look stays
  EXPECT_EQ(placed.Plan[0].Width, 86);
}

// A position too far out is pulled back by the element's own size: 800 - 80 gives 720. Sizes are
// held between 1 and the view's extent.
TEST(LayoutRules, BoundToViewKeepsTheWholeElementOnTheView) {
  const struct {
    Bounds in, out;
  } cases[] = {
      {{99999, 10, 80, 40}, {720, 10, 80, 40}},  // x beyond the view
      {{-20, -5, 80, 40}, {0, 0, 80, 40}},       // before its start
      {{10, 590, 80, 40}, {10, 560, 80, 40}},    // the bottom edge
      {{0, 0, 5000, 0}, {0, 0, 800, 1}},         // larger than the view, no height
      {{30, 40, 80, 40}, {30, 40, 80, 40}},      // inside: unchanged
  };
  for (const auto& c : cases) EXPECT_EQ(BoundToView(c.in, 800, 600), c.out) << c.in.left << "," << c.in.top;
  // An extent of 0 switches off the upper limit, so 99999 stays, but a negative position still
  // becomes 0.
  EXPECT_EQ(BoundToView({99999, -3, 80, 40}, 0, 0), (Bounds{99999, 0, 80, 40}));  // no extent known
}

// Elements sent one after another from the object list lie below each
// other, then in the next column, never on top of each other.
TEST(LayoutRules, FreePlaceForElementsFromTheObjectList) {
  std::vector<Bounds> placed;
  // Places keep 5 pixels between them: the second starts at 5 + 150 + 5 = 160. A third below it
  // would start at 315 and end at 465, past the height of 400, so the next column starts at 5 +
  // 100 + 5 = 110.
  for (int i = 0; i < 5; ++i) placed.push_back(FreePlace(placed, 100, 150, 800, 400));
  EXPECT_EQ(placed, (std::vector<Bounds>{{5, 5, 100, 150},
                                         {5, 160, 100, 150},
                                         {110, 5, 100, 150},
                                         {110, 160, 100, 150},
                                         {215, 5, 100, 150}}));
  // A gap between placed elements is taken when the element fits in it.
  EXPECT_EQ(FreePlace({{5, 5, 50, 20}, {5, 100, 50, 20}}, 50, 30, 800, 600), (Bounds{5, 30, 50, 30}));
  // A full view gives the first place.
  EXPECT_EQ(FreePlace({{0, 0, 800, 600}}, 50, 30, 800, 600), (Bounds{5, 5, 50, 30}));
}

TEST(LayoutRules, RemovePlanKeepsTheOthersInOrder) {
  TPSObj o;
  o.Plan = {{"A", "x"}, {"Wohnzimmer", "y"}, {"B", "z"}, {"Wohnzimmer", "w"}};
  o.VisuForm.resize(2);
  o.LPAktiv = true;
  // Only the first plan of the view goes, so the one with look w remains. The looks stay, since
  // other plans may name them, while the active flag and the plan index in Temp are reset.
  EXPECT_TRUE(RemovePlan(o, "Wohnzimmer"));
  ASSERT_EQ(o.Plan.size(), 3u);
  EXPECT_EQ(o.Plan[0].Name + o.Plan[1].Name + o.Plan[2].Name, "ABWohnzimmer");
  EXPECT_EQ(o.Plan[2].VisuName, "w");
  EXPECT_EQ(o.VisuForm.size(), 2u);
  EXPECT_FALSE(o.LPAktiv);
  EXPECT_EQ(o.Temp, -1);
}

TEST(LayoutRules, RubberBand) {
  EXPECT_TRUE(InBand(0, 0, 100, 100, 50, 50));
  EXPECT_FALSE(InBand(100, 100, 0, 0, 50, 50));  // drawn from bottom right
  EXPECT_FALSE(InBand(0, 0, 100, 100, 0, 50));   // on the edge
  EXPECT_FALSE(InBand(0, 0, 100, 100, 50, 100));
  EXPECT_TRUE(InBand(0, 0, 100, 100, 99, 1));
}

TEST(LayoutRules, CommonSize) {
  // An empty list returns the start value of the search, 99999 for the smallest and 0 for the
  // largest, which is no usable size.
  EXPECT_EQ(CommonSize({}, false), 99999);
  EXPECT_EQ(CommonSize({}, true), 0);
  EXPECT_EQ(CommonSize({40, 20, 60}, false), 20);
  EXPECT_EQ(CommonSize({40, 20, 60}, true), 60);
}

TEST(LayoutRules, EqualSpacing) {
  struct Case {
    std::vector<int> pos, size, expected;
  };
  // The gap is the span minus all sizes, divided by the number of gaps. In the first row that is
  // (120 - 60) / 2 = 30, so the middle element starts at 0 + 20 + 30 = 50. Results come back in
  // the order of the input, not sorted by position.
  const Case cases[] = {
      {{0, 10, 100}, {20, 20, 20}, {0, 50, 100}},
      {{100, 0, 10}, {20, 20, 20}, {100, 0, 50}},            // any order
      {{0, 30, 60, 91}, {20, 20, 20, 20}, {0, 30, 60, 90}},  // 31 div 3, ends a pixel early
      {{0, 5, 11}, {20, 20, 20}, {0, 6, 12}},                // overlapping: -29 div 2 = -14
      {{0, 100}, {20, 20}, {0, 100}},                        // fewer than three
  };
  for (const Case& c : cases) EXPECT_EQ(EqualSpacing(c.pos, c.size), c.expected) << c.pos[1];
  // Equal tops 50, 50: the first of them comes forward first and the
  // second follows it.
  const std::vector<int> equal = EqualSpacing({50, 0, 50, 200}, {10, 10, 10, 10});
  EXPECT_EQ(equal[1], 0);
  EXPECT_EQ(equal[0], 0 + 10 + 56);  // span 210, total 40, gap 170 / 3 = 56
  EXPECT_EQ(equal[2], equal[0] + 10 + 56);
  // This is 198 where the element stood at 200: the division drops 2 pixels, and the last element
  // is placed by the gap too instead of being held.
  EXPECT_EQ(equal[3], equal[2] + 10 + 56);
}

TEST(LayoutRules, GridInput) {
  EXPECT_TRUE(CheckGridSize(1).corrected);
  // A grid of 1 is raised to 2 and reported as corrected; 0 is accepted as it stands.
  EXPECT_EQ(CheckGridSize(1).value, 2);
  EXPECT_FALSE(CheckGridSize(0).corrected);
  EXPECT_EQ(CheckGridSize(0).value, 0);
  EXPECT_EQ(CheckGridSize(10).value, 10);
}

TEST(LayoutRules, ObjectListFilterAndKeptSelection) {
  model::Project p;
  struct Obj {
    const char* name;
    char art;
    bool used;
    const char* view;
  };
  const Obj objs[] = {{"Placed", 'U', true, "Wohnzimmer"},
                      {"Makro", 'M', true, ""},
                      {"Unused", 'U', false, ""},
                      {"Elsewhere", 'U', true, "Keller"},
                      {"OtherCase", 'N', true, "wohnzimmer"}};
  // Each object but two breaks one condition for the list: already on the view, a macro, or
  // unused. The plan on "wohnzimmer" does not count as being on "Wohnzimmer", because case
  // matters.
  for (const Obj& d : objs) {
    auto o = std::make_unique<TPSObj>();
    o->ObjNam = d.name;
    o->ObjArt = d.art;
    o->Used = d.used;
    if (*d.view) o->Plan.push_back({d.view, ""});
    p.ObjList.add(d.name, std::move(o));
  }
  std::vector<std::string> names;
  for (TPSObj* o : ListableObjects(p, "Wohnzimmer")) names.push_back(o->ObjNam);
  EXPECT_EQ(names, (std::vector<std::string>{"Elsewhere", "OtherCase"}));
  EXPECT_EQ(p.ObjList[2].obj->ObjIdx, 2);  // every object renumbered

  EXPECT_EQ(KeptSelection(1, 3), 1);
  // An index past the end moves to the last entry; an empty list or no selection gives -1.
  EXPECT_EQ(KeptSelection(3, 3), 2);
  EXPECT_EQ(KeptSelection(0, 0), -1);
  EXPECT_EQ(KeptSelection(-1, 3), -1);
}

TEST(LayoutRules, ScreenSizes) {
  EXPECT_EQ(ScreenSizeEntries().at(ScreenSizeEntryOf(1024, 768)), "1024 x 768");
  EXPECT_EQ(ScreenSizeEntryOf(1000, 700), -1);
  EXPECT_EQ(ScreenSizeEntryOf(0, 0), -1);
  struct Case {
    const char* entry;
    std::optional<int> w, h;
  };
  // Without a width both numbers are 0, even when a height follows. A width that does not read as
  // a number leaves both unset, while a bad height leaves only the height unset.
  const Case cases[] = {{"", 0, 0},
                        {"x 480", 0, 0},
                        {"1920 x 1080", 1920, 1080},
                        {"abc x 10", std::nullopt, std::nullopt},
                        {"640 x abc", 640, std::nullopt}};
  for (const Case& c : cases) {
    ScreenSizeChoice got = ParseScreenSize(c.entry);
    EXPECT_EQ(got.width, c.w) << c.entry;
    EXPECT_EQ(got.height, c.h) << c.entry;
  }
  // The wheel delta is divided by -5, so turning forward by 120 scrolls back by 24.
  EXPECT_EQ(WheelScroll(-120), 24);
  EXPECT_EQ(WheelScroll(120), -24);
}

TEST(HandleRules, PlacesAndCursors) {
  // Handles 0 to 5 run clockwise from the top left through both middles to the bottom left; 6 is
  // the left middle and 7 the right. With size 5 they start 2 before the edge or centre, as in 100
  // - 2 = 98, but the right ones start 3 before it: 140 - 3 = 137.
  const auto h = HandlePlaces(100, 50, 40, 20, 5);
  const HandleRect expected[8] = {{98, 48},  {118, 48}, {137, 48}, {137, 68},
                                  {118, 68}, {98, 68},  {98, 58},  {137, 58}};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(h[i], expected[i]) << i;
  EXPECT_EQ(HandleCursorOf(0), HandleCursor::DiagonalNwSe);
  EXPECT_EQ(HandleCursorOf(2), HandleCursor::DiagonalNeSw);
  EXPECT_EQ(HandleCursorOf(4), HandleCursor::Vertical);
  EXPECT_EQ(HandleCursorOf(7), HandleCursor::Horizontal);
}

TEST(HandleRules, Dirs) {
  struct Case {
    int dirs;
    bool lock;
    std::array<bool, 8> visible;
  };
  // Each cleared bit takes one freedom away. Without 1 the position is locked, without 2 the left
  // and right handles go, without 4 the top and bottom ones, and without 8 the four corners. For
  // example, 11 is 15 without 4 and hides handles 1 and 4.
  const Case cases[] = {{15, false, {1, 1, 1, 1, 1, 1, 1, 1}}, {14, true, {1, 1, 1, 1, 1, 1, 1, 1}},
                        {13, false, {1, 1, 1, 1, 1, 1, 0, 0}}, {11, false, {1, 0, 1, 1, 0, 1, 1, 1}},
                        {7, false, {0, 1, 0, 0, 1, 0, 1, 1}},  {0, true, {0, 0, 0, 0, 0, 0, 0, 0}}};
  for (const Case& c : cases) {
    DirsRule r = ApplyDirs(c.dirs);
    EXPECT_EQ(r.lockPosition, c.lock) << c.dirs;
    EXPECT_EQ(r.visible, c.visible) << c.dirs;
  }
}

TEST(HandleRules, MoveSize) {
  struct Case {
    int grid, onCreate, afterChange;
  };
  // The two rules agree on these grids up to 30 and part at 80, where creation gives 35 and a
  // later change 30.
  const Case cases[] = {{0, 0, 0}, {10, 10, 10}, {20, 20, 20}, {22, 26, 26}, {30, 30, 30}, {80, 35, 30}};
  for (const Case& c : cases) {
    EXPECT_EQ(MoveSizeOnCreate(c.grid), c.onCreate) << c.grid;
    EXPECT_EQ(MoveSizeAfterGridChange(c.grid), c.afterChange) << c.grid;
  }
}

TEST(HandleRules, MoveSnapsOutsideTheDeadZone) {
  struct Case {
    const char* what;
    int left, top, x, y, grid;
    bool moved;
    int newLeft, newTop;
    bool back;
  };
  // Pressed at (20, 10) in the element.
  const Case cases[] = {
      {"9 pixels both ways", 40, 30, 29, 19, 10, false, 40, 30, false},
      {"10 pixels one way", 40, 30, 30, 10, 10, true, 50, 30, true},
      {"snapped down", 43, 37, 34, 10, 10, true, 50, 30, true},
      {"back up", 40, 30, 20, -3, 10, true, 40, 10, true},
      {"no grid", 43, 37, 21, 12, 1, true, 44, 39, false},
      {"grid 0", 43, 37, 20, 9, 0, true, 43, 36, false},
  };
  for (const Case& c : cases) {
    // The distance is the pointer minus the press point, and the dead zone comes from the grid. In
    // "snapped down" the pointer moves 14 right: 43 + 14 = 57 snaps to 50, and the top snaps from
    // 37 to 30 although the pointer did not move vertically. Only moves on a grid ask for the
    // pointer to be put back.
    MoveStep s = MoveElement(c.left, c.top, 20, 10, c.x, c.y, c.grid, MoveSizeOnCreate(c.grid));
    EXPECT_EQ(s.moved, c.moved) << c.what;
    EXPECT_EQ(s.left, c.newLeft) << c.what;
    EXPECT_EQ(s.top, c.newTop) << c.what;
    EXPECT_EQ(s.pointerBack, c.back) << c.what;
  }
}

TEST(HandleRules, ResizeByEachHandle) {
  const ElementBounds e{100, 50, 40, 30};
  // Pressed at (2, 2) of the handle, the mouse moved by (+5, +7).
  struct Case {
    int handle;
    ElementBounds expected;
  };
  // Left and top handles keep the opposite edge: handle 0 gives 105 + 35 = 140, as before. Right
  // and bottom sides grow by 2 less than the mouse moved, so the width is 40 + 5 - 2 = 43 and the
  // height 30 + 7 - 2 = 35.
  const Case cases[] = {{0, {105, 57, 35, 23}}, {1, {100, 57, 40, 23}}, {2, {100, 57, 43, 23}},
                        {3, {100, 50, 43, 35}}, {4, {100, 50, 40, 35}}, {5, {105, 50, 35, 35}},
                        {6, {105, 50, 35, 30}}, {7, {100, 50, 43, 30}}};
  for (const Case& c : cases) {
    const auto places = HandlePlaces(e.left, e.top, e.width, e.height, 5);
    EXPECT_EQ(ResizeElement(e, c.handle, places[c.handle].left, places[c.handle].top, 2, 2, 7, 9), c.expected)
        << c.handle;
  }
  // Down to below ten pixels: stops at ten.
  EXPECT_EQ(ResizeElement(e, 3, 0, 0, 2, 2, -60, -60), (ElementBounds{100, 50, 10, 10}));
}

}  // namespace
}  // namespace designer
