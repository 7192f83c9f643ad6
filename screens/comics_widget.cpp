/*
 * Plays comics as slides of layered meshes with timed texts. LoadComic reads a file, sorts its
 * layers by depth and hands the new slide to the comic's script, so that texts can be added to it.
 * OnFocus chooses the first slide; FixedUpdate then counts frames and moves the layers from part
 * to part, and Draw shows the state reached. Input, the window's button and a slide's natural end
 * all go through Advance. The slides share one index, current_, where -1 means none, so comics
 * must be loaded before the screen gets the focus.
 */
#include "screens/comics_widget.h"

#include <lua.hpp>

#include <algorithm>
#include <utility>

#include "engine/core/game.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/files/data_manager.h"
#include "engine/math/byte_stream.h"
#include "engine/render/draw2d.h"
#include "engine/render/font.h"
#include "engine/render/render.h"
#include "engine/render/texture.h"
#include "engine/script/script.h"
#include "engine/sound/music.h"
#include "engine/sound/sound.h"
#include "engine/sound/sound_manager.h"
#include "game/player.h"
#include "game/services.h"
#include "game/tolvar.h"
#include "gui/ctrl.h"

namespace {

// The seconds one update adds to the lightning timer; the slides themselves count whole frames.
constexpr float kStep = 1.0f / 30.0f;
constexpr float kMusicFade = 1.0f;
constexpr float kStormFade = 5.0f;
constexpr float kCaptionY = 30.0f;
constexpr const char16_t* kTextFont = u"tmpCalibriBold25";
// Behind the slide: what shows where no layer covers the screen (all of it
// when the comic is missing).
constexpr uint32_t kBackdrop = 0xFF000000;

// The intro's lightning over the whole run of the game: the first intro of
// a run strikes 2 s after it starts and 5 s after that; a later one stays
// dark.
struct Lightning {
  // Stops at 2, after which StormEffects strikes no more.
  int32_t strikes = 0;
  // Seconds since the storm began or since the last strike.
  float timer = 0.0f;
};
Lightning gLightning;

// The comic's script: the comic's path with the extension "lua".
zel::cString ScriptPath(const zel::cString& path) {
  std::u16string text = path.Text();
  const size_t dot = text.find_last_of(u'.');
  const size_t folder = text.find_last_of(u"/\\");
  // A dot counts as the start of an extension only after the last folder: "comics/intro.cmx" gives
  // "comics/intro.lua", while "a.b/intro" keeps its folder and gives "a.b/intro.lua".
  if (dot != std::u16string::npos && (folder == std::u16string::npos || dot > folder)) {
    text.resize(dot);
  }
  return zel::cString(text + u".lua");
}

// The layers from the back (smallest depth) to the front, by the exchange
// sort the game has always used, so that layers of equal depth keep a known
// order.
void SortByDepth(std::vector<cComicsLayer>& layers) {
  for (size_t i = 0; i < layers.size(); ++i) {
    for (size_t j = i + 1; j < layers.size(); ++j) {
      if (ComicsLayerDepth(layers[j].parts) < ComicsLayerDepth(layers[i].parts)) {
        std::swap(layers[i], layers[j]);
      }
    }
  }
}

cPlayer* CurrentPlayer() {
  cTolvar* app = GetTolvar();
  return app ? app->GetPlayer() : nullptr;
}

void LeaveForTheMap() {
  if (cTolvar* app = GetTolvar()) app->ChangeWidget(u"map", u"comics");
}

}  // namespace

cComicsWidget::cComicsWidget() : zel::cWidget(u"comics") {
  storm_ = std::make_unique<zel::cSound>(u"storm");
  storm_->SetLoop();
}

cComicsWidget::~cComicsWidget() = default;

// --- loading ---------------------------------------------------------------------------

