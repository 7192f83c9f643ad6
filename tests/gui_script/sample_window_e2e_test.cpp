// The sample window script run end to end: the generated skin and fonts are
// loaded, the script builds one window of every control kind through the
// script functions, the owner fills in what has no script function (rows,
// icons, values), the player hovers, clicks and types, and a frame is
// written as PNG for a look.
#include <lua.hpp>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game.h"
#include "engine/files/data_manager.h"
#include "engine/files/image.h"
#include "engine/files/path.h"
#include "engine/platform/shell.h"
#include "engine/render/font.h"
#include "engine/render/render.h"
#include "engine/render/texture.h"
#include "engine/script/script.h"
#include "gui/gui.h"
#include "gui/gui_functions.h"
#include "gui/sys_check.h"
#include "gui/sys_edit.h"
#include "gui/sys_image_list.h"
#include "gui/sys_list.h"
#include "gui/sys_progress.h"
#include "gui/sys_slider.h"
#include "gui/text_box.h"
#include "gui/widget.h"
#include "gui/window.h"
#include "gui/window_function.h"
#include "tests/support/harness.h"

namespace {

bool LoadTexture(const zel::cString& folder, const zel::cString& name) {
  zel::cImage image;
  if (cDataManager::ReadImage(&image, folder + name + u".png") != zel::FileOk) return false;
  return zel::CreateTexture(name, image) != nullptr;
}

// Records the notifications (code, p1) into the test's list, which outlives
// the window, and passes everything to the default handling.
class SampleWF : public zel::cWindowFunction {
 public:
  explicit SampleWF(std::vector<std::vector<int32_t>>* notes) : notes_(notes) {}
  int32_t OnMessage(zel::cWindow* w, int32_t code, int32_t p1, int32_t p2) override {
    if (code == zel::NotifyClick || code == zel::NotifyCheckToggled ||
        code == zel::NotifyItemSelected || code == zel::WmFilled || code == zel::WmRelocalize) {
      notes_->push_back({code, p1});
    }
    return cWindowFunction::OnMessage(w, code, p1, p2);
  }

