/*
 * Builds texture atlas descriptions from Lua calls and turns them into sprites. The script
 * functions at the end read their arguments, make a description through MakeTextureInfo or
 * MakeTextureInfoEx, and fill it with nodes or frames. GetGridSprite and GetExSprite later look a
 * description up by name and hand out pointers into its arrays without copying the frames. The
 * global maps hold the newest description of each name, while two private lists own every
 * description made, so raw pointers to replaced ones last until ClearTextureInfos.
 */
#include "engine/app/texture_info.h"

#include <lua.hpp>

#include <algorithm>
#include <cmath>

#include "engine/core/handles.h"
#include "engine/core/log.h"
#include "engine/math/clamp.h"
#include "engine/render/texture.h"
#include "engine/script/script.h"
#include "engine/script/script_args.h"

TextureInfoMap gTextureInfos;
TextureInfoExMap gTextureInfosEx;

namespace {

// Every description made and not yet cleared, replaced ones included: they
// stay alive here because sprites and script handles may still point at them.
std::vector<std::shared_ptr<cTextureInfo>>& AllInfos() {
  // Built at the first call, so the list is ready whenever the first description is made.
  static std::vector<std::shared_ptr<cTextureInfo>> all;
  return all;
}
std::vector<std::shared_ptr<cTextureInfoEx>>& AllInfosEx() {
  static std::vector<std::shared_ptr<cTextureInfoEx>> all;
  return all;
}
}  // namespace

// --- cTextureInfo -------------------------------------------------------------

const TextureInfoNode& cTextureInfo::DefaultNode() {
  // One static object, so the reference GetNode returns for a bad index stays valid.
  static const TextureInfoNode node{u"unnamed", 30.0f, {rect{0.0f, 0.0f, 1.0f, 1.0f}}};
  return node;
}

// Frame number is row * cols + column, with row 0 at the top. For the rect 0, 0, 1, 1 with 4
// columns and 2 rows each frame is 0.25 x 0.5; frame 0 is at (0, 0.5) and frame 5, second row and
// second column, at (0.25, 0). Names are not checked for duplicates, and a lookup by name finds
// the earliest node.
int32_t cTextureInfo::AddGridNode(const zel::cString& nodeName, const rect& r, int32_t cols,
                                  int32_t rows, float fps) {
  if (cols < 1) cols = 1;
  if (rows < 1) rows = 1;
  // The product is taken in 64 bits because two large int32 values would overflow before the
  // comparison. 256 x 256 is exactly the limit and passes; 257 x 256 is refused. The check stands
  // before the reserve, so a refused grid allocates nothing.
  if (static_cast<int64_t>(cols) * rows > kMaxNodeFrames) {
    zel::cString text;
    zel::Format(text, u"[AddGridNode] %s: a grid of %d x %d frames is more than any texture holds",
                nodeName, cols, rows);
    zel::Log(zel::LogWarning, u"cTextureInfo", u"%s", text);
    return -1;
  }
  TextureInfoNode node;
  node.name = nodeName;
  node.fps = fps;
  const float fw = r.w / static_cast<float>(cols);
  const float fh = r.h / static_cast<float>(rows);
  node.frames.reserve(static_cast<size_t>(cols) * static_cast<size_t>(rows));
  for (int32_t i = 0; i < rows; ++i) {
    for (int32_t j = 0; j < cols; ++j) {
      // v grows upwards while rows are counted downwards, so row i starts i + 1 frame heights
      // below the top edge r.y + r.h.
      node.frames.push_back(rect{r.x + static_cast<float>(j) * fw,
                                 r.y + r.h - static_cast<float>(i + 1) * fh, fw, fh});
    }
  }
  nodes_.push_back(std::move(node));
  return static_cast<int32_t>(nodes_.size()) - 1;
}

