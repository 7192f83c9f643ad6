/*
 * Turns toolbar clicks, keys and pointer events into edits of the level's objects or, in road
 * mode, of its road tiles. OnToolbar arms the palette with something to place, runs a command or
 * refills the palette list; Input passes the other events on to Key, Press, Release and MoveTo.
 * The flag roadMode_ decides whether an edit goes to objects_ and its selection or to the road and
 * the tile numbers in tiles_. The drag and rubber-band state lives in objects_ for both modes, so
 * a press begins it there, moves are tracked there and the release ends it there.
 */
#include "level/level_editor.h"

#include "engine/math/format.h"
#include "engine/math/string_util.h"
#include "game/tolvar.h"
#include "gui/gui.h"
#include "gui/widget.h"
#include "level/level_widget.h"
#include "world/object.h"

namespace {

// The commands of list "first", in their order.
enum FirstItem : int32_t {
  // These are positions in the command list that Init hands over, where _road stands first and
  // _info second. ShowFlags marks entries by them, so a new order there needs the same change
  // here.
  kItemRoad = 0,
  kItemInfo = 1,
};

// Ctrl with "1" to "4" sets these flags on the selection.
constexpr uint32_t kDigitFlags[] = {kFlagTremble, kFlagMeteor, kFlagReady, kFlagTarget};

// Handed to objects_.Apply as a test that holds for workers and for no other type.
bool KeepsLayer(cObject* object) { return object->IsType(kTypeWorker); }

// One entry of a palette group.
struct PaletteEntry {
  const char16_t* texture;  // empty: an extended sprite
  const char16_t* sprite;
  // Zero marks a command or a group to open; OnToolbar takes a nonzero kind as something to place
  // and arms the palette with it.
  uint32_t kind;
  const char16_t* label;
};

// The label of a kind 0 entry is the group name that FillPalette looks up: "road" and "decor00"
// have their own branches there, the others must match a name in kPalette.
constexpr PaletteEntry kGroups[] = {
    {u"editor", u"_level", 0, u"level"},
    {u"road00", u"base", 0, u"road"},
    {u"bar00", u"tree00", 0, u"barrier"},
    {u"build00", u"house00", 0, u"build"},
    {u"icon00", u"build0", 0, u"keybuild"},
    {u"icon00", u"food", 0, u"item"},
    {u"", u"worker010_wait270", 0, u"worker"},
    {u"helicopter", u"base", 0, u"machines"},
    {u"decor00", u"tree00", 0, u"decor00"},
    {u"icon00", u"bonus_run", 0, u"bonuses"},
    // A work place, placed directly.
    {u"editor", u"_node", kTypeNode, u""},
};

// With kind 0 these reach the name tests in OnToolbar, which must catch each label before the last
// branch takes it for a group.
constexpr PaletteEntry kLevelCommands[] = {
    {u"editor", u"level_add", 0, u"level_add"},
    {u"editor", u"level_del", 0, u"level_del"},
    {u"editor", u"level_up", 0, u"level_up"},
    {u"editor", u"level_down", 0, u"level_down"},
};

constexpr PaletteEntry kBarriers[] = {
    {u"bar00", u"tree00", kTypeBarrier, u"tree00"},
    {u"bar00", u"stone00", kTypeBarrier, u"stone00"},
    {u"bar00", u"stone_big00", kTypeBarrier, u"stone_big00"},
    {u"bar00", u"bridge_wood00", kTypeBarrier, u"bridge_wood00"},
    {u"bar00", u"bridge_wood01", kTypeBarrier, u"bridge_wood01"},
    {u"bar00", u"bridge_auto00", kTypeBarrier, u"bridge_auto00"},
    {u"bar00", u"bridge_auto01", kTypeBarrier, u"bridge_auto01"},
    {u"bar00", u"road00_br", kTypeBarrier, u"road00_br"},
    {u"bar00", u"road01_br", kTypeBarrier, u"road01_br"},
    {u"", u"new_road00_br", kTypeBarrier, u"new_road00_br"},
    {u"", u"new_road01_br", kTypeBarrier, u"new_road01_br"},
    {u"bar01", u"avalanche00", kTypeBarrierDyn, u"avalanche00"},
    {u"", u"worker_idle_270", kTypeMedicItem, u"worker"},
    {u"", u"man_idle_270", kTypeMedicItem, u"person"},
    {u"", u"woman_idle_270", kTypeMedicItem, u"person1"},
};

constexpr PaletteEntry kBuildings[] = {
    {u"build00", u"house00", kTypeBuild, u"house00"},
    {u"build00", u"shadow", kTypeDecor, u";build00;shadow"},
    {u"build00", u"burger00", kTypeBuild, u"burger00"},
    {u"build00", u"shadow", kTypeDecor, u";build00;shadow"},
    {u"build00", u"sawmill00", kTypeBuild, u"sawmill00"},
    {u"build00", u"shadow", kTypeDecor, u";build00;shadow"},
};

constexpr PaletteEntry kKeyBuildings[] = {
    {u"icon00", u"build0", kTypeTunnelBuild, u"tunnelbuild00"},
};

// Sprite and label can differ: diamond0 is listed as "picture", the name by which CountStatistics
// recognises a collected picture.
constexpr PaletteEntry kItems[] = {
    {u"icon00", u"dynamite", kTypeItem, u"dynamite"}, {u"icon00", u"food", kTypeItem, u"food"},
    {u"icon00", u"wood", kTypeItem, u"wood"},         {u"icon00", u"money", kTypeItem, u"money"},
    {u"icon00", u"gas", kTypeItem, u"gas"},           {u"icon00", u"diamond0", kTypeItem, u"picture"},
};

// The labels in_base and in_barrier occur for workers and for medics, so an entry is told apart
// only by kind and label together.
constexpr PaletteEntry kWorkers[] = {
    {u"", u"worker010_wait270", kTypeWorker, u"in_base"},
    {u"", u"worker010_wait270a", kTypeWorker, u"in_barrier"},
    {u"", u"worker010_wait270b", kTypeWorker, u"hidden"},
    {u"", u"medic_wait270", kTypeMedic, u"in_base"},
    {u"", u"medic_alert1_270", kTypeMedic, u"in_barrier"},
};

// The two kTypePerson entries are labelled with a port, and the same two names decide in the event
// handling which vehicle a waiting person boards.
constexpr PaletteEntry kMachines[] = {
    {u"heliport", u"life", kTypeHeliport, u"heliport"},
    {u"helicopter", u"base", kTypeHelicopter, u"helicopter"},
    {u"decor00", u"fire_tree", kTypeHelicopterItem, u"fire_tree"},
    {u"", u"man_idle_270", kTypeHelicopterItem, u"person"},
    {u"", u"woman_idle_270", kTypeHelicopterItem, u"person1"},
    {u"", u"man_alert_270", kTypePerson, u"heliport"},
    {u"boat", u"base", kTypeBoat, u"boat"},
    {u"build00", u"seaport00", kTypeSeaport, u"seaport"},
    {u"", u"man_idle_270", kTypeBoatItem, u"person"},
    {u"", u"woman_idle_270", kTypeBoatItem, u"person1"},
    {u"", u"woman_alert_270", kTypePerson, u"seaport"},
    {u"editor", u"_node", kTypeBoatNode, u"1"},
    {u"editor", u"_node", kTypeBoatNode, u"2"},
    {u"icon00", u"wood", kTypeBoatItem, u"wood"},
    {u"fish00", u"idle", kTypeBoatItem, u"fish"},
};

constexpr PaletteEntry kBonuses[] = {
    {u"icon00", u"bonus_run", kTypeItem, u"bonus_run"},
    {u"icon00", u"bonus_food", kTypeItem, u"bonus_food"},
    {u"icon00", u"bonus_wood", kTypeItem, u"bonus_wood"},
    {u"icon00", u"bonus_gold", kTypeItem, u"bonus_money"},
    {u"icon00", u"bonus_helicopter", kTypeItem, u"bonus_helicopter"},
    {u"icon00", u"bonus_boat", kTypeItem, u"bonus_boat"},
};

struct Group {
  const char16_t* name;
  const PaletteEntry* entries;
  size_t count;
};

template <size_t N>
constexpr Group MakeGroup(const char16_t* name, const PaletteEntry (&entries)[N]) {
  // The count is deduced from the array itself, so a table can gain or lose entries without a
  // number to keep in step.
  return Group{name, entries, N};
}

constexpr Group kPalette[] = {
    MakeGroup(u"level", kLevelCommands), MakeGroup(u"barrier", kBarriers),
    MakeGroup(u"build", kBuildings),     MakeGroup(u"keybuild", kKeyBuildings),
    MakeGroup(u"item", kItems),          MakeGroup(u"worker", kWorkers),
    MakeGroup(u"machines", kMachines),   MakeGroup(u"bonuses", kBonuses),
};

}  // namespace