bool cComicsWidget::LoadComic(const zel::cString& name, const zel::cString& path) {
  zel::cByteStream stream;
  // No slide is added until the file has been read in full, so a failure leaves the list as it
  // was.
  if (cDataManager::ReadBinary(zel::cPath(path), &stream) != zel::FileOk) return false;
  ComicsFileRecord file;
  zel::cString reason;
  if (!ReadComicsFile(stream, &file, &reason)) {
    zel::Log(zel::LogError, u"cComicsWidget::LoadComic", u"%s is refused: %s", path, reason);
    return false;
  }

  auto slide = std::make_unique<cComicsSlide>(name);
  slide->frameCount = static_cast<int32_t>(file.frameCount);
  slide->layers.reserve(file.layers.size());
  for (ComicsLayerRecord& record : file.layers) {
    cComicsLayer layer;
    // Only the path's name is used: the key of the texture registry.
    if (!record.texturePath.Empty()) layer.texture = zel::GetTexture(zel::cPath(record.texturePath).Name());
    layer.parts = std::move(record.parts);
    slide->layers.push_back(std::move(layer));
  }
  SortByDepth(slide->layers);
  // The plain pointer is taken before ownership moves into the list. It stays valid when the list
  // grows, because the list holds pointers and the slides themselves do not move.
  cComicsSlide* added = slide.get();
  slides_.push_back(std::move(slide));

  // Each comic's script defines the one global SetSlideText: a script that
  // lacks it must not run the previous comic's.
  if (lua_State* L = GetScriptState()) {
    lua_pushnil(L);
    lua_setglobal(L, "SetSlideText");
  }
  // The script's outcome does not affect the result: a comic whose script fails to load is still
  // added, without the texts it would have brought.
  if (luafile(zel::cPath(ScriptPath(path))) == 0) cScript::CallFunction("SetSlideText", {added});
  return true;
}

bool cComicsWidget::AddSlideText(const void* slide, const zel::cString& textKey, int32_t startFrame,
                                 int32_t endFrame, float x, float y) {
  // The pointer comes in untyped, so it is first checked as a live slide handle and then has to
  // match a slide of this widget; otherwise nothing is added.
  if (!zel::IsLiveHandle(zel::HandleKind::ComicSlide, slide)) return false;
  for (const auto& s : slides_) {
    if (s.get() != slide) continue;
    s->texts.push_back({textKey, startFrame, endFrame, x, y});
    return true;
  }
  return false;
}

void cComicsWidget::SetNextSlide(const zel::cString& name, const zel::cString& next) {
  // The loop does not stop at the first match, so slides that share a name all get the same
  // successor. An unknown name changes nothing.
  for (const auto& s : slides_) {
    if (s->name == name) s->next = next;
  }
}

// --- playing ---------------------------------------------------------------------------

cComicsSlide* cComicsWidget::Current() {
  if (current_ < 0 || current_ >= static_cast<int32_t>(slides_.size())) return nullptr;
  return slides_[static_cast<size_t>(current_)].get();
}

const cComicsSlide* cComicsWidget::GetCurrentSlide() const {
  return const_cast<cComicsWidget*>(this)->Current();
}

const cComicsSlide* cComicsWidget::GetSlide(int32_t index) const {
  if (index < 0 || index >= GetSlideCount()) return nullptr;
  return slides_[static_cast<size_t>(index)].get();
}

void cComicsWidget::ShowSlide(const zel::cString& name) {
  // Cleared first, so an unknown name leaves no slide at all: FixedUpdate then stands still and
  // the next Advance leaves for the map.
  current_ = -1;
  for (size_t i = 0; i < slides_.size(); ++i) {
    if (slides_[i]->name != name) continue;
    current_ = static_cast<int32_t>(i);
    // A slide keeps its frame and parts after it was shown, so both are wound back here for
    // another showing.
    slides_[i]->frame = 0;
    for (cComicsLayer& layer : slides_[i]->layers) layer.current = 0;
    return;
  }
}

void cComicsWidget::Advance() {
  cComicsSlide* slide = Current();
  if (!slide) {
    LeaveForTheMap();
    return;
  }
  // Before the last frame, Advance only completes the picture: in a slide of 100 frames, a press
  // at frame 40 jumps to 99 and sets the layers to their last parts. Called on the last frame, it
  // goes on to the next slide or the map.
  if (slide->frame != slide->frameCount - 1) {
    slide->frame = slide->frameCount - 1;
    for (cComicsLayer& layer : slide->layers) {
      layer.current = layer.parts.empty() ? 0 : static_cast<uint32_t>(layer.parts.size() - 1);
    }
  } else if (!slide->next.Empty()) {
    ShowSlide(slide->next);
  } else {
    LeaveForTheMap();
  }
}

