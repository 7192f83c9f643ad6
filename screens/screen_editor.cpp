/*
 * Edits a screen's layout in place: toolbar choices, keys and mouse events become calls on
 * objects_, which holds the selection and the palette, and Save writes the screen's objects back
 * to the layout file. Init comes first and sets up the commands and the group list. The input is
 * handled in the base class for both screens; the derived editors supply the palette entries, and
 * the map's also keeps the level numbers of its points without gaps when points are placed or
 * deleted.
 */
#include "screens/screen_editor.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/files/data_manager.h"
#include "engine/math/byte_stream.h"
#include "game/tolvar.h"
#include "gui/gui.h"
#include "gui/widget.h"
#include "screens/screen_frame.h"
#include "world/object.h"
#include "world/point.h"

namespace {

// The index of the command "_info" in list "first".
constexpr int32_t kInfoItem = 0;

}  // namespace

cScreenEditor::cScreenEditor(cBaseWidget& screen, const char16_t* file)
    : screen_(screen), file_(file), objects_(screen, cObjectEditor::PickOrder::kFront) {}

void cScreenEditor::Init() {
  screen_.SetEditorCommands({u"_info", u"_freeze", u"_save"});
  FillPalette(u"second");
  ShowFlags();
}

void cScreenEditor::ShowFlags() {
  // The list is reset first, then "_info" is marked from the actual state. kInfoItem relies on
  // "_info" being the first command that Init passes.
  screen_.ResetEditorItems(u"first");
  screen_.SelectEditorItem(u"first", kInfoItem, objects_.IsInfoShown());
}

void cScreenEditor::ToggleInfo() {
  objects_.ToggleInfo();
  ShowFlags();
}

void cScreenEditor::Freeze() {
  // The selection is emptied even when there is no GUI to show the window.
  objects_.Selection().clear();
  if (cGUI* gui = cGUI::Get()) gui->ShowWindow(u"freeze");
}

// A kind other than 0 is an object type: it becomes the palette together with the name, and its
// entry is marked. Kind 0 is a command or, failing that, a group whose entries are listed: on the
// map "water" lists the fish, while "second" matches no group and so brings the group list back.
void cScreenEditor::OnToolbar(int32_t kind, const zel::cString& name, int32_t index) {
  screen_frame::PlayGuiSound(u"click");
  if (kind != 0) {
    objects_.SetPalette(static_cast<uint32_t>(kind), name);
    screen_.ResetEditorItems(u"second");
    screen_.SelectEditorItem(u"second", index, true);
    return;
  }
  if (name == u"_info") {
    ToggleInfo();
  } else if (name == u"_freeze") {
    Freeze();
  } else if (name == u"_save") {
    Save();
  } else {
    FillPalette(name);
  }
  ShowFlags();
}

bool cScreenEditor::Save() {
  zel::cByteStream stream;
  screen_.SaveObjects(stream, ObjectFileKind::kLayout, zel::cString());
  const zel::cPath path(file_);
  if (cDataManager::WriteBinary(&stream, path) != zel::FileOk) {
    zel::Log(zel::LogWarning, u"cScreenEditor::Save",
             u"Layout file %s could not be written: the old file is kept", path.FullPath());
    return false;
  }
  return true;
}

void cScreenEditor::Input(int32_t kind, int32_t value, bool ctrl, vec2 pointer) {
  switch (kind) {
    case zel::InputKeyDown: {
      EditorKeyEffect effect;
      // Keys that have an effect on the selection are taken first and never reach the switch
      // below.
      if (EditorKeyEffectOf(value, ctrl, &effect)) {
        objects_.Apply(effect, nullptr);
        return;
      }
      switch (value) {
        case kEditorKeyEscape:
          if (cTolvar* app = GetTolvar()) app->ShowWindow(u"escape", 2);
          break;
        case kEditorKeyDelete:
          // Has to come before the deletion, because it reads the level numbers from the selected
          // objects.
          OnDeleting(objects_.Selection());
          objects_.DeleteSelection();
          break;
        case kEditorKeyC:
          if (ctrl) objects_.Copy();
          break;
        case kEditorKeyV:
          if (ctrl) objects_.Paste();
          break;
        case kEditorKeyD:
          ToggleInfo();
          break;
        case kEditorKeyF:
          Freeze();
          break;
        case kEditorKeyS:
          if (ctrl) Save();
          break;
        case kEditorKeyM:
          objects_.MirrorSelection();
          break;
        case kEditorKeyPlus:
          objects_.SelectionToFront();
          break;
        case kEditorKeyMinus:
          objects_.SelectionToBack();
          break;
        default:
          break;
      }
      return;
    }
    case zel::InputButtonDown:
      if (value == 2) {
        objects_.PressRight(pointer);
        screen_.ResetEditorItems(u"second");
      } else if (cObject* placed = objects_.Press(pointer)) {
        OnPlaced(placed);
      }
      return;
    case zel::InputButtonUp:
      objects_.Release();
      return;
    case zel::InputMouseMove:
      objects_.MoveTo(pointer);
      return;
    default:
      return;
  }
}