// The level is held by reference and must outlive the editor.
cLevelEditor::cLevelEditor(cLevelWidget& level)
    : level_(level), objects_(level, cObjectEditor::PickOrder::kAppend) {}

// Null when the level has no road or its road object is not a cRoad, so callers test the result
// before using it.
cRoad* cLevelEditor::Road() const { return dynamic_cast<cRoad*>(level_.GetRoad()); }

void cLevelEditor::Clear() {
  objects_.Clear();
  // The numbers in tiles_ refer to tiles of the current road and would be stale for another one.
  // Road mode and copiedTiles_ are left as they are.
  tiles_.clear();
}

void cLevelEditor::Init() {
  level_.SetEditorCommands({u"_road", u"_info", u"_freeze", u"_save", u"_prev", u"_next"});
  // No group is called "second", so this name falls through to the top list of groups; the "back"
  // entries use it for the same purpose.
  FillPalette(u"second");
  ShowFlags();
}

void cLevelEditor::ShowFlags() {
  level_.ResetEditorItems(u"first");
  level_.SelectEditorItem(u"first", kItemRoad, roadMode_);
  level_.SelectEditorItem(u"first", kItemInfo, objects_.IsInfoShown());
}

void cLevelEditor::FillPalette(const zel::cString& group) {
  level_.ClearEditorList();
  auto add = [&](const PaletteEntry& e) {
    level_.AddEditorItem(e.texture, e.sprite, static_cast<int32_t>(e.kind), e.label);
  };
  if (group == u"decor00") {
    level_.FillEditorList(u"decor00");
    return;
  }
  if (group == u"road") {
    level_.AddEditorItem(u"editor", u"back", 0, u"second");
    // The "back" entry already holds index 0, so road kind k lands at index k + 1, an offset that
    // OnToolbar takes off again.
    for (int32_t kind = 0; kind < 9; ++kind) {
      zel::cString label;
      zel::Format(label, u"%i", kind);
      level_.AddEditorItem(u"road00", u"base", kTypeRoad, label);
    }
    return;
  }
  for (const Group& g : kPalette) {
    if (!(group == g.name)) continue;
    level_.AddEditorItem(u"editor", u"back", 0, u"second");
    for (size_t i = 0; i < g.count; ++i) add(g.entries[i]);
    return;
  }
  // Reached for a name that matches no group, which makes the top list the fallback.
  for (const PaletteEntry& e : kGroups) add(e);
}

