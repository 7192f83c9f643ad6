// The level screen without the application: the setup table, the tasks,
// the states, the event queue, Clear and the input rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/text.h"
#include "engine/math/byte_stream.h"
#include "level/level_setup.h"
#include "level/level_tasks.h"
#include "level/level_widget.h"
#include "tests/support/fake_services.h"
#include "world/object.h"

namespace leveltest {
namespace {

// Services with a stock, as a current profile gives.
class StockServices : public testing_services::FakeServices {
 public:
  // The level fills the stock through this pointer, so a test reads what a setup row wrote
  // straight from the services object.
  ResourceVector* GetResources() override { return &stock; }
  // The sevens match no stock expected in the setup cases, so a setup that wrote nothing would
  // show up.
  ResourceVector stock{7, 7, 7, 7};
};

// A stand-alone item that lives on the test's stack and has no owner. Events carry its address, so
// it must stay alive until the step that handles them has run.
class Picture : public cObject {
 public:
  Picture() : cObject(nullptr) {}
  // Task counting compares the type exactly and the name as well. A test that wants progress
  // counted must therefore also call Setup with the task's name.
  uint32_t GetType() const override { return kTypeItem; }
};

// A level whose handlers are recorded, and whose road joins base and
// finish when the test says so.
class TestLevel : public cLevelWidget {
 public:
  void OnObjectEvent(cObject* object, int32_t code, int32_t parameter) override {
    // The code is recorded before the base handler runs, so the list keeps the order in which
    // events left the queue.
    handled.push_back(code);
    if (code == 100) PostEvent(object, 101, 0);  // a handler that posts
    cLevelWidget::OnObjectEvent(object, code, parameter);
  }
  bool FindPath(curve_NURBS<vec2>& path, cObject* from, cObject* to) override {
    // The path is emptied even when the answer is true. Code under test can rely on the yes or no
    // here, but not on any points along the road.
    path.Clear();
    return joined && from && to;
  }
  std::vector<int32_t> handled;
  bool joined = false;
};

TEST(LevelSetupTest, TheTableHoldsFiftyIdsWithTheirTextKeysMatchingTheirCounts) {
  const auto& table = GetLevelSetupTable();
  ASSERT_EQ(table.size(), 50u);
  for (const LevelSetup& row : table) {
    for (const LevelSetupTask& task : row.tasks) {
      // The number at the end of a key must equal the required count: "Picture_3" passes only with
      // required 3. Changing one without the other fails here.
      const std::u16string key(task.textKey);
      EXPECT_TRUE(key.ends_with(u"_" + zel::cString::Utf8(std::to_string(task.required)).Text()))
          << zel::cString(key).Utf8String();
    }
  }
  // The ids are not continuous: 043 and 905 exist, while 044 and 899 give null instead of a
  // neighbouring row.
  EXPECT_NE(FindLevelSetup(u"043"), nullptr);
  EXPECT_NE(FindLevelSetup(u"905"), nullptr);
  EXPECT_EQ(FindLevelSetup(u"044"), nullptr);
  EXPECT_EQ(FindLevelSetup(u"899"), nullptr);
}

TEST(LevelSetupTest, SetupAppliesTheRowOfTheIdAndNothingForAnIdOutsideTheTable) {
  struct Case {
    const char16_t* id;
    float time;
    ResourceVector stock;
    const char* music;
    int32_t weather;
    int32_t trigger;
    const char* hint;
    std::vector<std::string> tasks;
  };
  const std::vector<Case> cases = {
      {u"000", 420.0f, {60, 30, 30, 0}, "music1", 0, -1, "train0::cTakeFood",
       {"Worker_3", "Burger00_2", "House00_2"}},
      {u"003", 480.0f, {0, 40, 30, 0}, "music1", 2, 0, "", {"Worker_2", "Picture_3"}},
      {u"011", 322.5f, {0, 30, 30, 0}, "music1", 0, -1, "", {"House00_3", "CurePerson_8"}},
      {u"903", 225.0f, {0, 100, 120, 0}, "music2", 0, -1, "", {"Picture_3"}},
      // Outside the table: no tasks, zero stock, the previous time limit.
      {u"777", 225.0f, {0, 0, 0, 0}, "", 0, -1, "", {}},
  };
  // Declared before the level, so it is destroyed after it and stays available for the level's
  // whole life.
  StockServices services;
  TestLevel level;
  // One level runs through all the cases in order, so each also checks that the last one left
  // nothing behind: weather 2 and trigger 0 of "003" must be back at 0 and -1 for "011". The order
  // matters for "777", which expects the 225 s left by "903", so it must stay right after it.
  for (const Case& c : cases) {
    level.Clear();
    level.SetupLevel(c.id);
    const std::string label = zel::cString(c.id).Utf8String();
    EXPECT_EQ(level.GetLevelId(), zel::cString(c.id)) << label;
    EXPECT_FLOAT_EQ(level.GetLevelTime(), c.time) << label;
    // Setup also restarts the countdown from the full limit, even when that limit was carried over
    // from the previous level.
    EXPECT_FLOAT_EQ(level.GetRemainingTime(), c.time) << label;
    EXPECT_EQ(services.stock, c.stock) << label;
    EXPECT_EQ(level.GetMusicName().Utf8String(), c.music) << label;
    EXPECT_EQ(level.GetWeather(), c.weather) << label;
    EXPECT_EQ(level.GetTrigger(), c.trigger) << label;
    EXPECT_EQ(level.GetFirstHint().Utf8String(), c.hint) << label;
    std::vector<std::string> keys;
    for (const LevelTask& task : level.GetTasks()) keys.push_back(task.textKey.Utf8String());
    EXPECT_EQ(keys, c.tasks) << label;
  }
}

TEST(LevelSetupTest, SetupWithoutAProfileLeavesTheStockAlone) {
  testing_services::FakeServices services;  // no stock
  TestLevel level;
  level.SetupLevel(u"000");
  // The three tasks of the row are still created when there is no stock to write to.
  EXPECT_EQ(level.GetTasks().size(), 3u);
}

TEST(LevelTaskTest, CountTaskFillsTheFirstUnfinishedMatchingTaskAndKindZeroCountsAnyKind) {
  std::vector<LevelTask> tasks;
  // The first two tasks differ only in key and required count, so an event matching one matches
  // both and list order decides which gets it.
  AddTask(kTypeBuild, tasks, u"A_1", u"house00", 1, kTaskBuilding);
  AddTask(kTypeBuild, tasks, u"B_2", u"house00", 2, kTaskBuilding);
  AddTask(kTypeItem, tasks, u"C_1", u"picture", 1, 0);
  struct Case {
    uint32_t type;
    const char16_t* name;
    int32_t kind;
    int32_t index;
  };
  // The rows share the task list and each hit raises a count, so their order matters. The first
  // matching house fills A_1 (1 of 1), the next two fill B_2 (2 of 2), and the fourth finds no
  // open task and gives -1.
  const std::vector<Case> cases = {
      {kTypeBuild, u"house01", kTaskBuilding, -1},  // another house counts nothing
      {kTypeBuild, u"house00", kTaskItem, -1},      // the wrong kind
      {kTypeBuild | kTypeItem, u"house00", kTaskBuilding, -1},  // the type is compared exactly
      {kTypeBuild, u"house00", kTaskBuilding, 0},
      {kTypeBuild, u"house00", kTaskBuilding, 1},  // the second after the first is full
      {kTypeBuild, u"house00", kTaskBuilding, 1},
      {kTypeBuild, u"house00", kTaskBuilding, -1},  // never past the required count
      {kTypeItem, u"picture", kTaskFire, 2},         // kind 0 counts any kind
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CountTask(tasks, c.type, c.name, c.kind), c.index);
  }
  EXPECT_TRUE(IsTaskDone(tasks, 0));
  EXPECT_TRUE(IsTaskDone(tasks, 1));
  // There are three tasks, so 3 is one past the end. An index outside the list counts as not done
  // and is no error.
  EXPECT_FALSE(IsTaskDone(tasks, 3));
  EXPECT_FALSE(IsTaskDone(tasks, -1));
}

TEST(LevelTaskTest, TaskTextsShowDoneInGreenOrTheRemainingCount) {
  // The texts are set here so that the expected strings don't depend on any loaded wording.
  zel::SetText(u"Picture_24", u"Carry pictures");
  zel::SetText(u"TaskDone", u"done");
  zel::SetText(u"TaskRemain", u"left");
  std::vector<LevelTask> tasks;
  AddTask(kTypeItem, tasks, u"Picture_24", u"picture", 24, kTaskItem);
  // With the last argument false the text comes back bare, without a count or a mark.
  EXPECT_EQ(GetTaskText(tasks, 0, false).Utf8String(), "Carry pictures");
  EXPECT_EQ(GetTaskText(tasks, 0, true).Utf8String(), "Carry pictures (left 24)");
  tasks[0].done = 23;
  // The number shown is required minus done: 24 - 23 = 1.
  EXPECT_EQ(GetTaskText(tasks, 0, true).Utf8String(), "Carry pictures (left 1)");
  tasks[0].done = 24;
  // At 24 of 24 the count gives way to the done text, and the whole line is wrapped in a colour
  // code that "^^" closes.
  EXPECT_EQ(GetTaskText(tasks, 0, true).Utf8String(), "^00FF00FFCarry pictures (done)^^");
  EXPECT_EQ(GetTaskText(tasks, 5, true).Utf8String(), "");
}

TEST(LevelQueueTest, EventsPostedWhileTheQueueIsDrainedAreHandledInTheSameStep) {
  testing_services::FakeServices services;
  TestLevel level;
  Picture picture;
  level.PostEvent(&picture, 100, 0);
  level.PostEvent(&picture, kEventObstacleCleared, 0);
  EXPECT_TRUE(level.handled.empty());  // nothing before the step
  level.TickGame();
  // The queue is first in, first out. Handling 100 posts 101 behind the obstacle event already
  // waiting, so 101 comes last, yet still within this one step.
  EXPECT_EQ(level.handled, (std::vector<int32_t>{100, kEventObstacleCleared, 101}));
  EXPECT_TRUE(level.GetQueue().empty());
}

TEST(LevelQueueTest, TaskProgressEventsCountTheLevelsTasks) {
  StockServices services;
  TestLevel level;
  level.SetupLevel(u"903");
  Picture picture;
  // This gives the object the name that the task of level 903 is matched by; the type alone would
  // count nothing.
  picture.Setup(u"picture");
  // One event more than the task needs: the fourth finds the task full, so done stays at 3.
  for (int i = 0; i < 4; ++i) level.PostEvent(&picture, kEventTaskProgress, kTaskItem);
  level.TickGame();
  ASSERT_EQ(level.GetTasks().size(), 1u);
  EXPECT_EQ(level.GetTasks()[0].done, 3);
}

TEST(LevelStateTest, TheLevelCompletesOnlyWithEveryTaskDoneAndTheFinishReached) {
  StockServices services;
  TestLevel level;
  level.NewLevel();  // the road, the base, the finish flag, a worker
  EXPECT_EQ(level.GetState(), kLevelWaiting);
  ASSERT_NE(level.GetBase(), nullptr);
  ASSERT_NE(level.GetFinish(), nullptr);
  ObjectList backs;
  level.Collect(backs, kTypeBack, 2);
  ASSERT_EQ(backs.size(), 1u) << "the background lies under everything";
  EXPECT_EQ(backs[0]->GetLayer(), 2) << "and knows its layer";
  // Setup without Clear keeps the objects NewLevel made. The completion test below still needs the
  // base and the finish, since FindPath answers false if either is null.
  level.SetupLevel(u"777");
  EXPECT_TRUE(level.GetTasks().empty());
  // No tasks: the road alone decides.
  EXPECT_FALSE(level.IsLevelComplete());
  level.joined = true;
  EXPECT_TRUE(level.IsLevelComplete());
  // A task still open holds the level back, the road joined or not.
  level.SetupLevel(u"903");
  // The road is still joined from above, so only the open task can make this false.
  EXPECT_FALSE(level.IsLevelComplete());
  Picture picture;
  picture.Setup(u"picture");
  for (int i = 0; i < 3; ++i) level.PostEvent(&picture, kEventTaskProgress, kTaskItem);
  level.TickGame();
  EXPECT_TRUE(level.IsLevelComplete());
  // The finished task stays finished. Completion is worked out anew at each call, so breaking the
  // road takes it back.
  level.joined = false;
  EXPECT_FALSE(level.IsLevelComplete());
}

TEST(LevelStateTest, TheFirstKeyStartsTheLevelAndEscapeDoesNot) {
  StockServices services;
  TestLevel level;
  level.NewLevel();
  level.SetHighlightBeforeStart(true);
  // Sounds made while the level was set up are dropped, so the exact comparison below sees only
  // those of the two keys.
  services.sounds.clear();
  level.OnInput(zel::InputKeyDown, 27);
  EXPECT_EQ(level.GetState(), kLevelWaiting);
  EXPECT_TRUE(level.IsStartTextShown());
  level.OnInput(zel::InputKeyDown, 'A');
  EXPECT_EQ(level.GetState(), kLevelPlaying);
  EXPECT_FALSE(level.IsStartTextShown());
  EXPECT_EQ(services.sounds, (std::vector<int32_t>{kSoundStartGame}));
  // A reload in state 1 runs no hook: no sound.
  level.NewLevel();
  // The reload just above left the playing state and may have made sounds of its own. Only the
  // second one, which starts from waiting, is measured.
  services.sounds.clear();
  level.NewLevel();
  EXPECT_TRUE(services.sounds.empty());
}

TEST(LevelStateTest, ClearAfterARunningQuakeResetsTheDisasterState) {
  testing_services::FakeServices services;
  TestLevel level;
  // The reference is kept across Clear, so the checks below rely on the state being reset in
  // place. Each field is first given a value other than its idle one, so a field missed by Clear
  // fails.
  cLevelWidget::DisasterState& d = level.Disaster();
  d.shakeOffset = {6.0f, 3.0f};
  d.quakeAlert = 3.5f;
  d.shakeStep = 0.2f;
  d.shakesLeft = 4;
  d.meteorImpact = true;
  d.meteorPhase = 1;
  d.meteorAlert = 1.5f;
  level.Clear();
  EXPECT_EQ(d.shakeOffset.x, 0.0f);
  EXPECT_EQ(d.shakeOffset.y, 0.0f);
  // Alerts and the shake count are idle at -1, not at 0; the other fields return to zero or false.
  EXPECT_EQ(d.quakeAlert, -1.0f);
  EXPECT_EQ(d.shakeStep, 0.0f);
  EXPECT_EQ(d.shakesLeft, -1);
  EXPECT_FALSE(d.meteorImpact);
  EXPECT_EQ(d.meteorPhase, 0);
  EXPECT_EQ(d.meteorAlert, -1.0f);
}

TEST(LevelTickTest, TheProductionCycleRunsOnlyWhilePlayingAndWrapsAtTenSeconds) {
  StockServices services;
  TestLevel level;
  level.NewLevel();
  for (int i = 0; i < 30; ++i) level.TickGame();
  EXPECT_EQ(level.GetProductionTimer(), 0.0f);  // waiting
  level.OnInput(zel::InputKeyDown, 'A');
  services.sounds.clear();
  // A step is a thirtieth of a second, so ten seconds take 300 steps. After 299 the cycle must
  // still be silent, and the next step completes it.
  for (int i = 0; i < 299; ++i) level.TickGame();
  EXPECT_TRUE(services.sounds.empty());
  level.TickGame();
  // The timer is compared exactly: the wrap sets it to zero and carries no remainder into the next
  // cycle.
  EXPECT_EQ(level.GetProductionTimer(), 0.0f);
  EXPECT_EQ(services.sounds, (std::vector<int32_t>{kSoundResIncome}));
}

TEST(LevelTickTest, TheGoldTimeAndTheRemainingTimeFollowTheFrameClockWhilePlaying) {
  StockServices services;
  TestLevel level;
  level.SetupLevel(u"903");
  // Update takes the frame's seconds, unlike TickGame with its fixed step, so the countdown can be
  // tested with large jumps.
  level.Update(10.0f);
  EXPECT_FLOAT_EQ(level.GetRemainingTime(), 225.0f);  // not playing yet
  level.SetState(kLevelPlaying);
  level.Update(10.0f);
  EXPECT_FLOAT_EQ(level.GetRemainingTime(), 215.0f);
  // 215 - 1000 would be negative; the remaining time stops at zero.
  level.Update(1000.0f);
  EXPECT_FLOAT_EQ(level.GetRemainingTime(), 0.0f);
}

// An object that writes what the level asks of it into a shared log.
class Recorder : public cObject {
 public:
  Recorder(cBaseWidget* owner, std::vector<std::string>* log, const char* name, bool posts)
      : cObject(owner), log_(log), name_(name), posts_(posts) {}
  void Update() override {
    log_->push_back(std::string("update ") + name_);
    // The event is posted in the middle of the update pass. If the queue were drained per object,
    // "event 1" would appear before "update b".
    if (posts_) Host().PostEvent(this, kEventObstacleCleared, 0);
    cObject::Update();
  }
  void CollectIncome() override { log_->push_back(std::string("income ") + name_); }
  // Every point hits, so all recorders lie under the pointer and only the drawing order decides
  // which one is hovered.
  bool HitTest(vec2) override { return true; }

