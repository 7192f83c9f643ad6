/*
 * Builds a level's starting state from one row of a fixed table and later decides whether the
 * level is won. SetupLevel empties what the last level left, finds the row by level id and copies
 * its tasks, time limit, music and weather into the widget, then writes the starting stock to the
 * profile and redraws the task list. Tasks must be cleared before the row is applied, because
 * AddTask appends. During play CountTask raises the counters, and IsLevelComplete compares them
 * with the required counts and looks for a route from base to finish.
 */
#include "level/level_setup.h"

#include <string_view>

#include "world/object_types.h"

// The table is built on the first call and lives until the program ends, so row pointers from
// FindLevelSetup stay valid. Values stand in the field order of LevelSetup and, in the inner
// braces, of LevelSetupTask: row "001" lasts 330 seconds, uses weather 1, has no hint and asks for
// 4 of fire_tree and 2 of picture. The number ending a text key repeats the required count, but
// the code compares only the count, so change both together.
const std::vector<LevelSetup>& GetLevelSetupTable() {
  static const std::vector<LevelSetup> table = {
    {u"000", 420.0f, {60, 30, 30, 0}, 0, u"music1", false, u"train0::cTakeFood",
     {{u"Worker_3", kTypeWorker, u"in_barrier", 3, 2}, {u"Burger00_2", kTypeBuild, u"burger00", 2, 1}, {u"House00_2", kTypeBuild, u"house00", 2, 1}}},
    {u"001", 330.0f, {0, 50, 20, 0}, 1, u"music0", false, nullptr,
     {{u"TaskFire_4", kTypeHelicopterItem, u"fire_tree", 4, 4}, {u"Picture_2", kTypeItem, u"picture", 2, 3}}},
    {u"002", 360.0f, {0, 50, 20, 0}, 4, u"music2", false, nullptr,
     {{u"Person_4", kTypePerson, u"heliport", 4, 2}, {u"Picture_3", kTypeItem, u"picture", 3, 3}}},
    {u"003", 480.0f, {0, 40, 30, 0}, 2, u"music1", true, nullptr,
     {{u"Worker_2", kTypeWorker, u"in_barrier", 2, 2}, {u"Picture_3", kTypeItem, u"picture", 3, 3}}},
    {u"004", 390.0f, {0, 50, 30, 0}, 2, u"music2", false, u"train4::cPicture",
     {{u"House00_3", kTypeBuild, u"house00", 3, 1}, {u"Picture_2", kTypeItem, u"picture", 2, 3}}},
    {u"005", 255.0f, {0, 60, 150, 0}, 2, u"music1", false, nullptr,
     {{u"Picture_24", kTypeItem, u"picture", 24, 3}}},
    {u"006", 240.0f, {30, 200, 100, 0}, 2, u"music2", false, nullptr,
     {{u"House00_2", kTypeBuild, u"house00", 2, 1}, {u"Picture_4", kTypeItem, u"picture", 4, 3}}},
    {u"007", 360.0f, {20, 130, 90, 0}, 0, u"music1", false, nullptr,
     {{u"Tower00_1", kTypeBuild, u"tower00", 1, 1}, {u"Person_3", kTypePerson, u"heliport", 3, 2}}},
    {u"008", 375.0f, {0, 100, 20, 50}, 0, u"music2", false, u"train6::cSavePeople",
     {{u"Worker_2", kTypeWorker, u"in_barrier", 2, 2}, {u"Person_5", kTypePerson, u"heliport", 5, 2}}},
    {u"009", 255.0f, {0, 20, 100, 0}, 2, u"music2", false, u"train1::cHospital",
     {{u"House00_2", kTypeBuild, u"house00", 2, 1}, {u"CurePerson_5", kTypeMedicItem, u"person", 5, 2}}},
    {u"010", 300.0f, {20, 30, 30, 0}, 4, u"music2", false, nullptr,
     {{u"CurePerson_2", kTypeMedicItem, u"person", 2, 2}, {u"CureWorker_2", kTypeMedicItem, u"worker", 2, 2}}},
    {u"011", 322.5f, {0, 30, 30, 0}, 0, u"music1", false, nullptr,
     {{u"House00_3", kTypeBuild, u"house00", 3, 1}, {u"CurePerson_8", kTypeMedicItem, u"person", 8, 2}}},
    {u"012", 270.0f, {0, 50, 30, 0}, 2, u"music1", false, nullptr,
     {{u"CurePerson_3", kTypeMedicItem, u"person", 3, 2}, {u"Picture_2", kTypeItem, u"picture", 2, 3}}},
    {u"013", 360.0f, {30, 50, 250, 0}, 1, u"music0", false, nullptr,
     {{u"CurePerson_5", kTypeMedicItem, u"person", 5, 2}}},
    {u"014", 360.0f, {70, 130, 30, 240}, 1, u"music1", false, nullptr,
     {{u"SeaPerson_5", kTypePerson, u"seaport", 5, 2}, {u"Picture_5", kTypeItem, u"picture", 5, 3}}},
    {u"015", 345.0f, {0, 50, 0, 200}, 0, u"music2", false, u"train5::cBuildSeaport",
     {{u"Picture_5", kTypeItem, u"picture", 5, 3}}},
    {u"016", 300.0f, {30, 30, 30, 80}, 0, u"music0", false, u"train2::cFire",
     {{u"House00_3", kTypeBuild, u"house00", 3, 1}, {u"TaskFire_6", kTypeHelicopterItem, u"fire_tree", 6, 4}, {u"Worker_2", kTypeWorker, u"in_barrier", 2, 2}}},
    {u"017", 315.0f, {0, 30, 0, 0}, 1, u"music1", false, nullptr,
     {{u"House00_3", kTypeBuild, u"house00", 3, 1}}},
    {u"018", 202.5f, {40, 40, 40, 0}, 0, u"music0", false, nullptr,
     {{u"Picture_4", kTypeItem, u"picture", 4, 3}, {u"CurePerson_2", kTypeMedicItem, u"person", 2, 2}}},
    {u"019", 405.0f, {20, 40, 30, 0}, 2, u"music0", true, nullptr,
     {{u"CurePerson_4", kTypeMedicItem, u"person", 4, 2}, {u"Picture_3", kTypeItem, u"picture", 3, 3}}},
    {u"020", 390.0f, {0, 30, 0, 0}, 1, u"music2", true, nullptr,
     {{u"Picture_4", kTypeItem, u"picture", 4, 3}}},
    {u"021", 450.0f, {0, 50, 30, 0}, 0, u"music1", true, nullptr,
     {{u"Picture_3", kTypeItem, u"picture", 3, 3}, {u"TaskFire_5", kTypeHelicopterItem, u"fire_tree", 5, 4}, {u"House00_2", kTypeBuild, u"house00", 2, 1}}},
    {u"022", 435.0f, {0, 30, 0, 0}, 4, u"music0", true, nullptr,
     {{u"TaskFire_9", kTypeHelicopterItem, u"fire_tree", 9, 4}, {u"Picture_2", kTypeItem, u"picture", 2, 3}}},
    {u"023", 337.5f, {0, 30, 0, 0}, 4, u"music2", true, nullptr,
     {{u"House00_3", kTypeBuild, u"house00", 3, 1}, {u"CurePerson_7", kTypeMedicItem, u"person", 7, 2}}},
    {u"024", 285.0f, {10, 30, 0, 0}, 0, u"music0", true, nullptr,
     {{u"Worker_3", kTypeWorker, u"in_barrier", 3, 2}, {u"Tunnelbuild00_1", kTypeTunnelBuild, u"tunnelbuild00", 1, 1}}},
    {u"025", 502.5f, {0, 40, 0, 0}, 0, u"music2", false, nullptr,
     {{u"Tunnelbuild00_1", kTypeTunnelBuild, u"tunnelbuild00", 1, 1}, {u"Picture_3", kTypeItem, u"picture", 3, 3}}},
    {u"026", 405.0f, {0, 60, 40, 0}, 4, u"music1", true, nullptr,
     {{u"Picture_3", kTypeItem, u"picture", 3, 3}}},
    {u"027", 345.0f, {80, 20, 0, 0}, 1, u"music1", false, u"train3::cTunnelBuild",
     {{u"Worker_3", kTypeWorker, u"in_barrier", 3, 2}, {u"Tunnelbuild00_1", kTypeTunnelBuild, u"tunnelbuild00", 1, 1}}},
    {u"028", 345.0f, {0, 30, 0, 0}, 0, u"music1", false, nullptr,
     {{u"CureWorker_1", kTypeMedicItem, u"worker", 1, 2}, {u"CurePerson_1", kTypeMedicItem, u"person", 1, 2}, {u"Tunnelbuild00_1", kTypeTunnelBuild, u"tunnelbuild00", 1, 1}}},
    {u"029", 315.0f, {0, 30, 30, 0}, 1, u"music2", false, nullptr,
     {{u"House00_3", kTypeBuild, u"house00", 3, 1}, {u"CurePerson_5", kTypeMedicItem, u"person", 5, 2}}},
    {u"030", 210.0f, {0, 30, 900, 40}, 4, u"music0", true, nullptr,
     {{u"Picture_12", kTypeItem, u"picture", 12, 3}}},
    {u"031", 435.0f, {0, 50, 30, 30}, 1, u"music2", false, nullptr,
     {{u"TaskFire_3", kTypeHelicopterItem, u"fire_tree", 3, 4}, {u"Person_3", kTypePerson, u"heliport", 3, 2}, {u"CurePerson_3", kTypeMedicItem, u"person", 3, 2}}},
    {u"032", 322.5f, {0, 30, 30, 0}, 2, u"music1", true, nullptr,
     {{u"Picture_20", kTypeItem, u"picture", 20, 3}}},
    {u"033", 450.0f, {0, 30, 0, 0}, 1, u"music1", true, nullptr,
     {{u"Picture_7", kTypeItem, u"picture", 7, 3}}},
    {u"034", 292.5f, {30, 50, 0, 30}, 0, u"music0", false, nullptr,
     {{u"Tower00_4", kTypeBuild, u"tower00", 4, 1}, {u"Picture_1", kTypeItem, u"picture", 1, 3}}},
    {u"035", 270.0f, {30, 30, 0, 30}, 1, u"music0", false, nullptr,
     {{u"Tower00_3", kTypeBuild, u"tower00", 3, 1}, {u"Picture_3", kTypeItem, u"picture", 3, 3}}},
    {u"036", 375.0f, {30, 30, 0, 0}, 2, u"music2", true, nullptr,
     {{u"Tunnelbuild00_1", kTypeTunnelBuild, u"tunnelbuild00", 1, 1}, {u"Picture_2", kTypeItem, u"picture", 2, 3}}},
    {u"037", 270.0f, {30, 50, 0, 0}, 1, u"music0", false, nullptr,
     {{u"Picture_2", kTypeItem, u"picture", 2, 3}}},
    {u"038", 210.0f, {30, 30, 0, 0}, 2, u"music1", false, nullptr,
     {{u"Worker_2", kTypeWorker, u"in_barrier", 2, 2}, {u"Picture_5", kTypeItem, u"picture", 5, 3}}},
    {u"039", 330.0f, {0, 40, 0, 40}, 0, u"music2", false, nullptr,
     {{u"Picture_5", kTypeItem, u"picture", 5, 3}}},
    {u"040", 345.0f, {0, 900, 100, 0}, 4, u"music2", false, nullptr,
     {{u"CurePerson_12", kTypeMedicItem, u"person", 12, 2}}},
    {u"041", 360.0f, {0, 30, 30, 0}, 1, u"music0", false, nullptr,
     {{u"Tunnelbuild00_1", kTypeTunnelBuild, u"tunnelbuild00", 1, 1}}},
    {u"042", 330.0f, {0, 30, 30, 0}, 0, u"music1", false, nullptr,
     {{u"Tower00_4", kTypeBuild, u"tower00", 4, 1}, {u"Picture_2", kTypeItem, u"picture", 2, 3}, {u"TaskFire_3", kTypeHelicopterItem, u"fire_tree", 3, 4}}},
    {u"043", 382.5f, {40, 40, 40, 40}, 0, u"music1", true, nullptr,
     {{u"CurePerson_4", kTypeMedicItem, u"person", 4, 2}, {u"TaskFire_4", kTypeHelicopterItem, u"fire_tree", 4, 4}}},
    {u"900", 360.0f, {50, 100, 100, 0}, 0, u"music0", false, nullptr,
     {{u"CureWorker_1", kTypeMedicItem, u"worker", 1, 2}, {u"CurePerson_4", kTypeMedicItem, u"person", 4, 2}, {u"Picture_3", kTypeItem, u"picture", 3, 3}}},
    {u"901", 285.0f, {30, 30, 30, 0}, 1, u"music0", false, nullptr,
     {{u"CurePerson_3", kTypeMedicItem, u"person", 3, 2}, {u"CureWorker_1", kTypeMedicItem, u"worker", 1, 2}}},
    {u"902", 345.0f, {30, 20, 20, 0}, 4, u"music0", false, nullptr,
     {{u"House00_3", kTypeBuild, u"house00", 3, 1}, {u"Picture_3", kTypeItem, u"picture", 3, 3}}},
    {u"903", 225.0f, {0, 100, 120, 0}, 0, u"music2", false, nullptr,
     {{u"Picture_3", kTypeItem, u"picture", 3, 3}}},
    {u"904", 255.0f, {50, 50, 0, 0}, 2, u"music0", false, nullptr,
     {{u"Picture_3", kTypeItem, u"picture", 3, 3}}},
    {u"905", 225.0f, {40, 40, 40, 0}, 1, u"music2", false, nullptr,
     {{u"Picture_3", kTypeItem, u"picture", 3, 3}}},
  };
  return table;
}