void cLevelEditor::ToggleRoad() {
  roadMode_ = !roadMode_;
  ShowFlags();
}

void cLevelEditor::ToggleInfo() {
  objects_.ToggleInfo();
  ShowFlags();
}

void cLevelEditor::Freeze() {
  if (roadMode_) return;
  // The selection is emptied even when there is no GUI to show the window.
  objects_.Selection().clear();
  if (cGUI* gui = cGUI::Get()) gui->ShowWindow(u"freeze");
}

void cLevelEditor::Store() {
  if (cTolvar* app = GetTolvar()) app->StoreLevel();
}

void cLevelEditor::OnToolbar(int32_t kind, const zel::cString& name, int32_t index) {
  if (cGUI* gui = cGUI::Get()) gui->PlaySound(u"click");
  cTolvar* app = GetTolvar();
  if (static_cast<uint32_t>(kind) == kTypeRoad) {
    roadMode_ = true;
    zel::cString tile;
    // Undoes the shift made by the "back" entry: a click on index 3 arms tile kind "2", which
    // Press later parses back into a number.
    zel::Format(tile, u"%i", index - 1);
    objects_.SetPalette(kTypeRoad, tile);
    level_.ResetEditorItems(u"second");
    level_.SelectEditorItem(u"second", index, true);
  } else if (kind != 0) {
    // Choosing an object to place leaves road mode, since otherwise the next press would go to the
    // tiles.
    roadMode_ = false;
    objects_.SetPalette(static_cast<uint32_t>(kind), name);
    level_.ResetEditorItems(u"second");
    level_.SelectEditorItem(u"second", index, true);
  } else if (name == u"_road") {
    roadMode_ = !roadMode_;
  } else if (name == u"_info") {
    objects_.ToggleInfo();
  } else if (name == u"_freeze") {
    Freeze();
  } else if (app == nullptr) {
    // The level list's commands need the application.
  } else if (name == u"_save") {
    Store();
    app->SaveLevels();
  } else if (name == u"_prev") {
    Store();
    app->PrevLevel();
  } else if (name == u"_next") {
    Store();
    app->NextLevel();
  } else if (name == u"level_add") {
    Store();
    app->AddLevel();
  } else if (name == u"level_del") {
    app->DeleteLevel();
  } else if (name == u"level_up") {
    Store();
    app->MoveLevelUp();
  } else if (name == u"level_down") {
    Store();
    app->MoveLevelDown();
  } else {
    // A name that is no command is taken for a palette group, including "second" from a "back"
    // entry.
    FillPalette(name);
  }
  ShowFlags();
}