// Divides the pixel rect by the texture size found at this moment: x 128 and w 64 in a texture 512
// wide become 0.25 and 0.125. y is scaled but not flipped, so it counts from the bottom edge like
// v.
int32_t cTextureInfo::AddNode(const zel::cString& nodeName, int32_t x, int32_t y, int32_t w,
                              int32_t h, int32_t cols, int32_t rows, float fps) {
  std::shared_ptr<zel::cTexture> texture = zel::GetTexture(name_);
  const float tw = texture ? static_cast<float>(texture->GetWidth()) : 0.0f;
  const float th = texture ? static_cast<float>(texture->GetHeight()) : 0.0f;
  if (!texture || tw <= 0.0f || th <= 0.0f) {
    zel::Log(zel::LogWarning, u"cTextureInfo", u"[AddNode] Can't find texture with this name: %s",
             name_);
    // The node is still added under its name, so the script gets a usable index. The caller's grid
    // and fps are dropped.
    return AddGridNode(nodeName, rect{0.0f, 0.0f, 1.0f, 1.0f}, 1, 1, 30.0f);
  }
  return AddGridNode(nodeName,
                     rect{static_cast<float>(x) / tw, static_cast<float>(y) / th,
                          static_cast<float>(w) / tw, static_cast<float>(h) / th},
                     cols, rows, fps);
}

// The reference points into nodes_, so do not keep it across a call that adds a node.
const TextureInfoNode& cTextureInfo::GetNode(int32_t index) const {
  if (index < 0 || index >= static_cast<int32_t>(nodes_.size())) return DefaultNode();
  return nodes_[static_cast<size_t>(index)];
}

int32_t cTextureInfo::FindNode(const zel::cString& nodeName) const {
  for (size_t i = 0; i < nodes_.size(); ++i) {
    if (nodes_[i].name == nodeName) return static_cast<int32_t>(i);
  }
  // The node count is an index outside the nodes, so passing it straight to GetNode yields the
  // default node.
  return static_cast<int32_t>(nodes_.size());
}

// The pointer is into nodes_ and can be invalidated by the next node added; use it at once, as the
// callers here do.
TextureInfoNode* cTextureInfo::FindNodePtr(const zel::cString& nodeName) {
  for (auto& node : nodes_) {
    if (node.name == nodeName) return &node;
  }
  return nullptr;
}

// --- cTextureInfoEx -----------------------------------------------------------

int32_t cTextureInfoEx::SetFrames(const TextureInfoExFrame* frames, int32_t count, float fps) {
  // A null array or a negative count acts as zero frames, which empties the sprite.
  if (count < 0 || frames == nullptr) count = 0;
  const size_t n = static_cast<size_t>(count);
  // The three arrays run in parallel: entry i of each describes the same frame. They must keep one
  // length, since GetFrameCount looks at rects_ alone.
  rects_.resize(n);
  offsets_.resize(n);
  sizes_.resize(n);
  for (size_t i = 0; i < n; ++i) {
    const TextureInfoExFrame& f = frames[i];
    // cu and cv become the width and height of the texture rect, not its far corner. The drawn
    // size comes separately from w and h.
    rects_[i] = rect{f.u, f.v, f.cu, f.cv};
    offsets_[i] = vec2{f.dx, f.dy};
    sizes_[i] = vec2{f.w, f.h};
  }
  fps_ = fps;
  return count;
}

// --- maps ------------------------------------------------------------------------

std::shared_ptr<cTextureInfo> MakeTextureInfo(const zel::cString& textureName) {
  auto info = std::make_shared<cTextureInfo>(textureName);
  // The list takes its share before the map entry is overwritten. The description replaced below
  // has its own share in the list, so its address stays valid.
  AllInfos().push_back(info);
  gTextureInfos[textureName] = info;
  return info;
}

// Works as MakeTextureInfo does, with the extended map and list. The two kinds have separate
// names, so a grid and an extended description may share one.
std::shared_ptr<cTextureInfoEx> MakeTextureInfoEx(const zel::cString& name) {
  auto info = std::make_shared<cTextureInfoEx>(name);
  AllInfosEx().push_back(info);
  gTextureInfosEx[name] = info;
  return info;
}

