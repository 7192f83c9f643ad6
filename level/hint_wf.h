// The hint bubble (window "hint"): a framed text beside an object, shared by
// the level, the world map and the achievements screen for their object
// hints and the player's messages ("Not enough wood", "The road is
// blocked"). It fades in over 0.2 s, stays for a while (5 s when pinned to
// a hovered object, whose hint it follows, else 1.67 s) and fades out; a new
// text while it is visible first fades the old one out.
#pragma once

#include <cstdint>

#include "engine/math/string.h"
#include "game/hover_hint.h"
#include "gui/window_function.h"

namespace zel {
class cCtrl;
class cWindow;
}  // namespace zel
class cObject;

class cHintTLWF : public zel::cWindowFunction, public cHoverHint {
 public:
  static constexpr float kFadeRate = 5.0f;  // a fade lasts 0.2 s
  static constexpr float kPinnedSeconds = 5.0f;
  static constexpr float kMessageSeconds = 1.6666666666666667f;

  int32_t OnMessage(zel::cWindow* window, int32_t code, int32_t p1, int32_t p2) override;
  // The text beside the object; nothing (and the old bubble left to run out)
  // for an empty text, no object or a bubble without its controls.
  void Show(const zel::cString& text, cObject* object, bool pinned) override;
  // The localised text of the key, not pinned.
  virtual void ShowLocalized(const zel::cString& textKey, cObject* object);
  // A visible pinned bubble takes its object's hint again.
  virtual void Refresh();
  // Fades out.
  void Hide() override;
  // The object is going away (the level is emptied): the bubble lets go of
  // it and fades out.
  void Forget();
  // Fits the frame around the text and places the window beside the object,
  // on its left or below it when it would leave the screen.
  virtual void Layout();

  bool IsDisabled() const { return disabled_; }
  bool IsShown() const { return shown_; }
  bool IsPinned() const { return pinned_; }
  float GetAlpha() const { return alpha_; }
  float GetVisibleTimer() const { return visibleTimer_; }
  const zel::cString& GetText() const { return text_; }
  cObject* GetObject() const { return object_; }

 private:
  bool disabled_ = false;
  zel::cWindow* window_ = nullptr;
  zel::cCtrl* frame_ = nullptr;
  zel::cCtrl* textCtrl_ = nullptr;
  float visibleTimer_ = 0.0f;
  float alpha_ = 0.0f;
  float direction_ = 1.0f;
  bool shown_ = false;
  zel::cString text_;
  cObject* object_ = nullptr;
  bool pinned_ = false;
};