// Scans the rows in order and returns a pointer into the static table, which the caller must not
// free. The whole id has to match: "000" finds the first row, "0" finds nothing.
const LevelSetup* FindLevelSetup(const char16_t* id) {
  if (!id) return nullptr;
  for (const LevelSetup& row : GetLevelSetupTable()) {
    // The views compare the characters; comparing the bare pointers would only tell whether both
    // sides are the same array.
    if (std::u16string_view(row.id) == std::u16string_view(id)) return &row;
  }
  return nullptr;
}

// --- the level's setup -----------------------------------------------------------------

#include "engine/core/text.h"
#include "engine/math/format.h"
#include "game/tolvar.h"
#include "level/level_wf.h"
#include "level/level_widget.h"
#include "level/level_windows.h"
#include "level/train.h"
#include "world/object.h"

namespace {

// The current profile's stock, or null without a profile.
ResourceVector* ProfileStock() {
  cGameServices* services = GetServices();
  return services ? services->GetResources() : nullptr;
}

}  // namespace

// Drops the tasks and the hint text only. The clock, music, weather and training hint keep their
// values.
void cLevelWidget::ClearTasks() {
  tasks_.clear();
  levelHint_ = zel::cString();
}

// Applies a level id to the widget. An id without a row still gives a defined start: no tasks and
// an empty stock, while the time limit and music name keep the values they had before the call.
void cLevelWidget::SetupLevel(const zel::cString& levelId) {
  levelId_ = levelId;
  ClearTasks();
  earned_ = {};
  firstHint_ = zel::cString();
  // Without a profile there is no stock to set.
  ResourceVector* stock = ProfileStock();
  // Empties the stock for the duration of the setup; the row's amounts are written near the end.
  if (stock) *stock = {};
  if (back_) {
    zel::cString name;
    // Level "000" asks the background for "back000"; the hint key below is formed the same way, as
    // "levelhint000".
    zel::Format(name, u"back%s", levelId);
    back_->Setup(name);
  }
  zel::cString hintKey;
  zel::Format(hintKey, u"levelhint%s", levelId);
  // Tested first because a level need not have a hint text; without one, levelHint_ stays empty as
  // ClearTasks left it.
  if (zel::HasText(hintKey)) levelHint_ = zel::GetText(hintKey);

  const LevelSetup* row = FindLevelSetup(levelId.Text().c_str());
  if (row) {
    for (const LevelSetupTask& task : row->tasks) {
      // AddTask takes the type first and the text key third, unlike the field order of the row.
      // The first task of "000" becomes a counter for in_barrier that starts at 0 and is finished
      // at 3. Task order is kept, and the HUD uses it as line order.
      AddTask(task.type, tasks_, task.textKey, task.objectName, task.required, task.taskKind);
    }
    levelTime_ = row->time;
    musicName_ = row->music;
    if (row->weather != 0) SetWeather(row->weather);
    if (row->trigger) trigger_ = 0;
    if (row->firstHint) {
      firstHint_ = row->firstHint;
      // The widget takes ownership of the new hint. A hint still present from before is not
      // destroyed here but retired until the next training step.
      SetTrainHint(MakeTrainHint(firstHint_, this));
    }
  }
  // Written after the weather and the hint are set up, so the level begins with exactly the row's
  // amounts. An unknown level begins with zeros.
  if (stock) *stock = row ? row->stock : ResourceVector{};
  // Has to follow the row's time limit: the clock starts full, and the HUD bar shows
  // remainingTime_ divided by levelTime_.
  remainingTime_ = levelTime_;
  // Comes last because it reads the finished task list. The index -1 redraws the lines without the
  // sparkle and sound of a completed task.
  if (cLevelWF* hud = GetHud(*this)) hud->UpdateTasks(-1);
}

// Runs on each playing step of TickGame, so the cheap counter comparison comes before the path
// search. A level without tasks passes the loop and depends on the route alone.
bool cLevelWidget::IsLevelComplete() {
  for (const LevelTask& task : tasks_) {
    // Equality is enough because CountTask stops raising a counter once it reaches the required
    // count.
    if (task.done != task.required) return false;
  }
  // Both ends must exist before a path is looked for. This also guarantees them to
  // StartFinishParade, which runs only after the level is complete.
  if (!base_ || !finish_) return false;
  curve_NURBS<vec2> path;
  // Only the existence of a route matters here; the curve is thrown away, and the parade searches
  // for its own.
  return FindPath(path, base_, finish_);
}