void cComicsWidget::FixedUpdate() {
  cComicsSlide* slide = Current();
  if (!slide) return;
  // Counted before the parts are looked at, so the first update after ShowSlide already works on
  // frame 1.
  ++slide->frame;
  if (slide->frame >= slide->frameCount) {
    // The comic ends by itself.
    slide->frame = slide->frameCount - 1;
    // The frame was just put back to the last one, so Advance takes its second or third branch and
    // does not stop to complete the picture again.
    Advance();
    return;
  }
  if (slide->frame < 0) slide->frame = 0;
  for (cComicsLayer& layer : slide->layers) {
    // Only a part whose start frame is met exactly is reached.
    if (!layer.OnLastPart() && layer.parts[layer.current + 1].startFrame == slide->frame) ++layer.current;
  }
  cPlayer* player = CurrentPlayer();
  // The storm belongs to the slide loaded first, and only while the intro is pending.
  if (player && player->introPending && current_ == 0) StormEffects();
}

void cComicsWidget::StormEffects() {
  if (storm_ && !storm_->IsPlaying()) {
    storm_->FadeIn(kStormFade);
    storm_->Play();
  }
  const float threshold = gLightning.strikes == 0 ? 2.0f : 5.0f;
  // Placed after the start of the storm sound, so a later intro still has the storm though no more
  // lightning.
  if (gLightning.strikes >= 2) return;
  // At a thirtieth of a second per update, the first strike comes after about 60 updates and the
  // second about 150 later.
  gLightning.timer += kStep;
  if (gLightning.timer >= threshold) {
    if (cGameServices* services = GetServices()) services->PlaySound(kLightningSound);
    ++gLightning.strikes;
    gLightning.timer = 0.0f;
  }
}

void cComicsWidget::ResetLightning() { gLightning = Lightning(); }

// --- focus and input -------------------------------------------------------------------

void cComicsWidget::OnFocus() {
  cPlayer* player = CurrentPlayer();
  // Without a player the closing comic is chosen, just as when the intro has been seen.
  ShowSlide(player && player->introPending ? u"intro0" : u"finish0");
  cGameServices* services = GetServices();
  zel::cMusic* menu = services ? services->GetMenuMusic() : nullptr;
  if (menu && menu->IsPlaying()) menu->Pause();
  StartScreenMusic();
}

void cComicsWidget::StartScreenMusic() {
  zel::cSoundManager* sounds = zel::GetSoundManager();
  if (!sounds) return;
  const int32_t index = sounds->FindMusic(u"music2");
  // Stays null when the music is not found, which OnUnfocus allows for.
  music_ = index >= 0 ? sounds->GetMusic(index) : nullptr;
  if (!music_) return;
  music_->Fade(true, kMusicFade);
  music_->SetLoop();
  music_->Play();
}

void cComicsWidget::OnUnfocus() {
  // The intro is seen once a comic screen was left, whichever comic it was.
  if (cPlayer* player = CurrentPlayer()) player->introPending = false;
  if (music_ && music_->IsPlaying()) music_->Fade(false, kMusicFade);
  music_ = nullptr;
  cGameServices* services = GetServices();
  // Started whether or not OnFocus had paused it, so the menu music plays after the comic in
  // either case.
  if (zel::cMusic* menu = services ? services->GetMenuMusic() : nullptr) menu->Play();
  // The storm loops, so it would go on over the next screen if it were not paused here.
  if (storm_) storm_->Pause();
}

int32_t cComicsWidget::OnInput(int32_t kind, int32_t value) {
  // Tested first, because the next branch takes any key and would only advance the comic.
  if (kind == zel::InputKeyDown && value == 27) {
    LeaveForTheMap();
  } else if (kind == zel::InputKeyDown || kind == zel::InputButtonDown) {
    Advance();
  }
  return 0;
}

// --- drawing ---------------------------------------------------------------------------