 private:
  std::vector<std::vector<int32_t>>* notes_;
};

class SampleScreen : public zel::cWidget {
 public:
  SampleScreen() : cWidget(u"sample") {}
  void Draw() override {
    if (cRender* r = GetRender()) {
      r->SetClearColor(0.09f, 0.12f, 0.17f, 1.0f);
      r->Clear();
    }
    cWidget::Draw();
  }
};

TEST(SampleWindow, ScriptBuildsEveryControlKindSkinnedWithText) {
  testing_shell::Harness h("sample_controls");
  std::vector<std::vector<int32_t>> notes;
  zel::cWindow* window = nullptr;
  bool loaded = true;
  int fillStatus = -1;
  std::set<std::u16string> kinds;
  std::string title;
  size_t longTitle = 0;
  std::string typed;
  std::map<int64_t, bool> caret;

  h.SetStart([&](cGame& game) {
    RegisterGuiFunctions();
    const zel::cString skin = u"{StaticPath}/texture/gui/";
    for (const char16_t* name :
         {u"sys_button", u"sys_check", u"sys_slider_track", u"sys_slider_thumb", u"sys_edit",
          u"sys_panel", u"sys_list_sel", u"sys_progress", u"sys_icons"}) {
      loaded = LoadTexture(skin, name) && loaded;
    }
    const zel::cString fonts = u"{StaticPath}/font/en/";
    for (const char16_t* name : {u"tmpCalibriRegular18", u"tmpCalibriBold20", u"tmpCalibriBold25"}) {
      loaded = LoadTexture(fonts, name) && loaded;
      loaded = luafile(zel::cPath(fonts + name + u".lua")) == 0 && loaded;
    }

    cGUI* gui = game.GetGUI();
    auto function = std::make_unique<SampleWF>(&notes);
    window = gui->CreateWindow(u"sample", std::move(function));
    // As the application loads a window: the script, "FillWindow", then
    // relocalize (20) and filled (12).
    fillStatus = luafile(zel::cPath(u"{StaticPath}/gui/sample_controls.lua"));
    if (fillStatus == 0) fillStatus = cScript::CallFunction("FillWindow", {window});
    window->SendMessage(zel::WmRelocalize, 0, 0);
    window->SendMessage(zel::WmFilled, 0, 0);
    for (size_t i = 0; i < window->GetControlCount(); ++i) {
      kinds.insert(window->GetControl(static_cast<int32_t>(i))->GetClassName());
    }

    // What a window function sets through the controls' operations.
    auto* list = dynamic_cast<zel::cListSysCtrl*>(window->FindControl(u"lsLevels"));
    const char16_t* levels[] = {u"1  Green valley", u"2  Stone bridge", u"3  River port",
                                u"4  Snowy pass", u"5  Stormy coast", u"6  Old mine",
                                u"7  Hidden lake"};
    if (list) {
      for (int32_t i = 0; i < 7; ++i) list->AddItem(i, levels[i], i);
      list->SelectItem(1, true, false);
      list->SelectItem(3, true, false);
    }
    if (auto* tools = dynamic_cast<zel::cToolbarSysCtrl*>(window->FindControl(u"tbTools"))) {
      for (int32_t i = 0; i < 4; ++i) {
        tools->AddImageItem(i, u"sys_icons",
                            rect{0.25f * static_cast<float>(i), 0.5f, 0.25f, 0.5f}, i);
      }
      tools->EnableItem(3, false);
    }
    if (auto* p = dynamic_cast<zel::cProgressBarSysCtrl*>(window->FindControl(u"pbLoad"))) {
      p->SetProgress(0.62f);
    }
    if (auto* s = dynamic_cast<zel::cSliderSysCtrl*>(window->FindControl(u"slVolume"))) {
      s->SetValue(70);
    }
    if (auto* c = dynamic_cast<zel::cCheckBoxSysCtrl*>(window->FindControl(u"cbSound"))) {
      c->SetChecked(true);
    }
    if (auto* t = dynamic_cast<zel::cTextBoxSysCtrl*>(window->FindControl(u"tbInfo"))) {
      t->SetLineStrike(static_cast<int32_t>(t->GetLines().size()) - 1, 1);
    }

    gui->ShowWindow(u"sample");
    new SampleScreen();
    game.SetFocus(u"sample");
  });

  // GUI units (y upwards) to client pixels of the 1024 x 768 window.
  auto py = [](int32_t y) { return 768 - y; };
  // Click OK (press and release on it), check "Music", pick a toolbar icon
  // and a disabled one, click into the edit and type, then rest the pointer
  // on OK.
  h.MouseMove(2, 230, py(578));
  h.MouseDown(3, 230, py(578), 0);
  h.MouseUp(4, 230, py(578), 0);
  h.MouseMove(5, 166, py(484));
  h.MouseDown(6, 166, py(484), 0);
  h.MouseUp(7, 166, py(484), 0);
  h.MouseMove(8, 172, py(122));
  h.MouseDown(9, 172, py(122), 0);
  h.MouseUp(9, 172, py(122), 0);
  h.MouseMove(10, 304, py(122));  // the disabled fourth icon
  h.MouseDown(11, 304, py(122), 0);
  h.MouseUp(11, 304, py(122), 0);
  h.MouseMove(12, 300, py(336));
  h.MouseDown(13, 300, py(336), 0);
  h.MouseUp(14, 300, py(336), 0);
  int64_t frame = 15;
  for (char16_t c : std::u16string(u"Player\u00E9")) h.Char(frame++, c);
  h.MouseMove(frame, 230, py(578));

  h.SetEveryFrame([&](int64_t f, cGame& game) {
    caret[f] = game.GetGUI()->GetCaretBlink();
    if (f == 1) {
      title = zel::GetTitle().Utf8String();
      cScript::RunBuffer(u"setWindowTitle(string.rep('x', 300))");
      longTitle = zel::GetTitle().Length();
      cScript::RunBuffer(u"setWindowTitle('Molvane - sample controls')");
    }
    if (auto* e = dynamic_cast<zel::cEditSysCtrl*>(window ? window->FindControl(u"edName")
                                                          : nullptr)) {
      typed = e->GetEditText().Utf8String();
    }
  });
  const int64_t frames = 64;
  for (int64_t f = 30; f < frames; ++f) h.Capture(f);
  ASSERT_EQ(h.Run(frames), 0);

  EXPECT_TRUE(loaded);
  EXPECT_EQ(fillStatus, 0);
  for (const char16_t* kind :
       {u"cCtrl", u"cImageCtrl", u"cLabelCtrl", u"cFrameCtrl", u"cProgressBarSysCtrl",
        u"cTextBoxSysCtrl", u"cSliderSysCtrl", u"cButtonSysCtrl", u"cLinkSysCtrl",
        u"cEditSysCtrl", u"cCheckBoxSysCtrl", u"cListSysCtrl", u"cToolbarSysCtrl"}) {
    EXPECT_EQ(kinds.count(kind), 1u) << zel::cString(kind).Utf8String();
  }
  EXPECT_EQ(title, "Molvane - sample controls");
  EXPECT_EQ(longTitle, 254u);
  // "é" has a glyph in the generated font: all seven characters arrive.
  EXPECT_EQ(typed, "Player\xC3\xA9");

  const std::vector<std::vector<int32_t>> expected = {
      {zel::WmRelocalize, 0}, {zel::WmFilled, 0}, {zel::NotifyClick, 0},
      {zel::NotifyCheckToggled, 1}, {zel::NotifyItemSelected, 0}};
  EXPECT_EQ(notes, expected);

  // The frame with the caret showing.
  int64_t shown = -1;
  for (int64_t f = 40; f < frames && shown < 0; ++f) {
    if (caret[f] && h.Captured(f)) shown = f;
  }
  ASSERT_GE(shown, 0);
  const testing_shell::Frame* picture = h.Captured(shown);
  ASSERT_EQ(picture->width, 1024u);
  const std::string png = h.WritePng(shown);
  EXPECT_FALSE(png.empty());
  std::printf("frame dump: %s\n", png.c_str());
  // The panel, a hovered button and the progress fill differ from the
  // backdrop.
  const uint32_t backdrop = picture->Pixel(40, 40);
  EXPECT_NE(picture->Pixel(500, 768 - 300), backdrop);
  EXPECT_NE(picture->Pixel(230, 768 - 578), picture->Pixel(500, 768 - 300));
  EXPECT_NE(picture->Pixel(200, 768 - 216), picture->Pixel(470, 768 - 216));
}

}  // namespace
