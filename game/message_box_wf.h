// The message box's window function: a question or a notice over whatever
// is shown, with an icon, up to two buttons ("ok" and "cancel") and an
// identifier that travels with it to the application when it has hidden.
// While it is up the focused screen stands still (it raises the pause
// count when shown and lowers it when hidden).
//
// The application sets it up (cTolvar::ShowMessageBox, the profile list)
// and reads the result and identifier once the box has hidden.
#pragma once

#include <cstdint>

#include "engine/app/middle.h"
#include "engine/math/string.h"
#include "game/base_wf.h"

// What the box was closed with.
enum MessageBoxResult : int32_t {
  kResultOk = 0,      // the first button
  kResultCancel = 1,  // the second button, and every other way out
};

class cMessageBoxWF : public cBaseWF, public cMessageBoxState {
 public:
  int32_t OnMessage(zel::cWindow* window, int32_t code, int32_t p1, int32_t p2) override;

  // The textures of "image" and "icon", each when the window has it.
  void SetImages(const zel::cString& image, const zel::cString& icon);
  // "title" gets the title; "text" the whole text, or else the lines of the
  // text go to "line0", "line1", ... (empty where the text has fewer lines;
  // lines beyond the last label are dropped).
  void SetText(const zel::cString& text, const zel::cString& title);
  // "ok" gets its caption; "cancel" is hidden for an empty caption, else
  // shown with it.
  void SetButtons(const zel::cString& ok, const zel::cString& cancel);
  void SetId(const zel::cString& id) { id_ = id; }
  const zel::cString& GetId() const { return id_; }
  int32_t GetResult() const { return result_; }

  zel::cString GetMessageBoxId() const override { return id_; }
  int32_t GetMessageBoxResult() const override { return result_; }

  // The window, once its script has filled it (the setters do nothing
  // before).
  zel::cWindow* GetWindow() const { return window_; }

 private:
  int32_t result_ = kResultCancel;
  zel::cString id_;
  zel::cWindow* window_ = nullptr;
  // The pause count holds one for the box while it is up.
  bool holding_ = false;
};