void cScreenEditor::Draw(zel::cBatch& batch) const {
  DrawEditorScene(screen_, batch, objects_, AddsLayer1(), nullptr);
}

void cScreenEditor::Tick() { objects_.Tick(); }

// --- the map -----------------------------------------------------------------------

cMapEditor::cMapEditor(cBaseWidget& screen) : cScreenEditor(screen, u"{StaticPath}/level/map.lvx") {}

void cMapEditor::FillPalette(const zel::cString& group) {
  cBaseWidget& screen = Screen();
  screen.ClearEditorList();
  if (group == u"background") {
    screen.AddEditorItem(u"editor", u"back", 0, u"second");
    screen.AddEditorItem(u"map00_t", u"map00_t", kTypeDecor, u";map00_t;map00_t");
    screen.AddEditorItem(u"map00_b", u"map00_b", kTypeDecor, u";map00_b;map00_b");
  } else if (group == u"decor00") {
    screen.FillEditorList(u"decor00");
  } else if (group == u"water") {
    screen.AddEditorItem(u"editor", u"back", 0, u"second");
    screen.AddEditorItem(u"fish00", u"idle", kTypeDecorEx, u"fish");
  } else {
    // The group list: a level point placed directly, and the groups.
    screen.AddEditorItem(zel::cString(), u"map03_start", kTypePoint, u"def");
    screen.AddEditorItem(u"map00_t", u"map00_t", 0, u"background");
    screen.AddEditorItem(u"decor00", u"tree00", 0, u"decor00");
    screen.AddEditorItem(u"fish00", u"idle", 0, u"water");
  }
}

// A new point gets the number after the highest of the other points: beside 0, 1 and 2 it becomes
// 3, and as the only point it becomes -1 + 1 = 0. It is left out of the search so that its own
// initial number does not count.
void cMapEditor::OnPlaced(cObject* object) {
  if (!object->IsType(kTypePoint)) return;
  int32_t highest = -1;
  ObjectList points;
  Screen().Collect(points, kTypePoint, -1);
  for (cObject* other : points) {
    if (other != object) highest = std::max(highest, static_cast<cPoint*>(other)->levelIndex);
  }
  static_cast<cPoint*>(object)->levelIndex = highest + 1;
}

// Closes the gaps in the level numbers. Deleting 1 and 3 out of 0 to 4: for 3, 4 becomes 3; for 1,
// 2 becomes 1 and that 3 becomes 2, so 0, 1 and 2 remain. In rising order the pass for 1 would
// turn 4 into 3, which the pass for 3 would not lower again. The points to be deleted may shift
// too, which does not matter because their numbers are copied first.
void cMapEditor::OnDeleting(const ObjectList& selection) {
  ObjectList points;
  Screen().Collect(points, kTypePoint, -1);
  // From the highest deleted number down, so that each renumbering counts
  // the numbers as they were.
  std::vector<int32_t> deleted;
  for (cObject* object : selection) {
    if (object->IsType(kTypePoint)) deleted.push_back(static_cast<cPoint*>(object)->levelIndex);
  }
  std::sort(deleted.rbegin(), deleted.rend());
  for (int32_t gone : deleted) {
    for (cObject* object : points) {
      cPoint* point = static_cast<cPoint*>(object);
      if (point->levelIndex > gone) --point->levelIndex;
    }
  }
}

// --- the board ---------------------------------------------------------------------

cAchieveEditor::cAchieveEditor(cBaseWidget& screen)
    : cScreenEditor(screen, u"{StaticPath}/level/achieve.lvx") {}

void cAchieveEditor::FillPalette(const zel::cString& group) {
  cBaseWidget& screen = Screen();
  if (group == u"decor00") {
    screen.FillEditorList(u"achieve020");
    screen.AddEditorSheet(u"achieve021");
  } else if (group == u"achieve00") {
    screen.ClearEditorList();
    screen.AddEditorItem(u"editor", u"back", 0, u"second");
    // The number is padded to three digits: 0 gives the name "000" and the picture
    // "achieve030_000", 20 gives "020" and "achieve030_020".
    for (int32_t i = 0; i <= 20; ++i) {
      zel::cString name;
      zel::Format(name, u"%03i", i);
      screen.AddEditorItem(zel::cString(), zel::cString(u"achieve030_") + name, kTypeAchieve, name);
    }
  } else {
    // Any other name shows the two groups, among them "second", which both Init and the entry
    // "back" use.
    screen.ClearEditorList();
    screen.AddEditorItem(u"achieve020", u"ach_tree0", 0, u"decor00");
    screen.AddEditorItem(zel::cString(), u"achieve030_001", 0, u"achieve00");
  }
}
