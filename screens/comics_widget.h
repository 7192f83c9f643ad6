// The comics screen: plays the intro (before a new profile's first map) and
// the finale (after the last level is won for the first time). A comic is
// one slide: layers of textured meshes from a CMX file (screens/
// comics_file.h), each switching between its keyframe meshes (parts) at
// their start frames, played at one frame per fixed step, with texts that
// the comic's script adds and that fade in and out between two frames.
// While the intro plays the storm sound loops and lightning strikes twice.
// The window "comics" (cComicsWF) carries the buttons "next" and "skip".
//
// The first key or click completes the picture, the second leaves for the
// map, as does the end of the animation, Escape and "skip".
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/handles.h"
#include "engine/math/string.h"
#include "game/comics_screen.h"
#include "gui/widget.h"
#include "screens/comics_file.h"

namespace zel {
class cFont;
class cMusic;
class cSound;
class cTexture;
}  // namespace zel

// A layer of a slide: its texture (none draws untextured), its parts and
// the one drawn now.
struct cComicsLayer {
  std::shared_ptr<zel::cTexture> texture;
  std::vector<cComicsPart> parts;
  uint32_t current = 0;
  bool OnLastPart() const { return current + 1 >= parts.size(); }
};

// A text of a slide, looked up when it is drawn.
struct cComicsText {
  zel::cString textKey;
  int32_t startFrame = 0;
  int32_t endFrame = 0;
  float x = 0.0f;  // negative: centred across the screen
  float y = 0.0f;  // negative: at y = 30
};

// One comic. Scripts hold it as a handle while it is loaded.
struct cComicsSlide {
  explicit cComicsSlide(const zel::cString& slideName) : name(slideName) {}
  zel::cString name;
  int32_t frame = 0;
  int32_t frameCount = 0;
  std::vector<cComicsLayer> layers;  // back to front
  std::vector<cComicsText> texts;
  zel::cString next;  // the slide that follows; empty: the map follows
  zel::cHandleRegistration handle{zel::HandleKind::ComicSlide, this};
};

class cComicsWidget : public zel::cWidget, public cComicsScreen {
 public:
  // Frames over which a text fades in and out.
  static constexpr int32_t kTextFade = 15;
  // The sound id of the lightning (the game's sound table).
  static constexpr int32_t kLightningSound = 30;

  // No slide shown, the storm looping. The texts are drawn in the font
  // "tmpCalibriBold25".
  cComicsWidget();
  ~cComicsWidget() override;

  // --- the screen -----------------------------------------------------------------------
  void Draw() override;
  // One frame of the current slide; its end leaves for the map.
  void FixedUpdate() override;
  // Shows the intro while the profile's intro is pending, else the finale;
  // the menu music pauses and "music2" fades in.
  void OnFocus() override;
  // The intro is seen (whichever comic was shown); the music fades back to
  // the menu's; the storm pauses.
  void OnUnfocus() override;
  // Escape leaves for the map; any other key or a button press advances.
  int32_t OnInput(int32_t kind, int32_t value) override;

  // --- the comics -----------------------------------------------------------------------
  zel::cWidget* AsWidget() override { return this; }
  bool LoadComic(const zel::cString& name, const zel::cString& path) override;
  bool AddSlideText(const void* slide, const zel::cString& textKey, int32_t startFrame,
                    int32_t endFrame, float x, float y) override;
  // Every slide of that name gets next as its following slide.
  void SetNextSlide(const zel::cString& name, const zel::cString& next);
  // The first slide of exactly that name starts from frame 0 with every
  // layer on its first part; none of that name shows nothing.
  void ShowSlide(const zel::cString& name);
  // Completes the picture at once (the last frame, every layer on its last
  // part); when it is complete, the next slide or the map follows.
  void Advance();

  const cComicsSlide* GetCurrentSlide() const;
  int32_t GetSlideCount() const { return static_cast<int32_t>(slides_.size()); }
  const cComicsSlide* GetSlide(int32_t index) const;
  // The alpha of a text at a frame: 0 outside startFrame < frame < endFrame,
  // rising and falling over kTextFade frames at its ends.
  static float TextAlpha(const cComicsText& text, int32_t frame);
  // The lightning strikes again as at the start of the run (tests).
  static void ResetLightning();

 private:
  cComicsSlide* Current();
  void StartScreenMusic();
  void StormEffects();

  int32_t current_ = -1;
  std::vector<std::unique_ptr<cComicsSlide>> slides_;
  std::unique_ptr<zel::cSound> storm_;
  zel::cMusic* music_ = nullptr;
};