void cLevelEditor::Input(int32_t kind, int32_t value, bool ctrl, vec2 pointer) {
  // The road is edited by its tiles, never picked as an object.
  objects_.SetExcluded(level_.GetRoad());
  switch (kind) {
    case zel::InputKeyDown:
      Key(value, ctrl);
      return;
    case zel::InputButtonDown:
      Press(value, pointer);
      return;
    case zel::InputButtonUp:
      Release();
      return;
    case zel::InputMouseMove:
      MoveTo(pointer);
      return;
    default:
      return;
  }
}

void cLevelEditor::Key(int32_t key, bool ctrl) {
  cRoad* road = Road();
  EditorKeyEffect effect;
  // The keys are tried in a fixed order: Ctrl with a flag digit, then the move, turn and layer
  // keys, then the commands below. Ctrl with "5" to "9" is not a flag key and goes on to the later
  // tests.
  const bool digit = key >= kEditorKey0 && key <= kEditorKey9;
  if (ctrl && digit && key <= kEditorKey0 + 4) {
    // Ctrl with "0" clears the flags, with "1" to "4" sets one.
    for (cObject* object : objects_.Selection()) {
      // Flags add up: Ctrl with "1" and then "3" leaves kFlagTremble and kFlagReady both set, the
      // "3" reading kDigitFlags[2]. The "0" wipes the whole flag word, not just these four, and
      // must be tested first because its table index would be -1.
      object->SetFlags(key == kEditorKey0 ? 0u
                                          : object->GetFlags() | kDigitFlags[key - kEditorKey0 - 1]);
    }
    return;
  }
  if (EditorKeyEffectOf(key, ctrl, &effect)) {
    if (!roadMode_) {
      objects_.Apply(effect, &KeepsLayer);
      return;
    }
    if (road == nullptr) return;
    const bool moves = effect.move.x != 0.0f || effect.move.y != 0.0f;
    for (int32_t tile : tiles_) {
      if (moves) road->MoveTile(tile, effect.move);
      if (effect.rotation != 0.0f) road->SetTileAngle(tile, road->GetTileAngle(tile) + effect.rotation);
    }
    // A negative layer means the key does not change it. The layer belongs to the whole road, so
    // the selected tiles play no part.
    if (effect.layer >= 0) road->SetLayer(effect.layer);
    // The graph is rebuilt once, after the last tile has moved or turned, and not at all for a
    // mere layer change.
    if (moves || effect.rotation != 0.0f) road->BuildGraph();
    return;
  }
  switch (key) {
    case kEditorKeyEscape:
      if (cTolvar* app = GetTolvar()) app->ShowWindow(u"escape", 2);
      break;
    case kEditorKeyDelete:
      if (roadMode_) {
        if (road != nullptr) {
          road->RemoveTiles(tiles_);
          road->BuildGraph();
        }
        // The numbers of removed tiles no longer stand for what was selected, so the list must not
        // survive the deletion.
        tiles_.clear();
      } else {
        objects_.DeleteSelection();
      }
      break;
    case kEditorKeyA:
      if (ctrl) objects_.PickInRect(objects_.Selection(), rect{});
      break;
    case kEditorKeyC:
      if (!ctrl) break;
      if (roadMode_) {
        if (road != nullptr) road->CopyTiles(copiedTiles_, tiles_);
      } else {
        objects_.Copy();
      }
      break;
    case kEditorKeyV:
      if (!ctrl) break;
      if (roadMode_) {
        if (road != nullptr) {
          road->PasteTiles(copiedTiles_, tiles_);
          road->BuildGraph();
        }
      } else {
        objects_.Paste();
      }
      break;
    case kEditorKeyD:
      ToggleInfo();
      break;
    case kEditorKeyF:
      Freeze();
      break;
    case kEditorKeyR:
      ToggleRoad();
      break;
    case kEditorKeyS:
      // Going through the toolbar's own command keeps one path for saving: the level is stored
      // into its record before the files are written.
      if (ctrl) OnToolbar(0, u"_save", 0);
      break;
    case kEditorKeyM:
      if (!roadMode_) objects_.MirrorSelection();
      break;
    case kEditorKeyN:
      if (cGUI* gui = cGUI::Get()) gui->ShowWindow(u"level_name");
      break;
    case kEditorKeyPlus:
      if (roadMode_) {
        if (road != nullptr) level_.BringToFront(road);
      } else {
        objects_.SelectionToFront();
      }
      break;
    case kEditorKeyMinus:
      if (roadMode_) {
        if (road != nullptr) level_.SendToBack(road);
      } else {
        objects_.SelectionToBack();
      }
      break;
    default:
      break;
  }
}