// An empty frame list is accepted and returns 0; GetExSprite then reports the sprite as missing.
int32_t SetTextureInfoExFrames(cTextureInfoEx* info, const zel::cString& textureName,
                               const std::vector<TextureInfoExFrame>& frames, float fps) {
  if (info == nullptr) return 1;
  info->SetTexture(zel::GetTexture(textureName));
  info->SetFrames(frames.data(), static_cast<int32_t>(frames.size()), fps);
  return 0;
}

cTextureInfo* FindTextureInfo(const zel::cString& textureName) {
  // find is used because operator[] would insert an empty entry for each unknown name.
  auto it = gTextureInfos.find(textureName);
  return it == gTextureInfos.end() ? nullptr : it->second.get();
}

cTextureInfoEx* FindTextureInfoEx(const zel::cString& name) {
  auto it = gTextureInfosEx.find(name);
  return it == gTextureInfosEx.end() ? nullptr : it->second.get();
}

// Maps and lists share ownership, so both must be emptied before a description can go. Afterwards
// pointers taken from Find calls, sprites and script handles must not be used, unless someone
// still holds a shared_ptr.
void ClearTextureInfos() {
  gTextureInfos.clear();
  gTextureInfosEx.clear();
  AllInfos().clear();
  AllInfosEx().clear();
}

// Fills a local record and copies it at the end, so out is untouched when the result is false. The
// frames pointer refers to the node's vector and holds only while that vector is not reallocated.
bool GetGridSprite(const zel::cString& textureName, const zel::cString& nodeName,
                   SpriteInfo* out) {
  cTextureInfo* info = FindTextureInfo(textureName);
  if (info == nullptr || out == nullptr) return false;
  const TextureInfoNode* node = info->FindNodePtr(nodeName);
  // Also protects the reads of frames[0] below.
  if (node == nullptr || node->frames.empty()) return false;
  SpriteInfo s;
  s.texture = zel::GetTexture(textureName);
  s.frames = node->frames.data();
  s.count = static_cast<int32_t>(node->frames.size());
  const float tw = s.texture ? static_cast<float>(s.texture->GetWidth()) : 0.0f;
  const float th = s.texture ? static_cast<float>(s.texture->GetHeight()) : 0.0f;
  // The pixel size comes from the first frame, as all frames of a grid start out equal: 0.25 of a
  // 512 wide texture gives 128. Without a texture the size is 0, yet the sprite still counts as
  // found.
  s.width = node->frames[0].w * tw;
  s.height = node->frames[0].h * th;
  s.fps = node->fps;
  *out = s;
  return true;
}

// Width and height are those the script gave for frame 0, not derived from the texture. Users that
// need the size of each frame read it through sizes, which a grid sprite leaves null.
bool GetExSprite(const zel::cString& name, SpriteInfo* out) {
  cTextureInfoEx* info = FindTextureInfoEx(name);
  if (info == nullptr || out == nullptr || info->GetFrameCount() == 0) return false;
  SpriteInfo s;
  s.texture = info->GetTexture();
  s.frames = info->GetRects().data();
  s.count = info->GetFrameCount();
  s.width = info->GetSizes()[0].x;
  s.height = info->GetSizes()[0].y;
  s.fps = info->GetFps();
  s.offsets = info->GetOffsets().data();
  s.sizes = info->GetSizes().data();
  *out = s;
  return true;
}

// --- argument readers --------------------------------------------------------------

bool GetLuaNumberField(lua_State* L, int index, const char* key, float* value) {
  if (index == 0) {
    lua_getglobal(L, key);
  } else {
    // Reading a field of a plain nil or number would raise a Lua error, so a non-table is turned
    // away first. Nothing has been pushed yet, so nothing needs popping.
    if (!lua_istable(L, index)) return false;
    lua_getfield(L, index, key);
  }
  // A numeric string is a number here, as everywhere Lua reads numbers.
  bool ok = lua_isnumber(L, -1) != 0;
  if (ok && value) *value = static_cast<float>(lua_tonumber(L, -1));
  // Both branches above pushed exactly one value, and this pop restores the stack whether or not
  // it was a number.
  lua_pop(L, 1);
  return ok;
}

