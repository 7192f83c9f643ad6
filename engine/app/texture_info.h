// Texture atlas descriptions: a grid description (cTextureInfo) names areas
// of one texture, each cut into a grid of equally sized frames; an extended
// description (cTextureInfoEx) is a free-form animated sprite whose frames
// have their own rectangle, draw offset and size. Lua scripts (normally the
// "lua" companion of a texture) make them through the atlas script
// functions; they live in two global maps by name.
//
// Sprites taken from a description refer to its frame arrays. A description
// that is made again under its name (the companion scripts run again at every
// locale change) replaces the map entry, but the replaced one is kept alive
// until the maps are cleared, so that sprites and script handles taken from it
// stay valid.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/handles.h"
#include "engine/math/rect.h"
#include "engine/math/string.h"
#include "engine/math/vec.h"

struct lua_State;

namespace zel {
class cTexture;
}

// One area of a grid description: frames in normalised texture coordinates
// (u, v, w, h), v counted from the bottom of the image.
struct TextureInfoNode {
  zel::cString name;
  float fps = 30.0f;
  std::vector<rect> frames;
};

class cTextureInfo {
 public:
  // Far more frames than any texture holds: a node never has more.
  static constexpr int32_t kMaxNodeFrames = 65536;

  // Live in the handle registry (kind Atlas) for its whole life.
  explicit cTextureInfo(const zel::cString& textureName) : name_(textureName) {}

  // Appends a node of cols x rows frames over the normalised rect, made row
  // by row from the top and left to right within a row. cols and rows below
  // 1 become 1. The node's index; a grid of more than kMaxNodeFrames frames
  // is refused with a warning and gives -1.
  int32_t AddGridNode(const zel::cString& nodeName, const rect& r, int32_t cols, int32_t rows,
                      float fps);
  // The same with a rect in pixels of the registered texture of this
  // description's name; without that texture a warning and one frame over
  // the whole texture at 30 fps.
  int32_t AddNode(const zel::cString& nodeName, int32_t x, int32_t y, int32_t w, int32_t h,
                  int32_t cols, int32_t rows, float fps);
  // The node at index, or a shared default node "unnamed" (30 fps, one
  // frame 0, 0, 1, 1) for an index outside the nodes.
  const TextureInfoNode& GetNode(int32_t index) const;
  // Index of the first node of exactly that name; the node count when none.
  int32_t FindNode(const zel::cString& nodeName) const;
  // The first node of that name, or null.
  TextureInfoNode* FindNodePtr(const zel::cString& nodeName);

  const zel::cString& GetName() const { return name_; }
  int32_t GetNodeCount() const { return static_cast<int32_t>(nodes_.size()); }
  static const TextureInfoNode& DefaultNode();

 private:
  zel::cHandleRegistration handle_{zel::HandleKind::Atlas, this};
  zel::cString name_;
  std::vector<TextureInfoNode> nodes_;
};

// The script's record of one extended frame.
struct TextureInfoExFrame {
  float dx = 0.0f;
  float dy = 0.0f;
  float u = 0.0f;
  float v = 0.0f;
  float cu = 0.0f;
  float cv = 0.0f;
  float w = 0.0f;
  float h = 0.0f;
};

class cTextureInfoEx {
 public:
  // Live in the handle registry (kind AtlasEx) for its whole life.
  explicit cTextureInfoEx(const zel::cString& name) : name_(name) {}

  // The three arrays become count frames of the records (count is limited to
  // the records given); fps is stored. The frame count.
  int32_t SetFrames(const TextureInfoExFrame* frames, int32_t count, float fps);
  std::shared_ptr<zel::cTexture> GetTexture() const { return texture_; }
  void SetTexture(std::shared_ptr<zel::cTexture> texture) { texture_ = std::move(texture); }

  const zel::cString& GetName() const { return name_; }
  float GetFps() const { return fps_; }
  int32_t GetFrameCount() const { return static_cast<int32_t>(rects_.size()); }
  const std::vector<rect>& GetRects() const { return rects_; }
  const std::vector<vec2>& GetOffsets() const { return offsets_; }
  const std::vector<vec2>& GetSizes() const { return sizes_; }

 private:
  zel::cHandleRegistration handle_{zel::HandleKind::AtlasEx, this};
  zel::cString name_;
  std::shared_ptr<zel::cTexture> texture_;
  float fps_ = 30.0f;
  std::vector<rect> rects_;
  std::vector<vec2> offsets_;
  std::vector<vec2> sizes_;
};

// What the sprite lookup hands out: the texture and the frames of a node or an
// extended sprite, referring to the description's own arrays.
struct SpriteInfo {
  std::shared_ptr<zel::cTexture> texture;
  const rect* frames = nullptr;
  int32_t count = 0;
  float width = 0.0f;
  float height = 0.0f;
  float fps = 30.0f;
  const vec2* offsets = nullptr;  // extended sprites only
  const vec2* sizes = nullptr;    // extended sprites only
};

// The sprite of the first node of that name in the texture's description:
// false when there is no description, no such node, or the node has no
// frames (an area cut to 0 frames counts as missing).
bool GetGridSprite(const zel::cString& textureName, const zel::cString& nodeName, SpriteInfo* out);
// The extended sprite of that name: false when missing or without frames.
bool GetExSprite(const zel::cString& name, SpriteInfo* out);

using TextureInfoMap = std::map<zel::cString, std::shared_ptr<cTextureInfo>>;
using TextureInfoExMap = std::map<zel::cString, std::shared_ptr<cTextureInfoEx>>;
extern TextureInfoMap gTextureInfos;
extern TextureInfoExMap gTextureInfosEx;

// A new empty description under the name, replacing the map entry (the old
// description stays alive until ClearTextureInfos).
std::shared_ptr<cTextureInfo> MakeTextureInfo(const zel::cString& textureName);
std::shared_ptr<cTextureInfoEx> MakeTextureInfoEx(const zel::cString& name);
// The description's texture becomes the registered texture of that name
// (empty when none), then SetFrames. 0, or 1 when the description is null.
int32_t SetTextureInfoExFrames(cTextureInfoEx* info, const zel::cString& textureName,
                               const std::vector<TextureInfoExFrame>& frames, float fps);
// The map entries, or null.
cTextureInfo* FindTextureInfo(const zel::cString& textureName);
cTextureInfoEx* FindTextureInfoEx(const zel::cString& name);
// Empties both maps and frees the replaced descriptions (the application
// layer's end).
void ClearTextureInfos();
// --- argument readers shared by the script functions -----------------------
// The number under the key of the table at the stack index (the global table
// for index 0); false, nothing written, when it is not a number.
bool GetLuaNumberField(lua_State* L, int index, const char* key, float* value);
// A rect table ("x", "y", "w", "h"); missing or non-numeric keys 0, a
// non-table all 0.
rect ReadRectTableFloat(lua_State* L, int index);
// The rect table at argument 3, each number truncated towards zero.
void ReadRectTableInt(lua_State* L, int32_t out[4]);
TextureInfoExFrame ReadExFrameTable(lua_State* L, int index);
// Argument 3 as an array of frame tables (none for a non-table).
std::vector<TextureInfoExFrame> ReadExFrameArray(lua_State* L);

// The twelve atlas script functions, in their registration order.
void RegisterTextureInfoFunctions();
