// The screen base of the three screens that hold world objects (the level,
// the world map, the achievements screen). It owns every object of its
// screen in ten draw layers, creates objects by their type bit, parks
// deleted ones until the next Clear, answers queries by type mask, reads and
// writes the object files and the progress records of its objects, and
// hands its objects the screen's host (cObjectHost).
//
// Objects are destroyed only by Clear: a deleted object stays alive, in no
// layer and in state 0, so pointers to it held by other objects, the event
// queue or a walk over a layer stay valid until the level is left.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/math/byte_stream.h"
#include "engine/math/string.h"
#include "game/editor_screen.h"
#include "gui/widget.h"
#include "world/object_records.h"
#include "world/object_types.h"

class cEditorItemList;
class cObject;
class cObjectHost;

using ObjectList = std::vector<cObject*>;

class cBaseWidget : public zel::cWidget, public cEditorScreen {
 public:
  // host: the screen's services to its objects; null gives the detached
  // host (nothing offered). The host must outlive the container.
  explicit cBaseWidget(const zel::cString& name, cObjectHost* host = nullptr);
  // Frees what Clear was not called for (with a warning).
  ~cBaseWidget() override;

  cObjectHost& GetHost() const;
  void SetHost(cObjectHost* host);

  // Empties every particle pool, then destroys every object (layers 0 to 9
  // in order, then the deleted ones) and sets the next id to 0.
  virtual void Clear();
  // State 0, out of every layer, parked until the next Clear.
  virtual void DeleteObject(cObject* object);
  // A new object of the class of that type bit, at the end of layer 9; null
  // (nothing created) for any other value and for a bit whose class this
  // build does not have yet (with a warning). The factory gives no id.
  virtual cObject* CreateObject(uint32_t type);
  // Moves the object to the end of the layer (clamped to 0..9) unless it is
  // there already; returns the clamped layer.
  virtual int32_t SetObjectLayer(cObject* object, int32_t layer);
  // A progress file: records (type, id, state body) of the container's
  // objects. LoadState hands each record to the object of that type and id;
  // a record without an object is stepped over by its class's body length,
  // and reading stops at a word that is no type bit. False when the record
  // was damaged: reading stopped, or the file ended inside a record.
  virtual bool LoadState(zel::cByteStream& stream);
  virtual void SaveState(zel::cByteStream& stream, uint32_t mask);
  // Drawn last / first within its layer.
  virtual void BringToFront(cObject* object);
  virtual void SendToBack(cObject* object);
  // Empties the list and appends every object of the mask: from the one
  // layer given, or from layers 0 to 9 when layer is negative (nothing for a
  // layer of 10 or more). The count.
  virtual int32_t Collect(ObjectList& list, uint32_t mask, int32_t layer) const;
  virtual bool IsEditor() const { return editor_; }

  // --- the object files --------------------------------------------------
  // Reads a level or layout file from the start of the stream into the
  // container (which the screen has cleared): the header's next id becomes
  // the container's; records are loaded to the end of the data. An invalid
  // type bit or a record an object refuses is logged under sender and ends
  // the reading; the objects read before it stay. A record of a class this
  // build does not have is stepped over by its layout. Returns the header.
  ObjectFileHeader LoadObjects(zel::cByteStream& stream, ObjectFileKind kind,
                               const char16_t* sender);
  // Empties the stream, writes the header (version 2) and every object of
  // layers 0 to 9 in list order.
  void SaveObjects(zel::cByteStream& stream, ObjectFileKind kind, const zel::cString& levelId);

  // --- the editors (opened from the console, see cEditorScreen) ---------------
  void OnToolbar(int32_t kind, const zel::cString& name, int32_t index) override {
    (void)kind;
    (void)name;
    (void)index;
  }
  // On: the flag set, EditorInit, window "editor" shown; off: windows
  // "editor", "freeze" and "level_name" closed, the flag cleared.
  void SetEditorMode(bool on) override;
  bool IsEditorMode() const override { return editor_; }
  bool IsLayerFrozen(int32_t layer) const override { return frozen_[ClampLayer(layer)] != 0; }
  void SetLayerFrozen(int32_t layer, bool frozen) override {
    frozen_[ClampLayer(layer)] = frozen ? 1 : 0;
  }
  // Fills the command toolbar of window "editor" (the screens' own).
  virtual void EditorInit() {}
  void ClearEditorList();
  void AddEditorItem(const zel::cString& texture, const zel::cString& sprite, int32_t kind,
                     const zel::cString& label);
  void ResetEditorItem(const zel::cString& list, int32_t item);
  void ResetEditorItems(const zel::cString& list);
  void SelectEditorItem(const zel::cString& list, int32_t item, bool on);
  void EnableEditorItem(const zel::cString& list, int32_t item, bool flag);
  void FillEditorList(const zel::cString& texture);
  // Every area of the texture as a decoration entry of list "second".
  void AddEditorSheet(const zel::cString& texture);
  // List "first" holds these commands (kind 0, their sprites of "editor").
  void SetEditorCommands(std::initializer_list<const char16_t*> commands);

  // --- members -------------------------------------------------------------
  int32_t GetNextId() const { return nextId_; }
  void SetNextId(int32_t id) { nextId_ = id; }
  const ObjectList& GetLayer(int32_t layer) const { return layers_[ClampLayer(layer)]; }
  const ObjectList& GetDeleted() const { return deleted_; }
  cObject* GetEditorObject() const { return editorObject_; }
  void SetEditorObject(cObject* object) { editorObject_ = object; }
  uint32_t GetEditorMask() const { return editorMask_; }
  void SetEditorMask(uint32_t mask) { editorMask_ = mask; }

 protected:
  // The editor flag.
  void SetEditor(bool on) { editor_ = on; }
  // Takes a new object of this container (made by a CreateObject of a
  // screen) into the end of layer 9, like the factory.
  void AdoptObject(cObject* object);
  // Orders a layer with a stable sort (the level sorts its walkers by
  // height on the screen every step).
  void SortLayer(int32_t layer, bool (*less)(cObject*, cObject*));
  // The palette list of that name in window "editor", or null.
  cEditorItemList* FindEditorList(const zel::cString& list) const;

 private:
  void DestroyAll();

  cObjectHost* host_;
  int32_t nextId_ = 0;
  std::array<ObjectList, kLayerCount> layers_;
  ObjectList deleted_;
  bool editor_ = false;
  cObject* editorObject_ = nullptr;
  uint32_t editorMask_ = 0;
  // Layers 0 to 4 (ground, roads, water) cannot be picked until unfrozen.
  std::array<uint8_t, kLayerCount> frozen_{1, 1, 1, 1, 1, 0, 0, 0, 0, 0};
};