float cComicsWidget::TextAlpha(const cComicsText& text, int32_t frame) {
  // Widened to 64 bits so that adding or subtracting the fade cannot overflow, whatever frames a
  // text was given.
  const int64_t f = frame, start = text.startFrame, end = text.endFrame;
  // Both ends are exclusive: on the start frame and on the end frame the text is not drawn.
  if (!(start < f && f < end)) return 0.0f;
  float alpha = 1.0f;
  if (f < start + kTextFade) alpha = static_cast<float>(f - start) / kTextFade;
  // Near the end the fade out wins.
  if (f > end - kTextFade) alpha = static_cast<float>(end - f) / kTextFade;
  return alpha;
}

void cComicsWidget::Draw() {
  cRender* render = GetRender();
  cGame* game = cGame::Get();
  zel::cBatch* batch = game ? game->GetBatch() : nullptr;
  if (render && batch) {
    if (cGameServices* services = GetServices()) services->DrawSideBars(*batch);
    render->Begin2D(cGame::kVirtualWidth, cGame::kVirtualHeight, true);
    batch->Clear();
    zel::DrawQuad(*batch, nullptr, rect{0.0f, 0.0f, cGame::kVirtualWidth, cGame::kVirtualHeight},
                  rect{0.0f, 0.0f, 1.0f, 1.0f}, kBackdrop);
    // The layers below are drawn directly and not through the batch, so the backdrop has to go out
    // first or it would later be painted over them.
    render->FlushBatch(*batch);
    batch->Clear();
    render->SetBlend(zel::BlendSrcAlpha, zel::BlendInvSrcAlpha);
    render->SetAlphaTest(0, 0.0f);
    if (const cComicsSlide* slide = GetCurrentSlide()) {
      for (const cComicsLayer& layer : slide->layers) {
        if (layer.parts.empty()) continue;
        // Limited to the last part, so that a stale index cannot read past the list.
        const cComicsPart& part = layer.parts[std::min<size_t>(layer.current, layer.parts.size() - 1)];
        if (part.triangles.empty()) continue;
        render->SetTransform(zel::TransformWorld, part.matrix);
        render->DrawBatchItem(static_cast<int32_t>(part.triangles.size()),
                              static_cast<int32_t>(part.vertices.size()), part.vertices.data(),
                              part.triangles.front().data(), layer.texture);
      }
      // The last layer's matrix is replaced before the texts are drawn, or they would be moved by
      // it.
      render->SetTransform(zel::TransformWorld, zel::cMatrix());
      // Looked up afresh: a change of language brings the fonts anew.
      const std::shared_ptr<zel::cFont> font = zel::FindFont(kTextFont);
      for (const cComicsText& text : slide->texts) {
        const float alpha = TextAlpha(text, slide->frame);
        if (alpha <= 0.0f) continue;
        const zel::cString& words = zel::GetText(text.textKey);
        const zel::TextSize size = zel::MeasureText(words, font);
        // A negative x centres the text on the screen; otherwise x is the text's own centre, so at
        // x 400 a text 100 wide starts at 350.
        const float x = text.x < 0.0f ? (cGame::kVirtualWidth - size.width) * 0.5f : text.x - size.width * 0.5f;
        // A negative y selects the caption line in the same way, and any other value is the middle
        // of the text's height.
        const float y = text.y < 0.0f ? kCaptionY : text.y - size.height * 0.5f;
        // A soft shadow keeps the words legible over a bright picture.
        zel::DrawText(*batch, words, x + 2.0f, y - 2.0f, font, PackColour(0.0f, 0.0f, 0.0f, alpha * 0.6f));
        zel::DrawText(*batch, words, x, y, font, PackColour(1.0f, 1.0f, 1.0f, alpha));
      }
      render->FlushBatch(*batch);
      batch->Clear();
    }
    // Blending is put back, so that what is drawn afterwards does not inherit the comic's setting.
    render->SetBlend(0, 0);
    render->SetAlphaTest(0, 0.0f);
    render->End2D();
  }
  // Outside the test above, so the base widget is drawn even when there is no renderer or batch.
  zel::cWidget::Draw();
}