rect ReadRectTableFloat(lua_State* L, int index) {
  rect r;
  if (!lua_istable(L, index)) return r;
  GetLuaNumberField(L, index, "x", &r.x);
  GetLuaNumberField(L, index, "y", &r.y);
  GetLuaNumberField(L, index, "w", &r.w);
  GetLuaNumberField(L, index, "h", &r.h);
  return r;
}

namespace {

// Unlike GetLuaNumberField it does not check for a table, so the caller must. The value is limited
// to the int32 range, because a plain cast of a double outside it is undefined.
bool ReadIntField(lua_State* L, int index, const char* key, int32_t* value) {
  lua_getfield(L, index, key);
  bool ok = lua_isnumber(L, -1) != 0;
  if (ok) *value = zel::ClampToInt<int32_t>(lua_tonumber(L, -1));
  lua_pop(L, 1);
  return ok;
}

}  // namespace

void ReadRectTableInt(lua_State* L, int32_t out[4]) {
  // Zeroed first, because ReadIntField leaves its target alone when a key is missing or not a
  // number.
  out[0] = out[1] = out[2] = out[3] = 0;
  if (!lua_istable(L, 3)) return;
  ReadIntField(L, 3, "x", &out[0]);
  ReadIntField(L, 3, "y", &out[1]);
  ReadIntField(L, 3, "w", &out[2]);
  ReadIntField(L, 3, "h", &out[3]);
}

// Each missing key keeps its default of 0, and a non-table gives a record of zeros.
TextureInfoExFrame ReadExFrameTable(lua_State* L, int index) {
  TextureInfoExFrame f;
  if (!lua_istable(L, index)) return f;
  GetLuaNumberField(L, index, "dx", &f.dx);
  GetLuaNumberField(L, index, "dy", &f.dy);
  GetLuaNumberField(L, index, "u", &f.u);
  GetLuaNumberField(L, index, "v", &f.v);
  GetLuaNumberField(L, index, "cu", &f.cu);
  GetLuaNumberField(L, index, "cv", &f.cv);
  GetLuaNumberField(L, index, "w", &f.w);
  GetLuaNumberField(L, index, "h", &f.h);
  return f;
}

std::vector<TextureInfoExFrame> ReadExFrameArray(lua_State* L) {
  std::vector<TextureInfoExFrame> frames;
  if (!lua_istable(L, 3)) return frames;
  const size_t n = lua_objlen(L, 3);
  frames.reserve(n);
  // Lua arrays start at 1. An entry that is not a table still adds a zeroed frame, so later frames
  // keep their numbers.
  for (size_t i = 1; i <= n; ++i) {
    lua_rawgeti(L, 3, static_cast<int>(i));
    // The absolute index of the entry stays right while the field reader pushes and pops above it.
    frames.push_back(ReadExFrameTable(L, lua_gettop(L)));
    lua_pop(L, 1);
  }
  return frames;
}

// --- script functions --------------------------------------------------------------

