// The splash screen: pages of images described by "{StaticPath}/conf/
// splash.lua", each fading in over its first half second and out over its
// last; a key or a mouse press ends a page early. After the last page the
// application's end of the splash runs.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "engine/math/rect.h"
#include "engine/math/string.h"
#include "engine/math/tween.h"
#include "gui/widget.h"

class cMiddle;
namespace zel {
class cTexture;
}

// One page: image i is texture i drawn over rect i, in an 800 x 600 space.
struct SplashNode {
  float seconds = 0.0f;
  std::vector<std::shared_ptr<zel::cTexture>> textures;
  std::vector<rect> rects;
};

class cSplashWidget : public zel::cWidget {
 public:
  // Loads the images of "{StaticPath}/texture/splash/", runs the splash
  // script and its "FillSplash" with this screen, and starts the fade in.
  explicit cSplashWidget(cMiddle* application);
  ~cSplashWidget() override;

  void Draw() override;
  void FixedUpdate() override;
  int32_t OnInput(int32_t kind, int32_t value) override;
  // The application's background colour becomes (r, g, b, 1).
  virtual void SetBackColor(float r, float g, float b);
  // An empty page of that time; the page stays where it is for the life of
  // the screen.
  virtual SplashNode* AddNode(float seconds);

  size_t GetPageCount() const { return pages_.size(); }
  int32_t GetPageIndex() const { return index_; }
  SplashNode* GetCurrentPage();
  float GetAlpha() const { return fade_.value; }
  bool IsFadingOut() const { return fadingOut_; }

  // The window of the splash space.
  static constexpr float kWidth = 800.0f;
  static constexpr float kHeight = 600.0f;

 private:
  cMiddle* application_;
  std::deque<SplashNode> pages_;
  int32_t index_ = 0;
  cFloatTween fade_{2.0f, 0.0f};
  bool fadingOut_ = false;
  bool ended_ = false;
};

// setSplashBackColor, addSplashNode and addSplashNodeImage.
void RegisterSplashFunctions();