void cLevelEditor::Press(int32_t button, vec2 pointer) {
  // The right button also drops the tile selection and the palette marks, in either mode.
  if (button == 2) {
    objects_.PressRight(pointer);
    level_.ResetEditorItems(u"second");
    tiles_.clear();
    return;
  }
  if (!roadMode_) {
    objects_.Press(pointer);
    return;
  }
  cRoad* road = Road();
  // The order of the tests matters. An armed road tile is placed first and becomes the sole
  // selection, ready to drag. Otherwise a press on an already selected tile drags the group as it
  // stands, before PickTile gets a chance to change the selection. A press that hits no tile
  // starts a rubber band.
  if (road != nullptr && objects_.GetPaletteKind() == kTypeRoad) {
    tiles_.clear();
    const int32_t kind = zel::ParseInt(objects_.GetPaletteName());
    tiles_.push_back(road->AddTile(kind, pointer, 0.0f));
    road->BuildGraph();
    objects_.BeginDrag();
  } else if (road != nullptr && road->IsPointOnTiles(tiles_, pointer)) {
    objects_.BeginDrag();
  } else if (road != nullptr && road->PickTile(tiles_, pointer) > 0) {
    objects_.BeginDrag();
  } else {
    objects_.BeginRect(pointer);
  }
  // The first move after the press is measured from this point, so without it a dragged tile would
  // jump.
  objects_.SetLastPointer(pointer);
}

void cLevelEditor::Release() {
  rect drawn;
  // EndPointer fills the rectangle and returns true only when there is something to pick; the end
  // of a plain drag stops here.
  if (!objects_.EndPointer(&drawn)) return;
  if (!roadMode_) {
    objects_.PickInRect(objects_.Selection(), drawn);
  } else if (cRoad* road = Road()) {
    road->PickTilesInRect(tiles_, drawn);
  }
}

void cLevelEditor::MoveTo(vec2 pointer) {
  // The state is read before Track runs, and Track runs on moves without a drag too, so that the
  // last pointer position stays current and a rubber band can follow.
  const bool dragging = objects_.IsDragging() && !objects_.IsSelecting();
  const vec2 delta = objects_.Track(pointer);
  if (!dragging) return;
  if (!roadMode_) {
    for (cObject* object : objects_.Selection()) object->Move(delta);
    return;
  }
  if (cRoad* road = Road()) {
    for (int32_t tile : tiles_) road->MoveTile(tile, delta);
  }
}

void cLevelEditor::Draw(zel::cBatch& batch) const {
  cRoad* road = Road();
  // The lambda keeps its own copy of the road pointer, and the null test inside it covers a level
  // without a road.
  DrawEditorScene(level_, batch, objects_, true, [road] {
    if (road != nullptr) road->DrawDebug();
  });
}

void cLevelEditor::Tick() { objects_.Tick(); }
