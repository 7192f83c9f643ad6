// The options window's functions. cOptionsWF is the general options
// window: the sound and music sliders (0..1, the volume follows the
// slider's real value; a test sound plays while the sound slider moves),
// the full-screen box ("cbWindowed", ticked while the display is full
// screen) and the back button, which returns where the window was opened
// from (the main menu or the pause window). cOptionsTLWF adds the game's
// hint switch ("cbHints", the current profile's) and the language button.
#pragma once

#include <cstdint>
#include <memory>

#include "game/base_wf.h"

namespace zel {
class cCtrl;
class cSliderCtrl;
class cCheckBoxSysCtrl;
class cSound;
}  // namespace zel

class cOptionsWF : public cBaseWF {
 public:
  cOptionsWF();
  ~cOptionsWF() override;
  int32_t OnMessage(zel::cWindow* window, int32_t code, int32_t p1, int32_t p2) override;

 protected:
  // Destroys the window and makes it again in the other display mode.
  virtual void SwitchDisplay(int32_t fullScreen);

 private:
  zel::cSliderCtrl* sound_ = nullptr;
  zel::cSliderCtrl* music_ = nullptr;
  zel::cCheckBoxSysCtrl* windowed_ = nullptr;
  std::unique_ptr<zel::cSound> testSound_;
};

class cOptionsTLWF : public cOptionsWF {
 public:
  int32_t OnMessage(zel::cWindow* window, int32_t code, int32_t p1, int32_t p2) override;

 private:
  zel::cCheckBoxSysCtrl* hints_ = nullptr;
};