namespace {

using zel::ArgFloat;
using zel::ArgInt;
using zel::ArgString;

// Callers treat a null result as a missing handle and give up the call; lua_addTextureInfoExNodes
// reports it as 1 instead.
cTextureInfo* ArgInfo(lua_State* L, int index) {
  return zel::ToHandle<cTextureInfo>(L, index, zel::HandleKind::Atlas);
}

cTextureInfoEx* ArgInfoEx(lua_State* L, int index) {
  return zel::ToHandle<cTextureInfoEx>(L, index, zel::HandleKind::AtlasEx);
}

// A call whose required arguments are missing is rejected: no result. So
// is a grid the description refused (index -1).
int PushIndex(lua_State* L, int32_t index) {
  // 0 is a real result, the first node; only negative values mean refusal.
  if (index < 0) return 0;
  lua_pushinteger(L, index);
  return 1;
}

int lua_createTextureInfo(lua_State* L) {
  // Light userdata owns nothing, and the returned shared_ptr is gone after this statement. The
  // description survives because the map and the list hold it.
  lua_pushlightuserdata(L, MakeTextureInfo(ArgString(L, 1)).get());
  return 1;
}

// Arguments: handle, node name, normalised rect table, columns, rows, fps. The handle and the
// numbers are checked before the node is added, so a rejected call changes nothing.
int lua_addTextureInfoNode5f(lua_State* L) {
  cTextureInfo* info = ArgInfo(L, 1);
  int32_t cols = 0, rows = 0;
  float fps = 0.0f;
  if (!info || !ArgInt(L, 4, &cols) || !ArgInt(L, 5, &rows) || !ArgFloat(L, 6, &fps)) return 0;
  return PushIndex(L, info->AddGridNode(ArgString(L, 2), ReadRectTableFloat(L, 3), cols, rows, fps));
}

// As the 5f form, with the fps fixed at 30.
int lua_addTextureInfoNode4f(lua_State* L) {
  cTextureInfo* info = ArgInfo(L, 1);
  int32_t cols = 0, rows = 0;
  if (!info || !ArgInt(L, 4, &cols) || !ArgInt(L, 5, &rows)) return 0;
  return PushIndex(L,
                   info->AddGridNode(ArgString(L, 2), ReadRectTableFloat(L, 3), cols, rows, 30.0f));
}

// The whole rect becomes a single frame, so the node is a still image.
int lua_addTextureInfoNode2f(lua_State* L) {
  cTextureInfo* info = ArgInfo(L, 1);
  if (!info) return 0;
  return PushIndex(L, info->AddGridNode(ArgString(L, 2), ReadRectTableFloat(L, 3), 1, 1, 30.0f));
}

// Takes no rect and covers the whole texture, so columns, rows and fps move up to arguments 3, 4
// and 5.
int lua_addTextureInfoNode4(lua_State* L) {
  cTextureInfo* info = ArgInfo(L, 1);
  int32_t cols = 0, rows = 0;
  float fps = 0.0f;
  if (!info || !ArgInt(L, 3, &cols) || !ArgInt(L, 4, &rows) || !ArgFloat(L, 5, &fps)) return 0;
  return PushIndex(L, info->AddGridNode(ArgString(L, 2), rect{0.0f, 0.0f, 1.0f, 1.0f}, cols, rows,
                                        fps));
}

int lua_addTextureInfoNode3(lua_State* L) {
  cTextureInfo* info = ArgInfo(L, 1);
  int32_t cols = 0, rows = 0;
  if (!info || !ArgInt(L, 3, &cols) || !ArgInt(L, 4, &rows)) return 0;
  return PushIndex(L, info->AddGridNode(ArgString(L, 2), rect{0.0f, 0.0f, 1.0f, 1.0f}, cols, rows,
                                        30.0f));
}

// As the 5f form, but the rect is in pixels. The texture has to be registered before the call, or
// AddNode falls back to one full frame.
int lua_addTextureInfoNode5i(lua_State* L) {
  cTextureInfo* info = ArgInfo(L, 1);
  int32_t cols = 0, rows = 0;
  float fps = 0.0f;
  if (!info || !ArgInt(L, 4, &cols) || !ArgInt(L, 5, &rows) || !ArgFloat(L, 6, &fps)) return 0;
  int32_t r[4];
  ReadRectTableInt(L, r);
  return PushIndex(L, info->AddNode(ArgString(L, 2), r[0], r[1], r[2], r[3], cols, rows, fps));
}

int lua_addTextureInfoNode4i(lua_State* L) {
  cTextureInfo* info = ArgInfo(L, 1);
  int32_t cols = 0, rows = 0;
  if (!info || !ArgInt(L, 4, &cols) || !ArgInt(L, 5, &rows)) return 0;
  int32_t r[4];
  ReadRectTableInt(L, r);
  return PushIndex(L, info->AddNode(ArgString(L, 2), r[0], r[1], r[2], r[3], cols, rows, 30.0f));
}

// A single frame cut out by a pixel rect.
int lua_addTextureInfoNode2i(lua_State* L) {
  cTextureInfo* info = ArgInfo(L, 1);
  if (!info) return 0;
  int32_t r[4];
  ReadRectTableInt(L, r);
  return PushIndex(L, info->AddNode(ArgString(L, 2), r[0], r[1], r[2], r[3], 1, 1, 30.0f));
}

// Trims a grid whose last row is not full: a 4 x 2 node set to 6 keeps the top row and the first
// two frames of the second. A larger count appends frames of zero size. Growing can move the frame
// array, so set the count before sprites are taken from the node. The script gets no result, and
// an unknown node name changes nothing.
int lua_setTextureNodeCount(lua_State* L) {
  cTextureInfo* info = ArgInfo(L, 1);
  int32_t count = 0;
  if (!info || !ArgInt(L, 3, &count)) return 0;
  if (count < 0) count = 0;
  // Far more frames than any texture holds: refuse rather than allocate.
  if (count > cTextureInfo::kMaxNodeFrames) return 0;
  if (TextureInfoNode* node = info->FindNodePtr(ArgString(L, 2))) {
    node->frames.resize(static_cast<size_t>(count), rect{0.0f, 0.0f, 0.0f, 0.0f});
  }
  return 0;
}

int lua_createTextureInfoEx(lua_State* L) {
  lua_pushlightuserdata(L, MakeTextureInfoEx(ArgString(L, 1)).get());
  return 1;
}

// Arguments: handle, texture name, array of frame tables, fps. The new frames replace the old ones
// rather than adding to them.
int lua_addTextureInfoExNodes(lua_State* L) {
  cTextureInfoEx* info = ArgInfoEx(L, 1);
  float fps = 0.0f;
  // A missing fps rejects the call only when the handle is good. With a null handle the call goes
  // on, and the script receives the 1 from SetTextureInfoExFrames.
  if (info && !ArgFloat(L, 4, &fps)) return 0;
  std::vector<TextureInfoExFrame> frames = ReadExFrameArray(L);
  lua_pushinteger(L, SetTextureInfoExFrames(info, ArgString(L, 2), frames, fps));
  return 1;
}

}  // namespace