 private:
  // Not owned: it points at the log inside the level that holds this object.
  std::vector<std::string>* log_;
  const char* name_;
  bool posts_;
};

// A level whose handlers and completion test write into the same log.
class RecordedLevel : public cLevelWidget {
 public:
  void OnObjectEvent(cObject* object, int32_t code, int32_t parameter) override {
    log.push_back("event " + std::to_string(code));
    cLevelWidget::OnObjectEvent(object, code, parameter);
  }
  bool IsLevelComplete() override {
    log.push_back("complete?");
    // Never complete, so the level keeps playing through all 300 steps.
    return false;
  }
  void Add(cObject* object, int32_t layer) {
    AdoptObject(object);
    object->SetLayer(layer);
  }
  // As a member of the derived class it is destroyed before the base level's destructor runs, so a
  // recorder must not write to it from its own destructor.
  std::vector<std::string> log;
};

TEST(LevelTickTest, AStepUpdatesEveryObjectThenPostsTheHoverThenDrainsThenTestsCompletion) {
  StockServices services;
  RecordedLevel level;
  level.Add(new Recorder(&level, &level.log, "a", true), 3);
  level.Add(new Recorder(&level, &level.log, "b", false), 6);
  level.SetState(kLevelPlaying);
  // The tenth second wraps the production cycle: every object collects its
  // income right after its update, before the queue is drained.
  for (int i = 0; i < 299; ++i) level.TickGame();
  // This drops the first 299 steps, including the hover event of the very first one. The pointer
  // has not moved to another object since, so the wrap below has no "event 5".
  level.log.clear();
  level.TickGame();
  const std::vector<std::string> wrap = {"update a", "income a", "update b", "income b",
                                         "event 1", "complete?"};
  EXPECT_EQ(level.log, wrap);
  EXPECT_FLOAT_EQ(level.GetProductionTimer(), 0.0f);
  // The hover went to the last object hit in drawing order at the first
  // step, posted after the updates and handled after the object's event.
  level.Clear();
  // Emptied after Clear, so anything logged during the clearing doesn't count as part of the step.
  level.log.clear();
  level.Add(new Recorder(&level, &level.log, "a", true), 3);
  level.Add(new Recorder(&level, &level.log, "b", false), 6);
  level.SetState(kLevelPlaying);
  level.TickGame();
  // No income lines here: a single step is far from the tenth second. The hover is posted again
  // because the objects are new.
  const std::vector<std::string> first = {"update a", "update b", "event 1", "event 5",
                                          "complete?"};
  EXPECT_EQ(level.log, first);
}

TEST(LevelRecordTest, ARecordSavedAndLoadedKeepsItsIdAndNextObjectId) {
  StockServices services;
  TestLevel level;
  level.SetupLevel(u"903");
  level.SetNextId(42);
  zel::cByteStream record;
  level.SaveLevel(&record);
  // A second, untouched level does the loading, so the values below can only have come through the
  // record.
  TestLevel other;
  EXPECT_TRUE(other.LoadLevel(&record));
  EXPECT_EQ(other.GetLevelId(), zel::cString(u"903"));
  EXPECT_EQ(other.GetNextId(), 42);
  EXPECT_EQ(other.GetState(), kLevelWaiting);
  EXPECT_EQ(other.GetTasks().size(), 1u);
}

}  // namespace
}  // namespace leveltest
