/*
 * Shows a hint bubble beside a world object and fades it in and out. Requests set the text, the
 * object, a fade direction and a timer; the update message moves alpha and, when it reaches 0,
 * either lays out the waiting text or hides the window. Layout depends on the frame and text
 * controls found when the window is filled.
 */
#include "level/hint_wf.h"

#include "engine/core/text.h"
#include "engine/render/render.h"
#include "game/base_wf.h"
#include "game/tolvar.h"
#include "gui/ctrl.h"
#include "gui/frame_ctrl.h"
#include "gui/gui.h"
#include "gui/window.h"
#include "world/object.h"

namespace {

constexpr float kScreenWidth = 1024.0f;
constexpr float kScreenHeight = 768.0f;

}  // namespace

void cHintTLWF::Show(const zel::cString& text, cObject* object, bool pinned) {
  // The former request is dropped before the checks, so a refused call still forgets the old text
  // and object.
  pinned_ = false;
  text_ = zel::cString();
  object_ = nullptr;
  if (disabled_ || text.Empty() || object == nullptr) return;
  pinned_ = pinned;
  text_ = text;
  object_ = object;
  // A visible bubble fades the old text out first; the new one is laid out
  // when the fade reaches 0.
  if (alpha_ != 0.0f) {
    direction_ = -1.0f;
  } else {
    Layout();
  }
  shown_ = true;
  visibleTimer_ = pinned ? kPinnedSeconds : kMessageSeconds;
  if (cTolvar* app = GetTolvar()) app->ShowWindow(u"hint", kShowFromEscape);
}

void cHintTLWF::ShowLocalized(const zel::cString& textKey, cObject* object) {
  Show(zel::GetText(textKey), object, false);
}

void cHintTLWF::Refresh() {
  // Only a pinned hint follows its object's current text; a timed message keeps the text it was
  // shown with.
  if (alpha_ > 0.0f && pinned_ && object_ != nullptr) {
    text_ = object_->GetHint();
    Layout();
  }
}

void cHintTLWF::Forget() {
  object_ = nullptr;
  pinned_ = false;
  shown_ = false;
  // An invisible bubble stays as it is; a visible one fades out.
  if (alpha_ > 0.0f) direction_ = -1.0f;
}

void cHintTLWF::Hide() {
  shown_ = false;
  // This only starts the fade. The update that brings alpha to 0 hides the window.
  direction_ = -1.0f;
}

void cHintTLWF::Layout() {
  if (object_ == nullptr || text_.Empty() || frame_ == nullptr || textCtrl_ == nullptr) return;
  const rect oldFrame = frame_->GetRect();
  const rect oldText = textCtrl_->GetRect();
  // The margins must be measured before SetText, which may resize the text control. A frame 200
  // wide around a text of 180 keeps its 20, so a text of 240 gets a frame of 260.
  const float marginW = oldFrame.w - oldText.w;
  const float marginH = oldFrame.h - oldText.h;
  textCtrl_->SetText(text_, 0);
  const rect newText = textCtrl_->GetRect();
  auto* frame = dynamic_cast<zel::cFrameCtrl*>(frame_);
  const float w = newText.w + marginW;
  const float h = newText.h + marginH;
  if (frame) {
    frame->SetFrame(oldFrame.x, oldFrame.y, w, h, frame->GetBorderX(), frame->GetBorderY(), 0);
  } else {
    frame_->SetRect(oldFrame.x, oldFrame.y, w, h, 0);
  }

  const rect r = object_->GetRect();
  const vec2 at = object_->GetPosition();
  float x = at.x + r.w / 3.0f;
  float y = at.y + r.h / 3.0f;
  if (window_) {
    // The frame's offset from the window's origin moves along.
    const float fx = oldFrame.x - window_->GetX();
    const float fy = oldFrame.y - window_->GetY();
    // Flips the bubble to the other side when it would cross the right edge. With the object at
    // 900 and 60 wide, a bubble of 200 and no offset, 920 + 200 exceeds 1024, so x becomes 900 -
    // 200 - 20 = 680.
    if (x + fx + w > kScreenWidth) x = at.x - w - r.w / 3.0f;
    if (y + fy + h > kScreenHeight) y = at.y - h - r.h / 3.0f;
    window_->MoveTo(x, y);
  }
}

int32_t cHintTLWF::OnMessage(zel::cWindow* window, int32_t code, int32_t p1, int32_t p2) {
  switch (code) {
    case zel::WmDraw:
      if (alpha_ < 1.0f) {
        cRender* render = GetRender();
        if (render) render->SetModulateColor(PackColour(1.0f, 1.0f, 1.0f, alpha_));
        const int32_t result = zel::cWindowFunction::OnMessage(window, code, p1, p2);
        // Back to opaque white, or whatever is drawn next would be faded too.
        if (render) render->SetModulateColor(0xFFFFFFFFu);
        return result;
      }
      break;
    case zel::WmUpdate: {
      const float seconds = static_cast<float>(p1) / 1000.0f;
      alpha_ += kFadeRate * seconds * direction_;
      if (alpha_ <= 0.0f) {
        alpha_ = 0.0f;
        // Turning upwards at 0 lets a replaced text fade in after the old one has gone.
        direction_ = 1.0f;
        if (shown_) {
          Layout();
        } else if (window && window->GetGUI()) {
          window->GetGUI()->HideWindow(window->GetName());
        }
      } else if (alpha_ > 1.0f) {
        alpha_ = 1.0f;
      }
      if (visibleTimer_ > 0.0f) {
        visibleTimer_ -= seconds;
        if (visibleTimer_ <= 0.0f) {
          Hide();
          visibleTimer_ = 0.0f;
        }
      }
      break;
    }
    case zel::WmFilled:
      window_ = window;
      frame_ = window ? window->FindControl(u"frame") : nullptr;
      textCtrl_ = window ? window->FindControl(u"text") : nullptr;
      // Without both controls Show refuses every request, so no bubble is opened that could not be
      // laid out.
      disabled_ = frame_ == nullptr || textCtrl_ == nullptr;
      break;
    case zel::WmHidden: {
      // A bubble closed with the other windows starts from nothing next
      // time, instead of fading its old text out where it was.
      alpha_ = 0.0f;
      direction_ = 1.0f;
      shown_ = false;
      visibleTimer_ = 0.0f;
      object_ = nullptr;
      return ReportWindowHidden(*this, window, p1, p2);
    }
    default:
      break;
  }
  return zel::cWindowFunction::OnMessage(window, code, p1, p2);
}