// Has to run before any script that describes an atlas, since scripts reach the functions above
// only by these names.
void RegisterTextureInfoFunctions() {
  RegisterScriptFunction("createTextureInfo", lua_createTextureInfo);
  RegisterScriptFunction("addTextureInfoNode5f", lua_addTextureInfoNode5f);
  RegisterScriptFunction("addTextureInfoNode4f", lua_addTextureInfoNode4f);
  RegisterScriptFunction("addTextureInfoNode2f", lua_addTextureInfoNode2f);
  RegisterScriptFunction("addTextureInfoNode4", lua_addTextureInfoNode4);
  RegisterScriptFunction("addTextureInfoNode3", lua_addTextureInfoNode3);
  RegisterScriptFunction("addTextureInfoNode5i", lua_addTextureInfoNode5i);
  RegisterScriptFunction("addTextureInfoNode4i", lua_addTextureInfoNode4i);
  RegisterScriptFunction("addTextureInfoNode2i", lua_addTextureInfoNode2i);
  RegisterScriptFunction("setTextureNodeCount", lua_setTextureNodeCount);
  RegisterScriptFunction("createTextureInfoEx", lua_createTextureInfoEx);
  RegisterScriptFunction("addTextureInfoExNodes", lua_addTextureInfoExNodes);
}
