/*
 * Keeps the objects of a screen in per-layer lists plus a list of parked ones, and is what frees
 * them. An object enters at layer 9, moves between the lists through SetObjectLayer, and is parked
 * by DeleteObject until DestroyAll frees it. LoadObjects creates objects from a file, while
 * LoadState just fills objects that already exist, matched by type and id, so the layout has to be
 * loaded before the progress. The editor helpers all go through FindEditorList and do nothing when
 * the editor window or the list is not there.
 */
#include "world/base_widget.h"

#include <algorithm>

#include "engine/core/log.h"
#include "game/services.h"
#include "gui/gui.h"
#include "gui/ctrl.h"
#include "gui/window.h"
#include "game/editor_item_list.h"
#include "world/object.h"
#include "world/object_factory.h"
#include "world/object_host.h"

namespace {

// Takes out the first match and keeps the order of the rest, which is the draw order. The callers
// use the result to tell an object in a layer from a parked one.
bool Erase(ObjectList& list, cObject* object) {
  auto it = std::find(list.begin(), list.end(), object);
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

}  // namespace

cBaseWidget::cBaseWidget(const zel::cString& name, cObjectHost* host)
    : zel::cWidget(name), host_(host) {}

cBaseWidget::~cBaseWidget() {
  bool held = !deleted_.empty();
  for (const ObjectList& layer : layers_) held = held || !layer.empty();
  if (!held) return;
  zel::Log(zel::LogWarning, u"cBaseWidget",
           u"List of Safe Delete Objects is not empty. Clear method not called!");
  // Kept on purpose: the objects are freed all the same, without touching
  // the host (which may be gone by now); no object's destructor touches an
  // emitter.
  DestroyAll();
}

// The detached host stands in for a null one, so callers can use the result without a test.
cObjectHost& cBaseWidget::GetHost() const {
  return host_ != nullptr ? *host_ : DetachedObjectHost();
}

void cBaseWidget::SetHost(cObjectHost* host) { host_ = host; }

void cBaseWidget::Clear() {
  // The pools go first, so that no emitter outlives the objects that made
  // it and no particle of a removed object survives.
  GetHost().ClearParticles();
  DestroyAll();
  nextId_ = 0;
}

// The layers are appended behind the parked objects, so the parked ones are freed first. The list
// is swapped into a local before the first delete: a destructor that looks into this container
// finds it already empty instead of meeting freed pointers.
void cBaseWidget::DestroyAll() {
  for (ObjectList& layer : layers_) {
    deleted_.insert(deleted_.end(), layer.begin(), layer.end());
    layer.clear();
  }
  ObjectList doomed;
  doomed.swap(deleted_);
  for (cObject* object : doomed) delete object;
}

void cBaseWidget::DeleteObject(cObject* object) {
  // An object of another container is left alone, since that container frees it.
  if (object == nullptr || object->GetOwner() != this) return;
  object->SetState(kStateNew);
  bool live = false;
  // Every layer is searched, and each one repeatedly, rather than trusting the object's own layer
  // number. An entry left behind would be freed a second time by DestroyAll.
  for (ObjectList& layer : layers_) {
    while (Erase(layer, object)) live = true;
  }
  // A second delete of the same object parks it only once.
  if (live) deleted_.push_back(object);
}

cObject* cBaseWidget::CreateObject(uint32_t type) {
  ObjectMaker maker = FindObjectMaker(type);
  if (maker == nullptr) {
    // Both failures give null, but just a valid type bit without a class is logged here.
    // LoadObjects repeats this test to decide between stepping over the record and giving up.
    if (IsObjectTypeBit(type)) {
      zel::Log(zel::LogWarning, u"cBaseWidget::CreateObject",
               u"Object type %i has no class in this build", type);
    }
    return nullptr;
  }
  cObject* object = maker(this);
  AdoptObject(object);
  return object;
}

void cBaseWidget::AdoptObject(cObject* object) {
  // The owner test keeps each object in the lists of one container, as two containers holding it
  // would both free it.
  if (object != nullptr && object->GetOwner() == this) layers_[kLayerCount - 1].push_back(object);
}

int32_t cBaseWidget::SetObjectLayer(cObject* object, int32_t layer) {
  // Layer 12 becomes 9 and the call goes on with that. The object's own layer number is not
  // written here, so it has to be set to the returned value, or later calls will search the wrong
  // list.
  const int32_t clamped = ClampLayer(layer);
  if (object == nullptr) return clamped;
  const int32_t current = object->GetLayer();
  // Leaving early keeps the object's place in the draw order; taking it out and adding it again
  // would bring it to the front.
  if (clamped == current) return clamped;
  // Only a live object moves; a deleted one stays out of every layer.
  if (current >= 0 && current < kLayerCount && Erase(layers_[current], object)) {
    layers_[clamped].push_back(object);
  }
  return clamped;
}

void cBaseWidget::BringToFront(cObject* object) {
  if (object == nullptr) return;
  ObjectList& layer = layers_[ClampLayer(object->GetLayer())];
  // A parked object is not found in the layer and therefore is not put back into it.
  if (Erase(layer, object)) layer.push_back(object);
}

void cBaseWidget::SendToBack(cObject* object) {
  if (object == nullptr) return;
  ObjectList& layer = layers_[ClampLayer(object->GetLayer())];
  if (Erase(layer, object)) layer.insert(layer.begin(), object);
}

int32_t cBaseWidget::Collect(ObjectList& list, uint32_t mask, int32_t layer) const {
  // The result is ordered by layer, then by place in the layer. As it is a separate list, the
  // caller can delete or move objects while walking it, which would upset a walk over the layer
  // itself.
  list.clear();
  if (layer >= kLayerCount) return 0;
  const int32_t first = layer < 0 ? 0 : layer;
  const int32_t last = layer < 0 ? kLayerCount - 1 : layer;
  for (int32_t i = first; i <= last; ++i) {
    for (cObject* object : layers_[i]) {
      if (object->IsType(mask)) list.push_back(object);
    }
  }
  return static_cast<int32_t>(list.size());
}

// --- progress files ------------------------------------------------------------

void cBaseWidget::SaveState(zel::cByteStream& stream, uint32_t mask) {
  stream.Clear();
  stream.WriteUInt32(kProgressFileVersion);
  ObjectList objects;
  // Parked objects are in no layer and so get no record.
  Collect(objects, mask, -1);
  for (cObject* object : objects) {
    stream.WriteUInt32(object->GetType());
    stream.WriteUInt32(static_cast<uint32_t>(object->GetId()));
    object->SaveState(stream);
  }
}

bool cBaseWidget::LoadState(zel::cByteStream& stream) {
  stream.SetReadPosition(0);
  // Damage that still lets reading go on is remembered in this flag. The remaining records are
  // applied all the same, and the caller learns of it from the result.
  bool whole = stream.Remaining() >= 4;
  const uint32_t version = stream.ReadUInt32();
  ObjectList objects;
  while (stream.Remaining() > 0) {
    // A record starts with two 32-bit words, type and id, 8 bytes together.
    if (stream.Remaining() < 8) whole = false;
    const uint32_t type = stream.ReadUInt32();
    const int32_t id = static_cast<int32_t>(stream.ReadUInt32());
    if (!IsObjectTypeBit(type)) {
      zel::Log(zel::LogWarning, u"cBaseWidget::LoadState", u"Invalid object type: %i", type);
      // The length of a body follows from its type, so after an unknown type the start of the next
      // record cannot be found.
      return false;
    }
    // A body cut short still reads (its missing fields as 0).
    if (stream.Remaining() < StateBodyLength(type)) whole = false;
    // The id is compared among objects of the record's type, so an equal id on another type does
    // not match.
    Collect(objects, type, -1);
    auto it = std::find_if(objects.begin(), objects.end(),
                           [id](cObject* o) { return o->GetId() == id; });
    if (it == objects.end()) {
      // The layout changed since the file was written: the record's body
      // is stepped over by its class's length, never read as a type.
      const size_t skip = std::min(StateBodyLength(type), stream.Remaining());
      // The read position counts bits while the lengths count bytes: a body of 12 bytes moves it
      // by 96. The minimum above keeps a body cut short from moving it past the end, and the loop
      // then stops.
      stream.SetReadPosition(stream.ReadPosition() + static_cast<int32_t>(skip * 8));
      continue;
    }
    if (!(*it)->LoadState(stream, version)) {
      zel::Log(zel::LogWarning, u"cBaseWidget::LoadState",
               u"Can't load state. Object type: %i, id: %i", type, id);
      return false;
    }
  }
  return whole;
}

// --- object files --------------------------------------------------------------

ObjectFileHeader cBaseWidget::LoadObjects(zel::cByteStream& stream, ObjectFileKind kind,
                                          const char16_t* sender) {
  stream.SetReadPosition(0);
  ObjectFileHeader header;
  ReadObjectFileHeader(stream, kind, &header);
  // Taken over before any object is read, so ids given out later go on from where the saved layout
  // stopped.
  nextId_ = static_cast<int32_t>(header.nextId);
  while (stream.Remaining() > 0) {
    const uint32_t type = stream.ReadUInt32();
    cObject* object = CreateObject(type);
    if (object == nullptr) {
      if (!IsObjectTypeBit(type)) {
        zel::Log(zel::LogWarning, sender, u"Invalid object type: %i", type);
        return header;
      }
      // A class this build does not have yet: its record is stepped over
      // by its layout so that the objects after it still load.
      FileRecord skipped;
      skipped.type = type;
      // Reading the body into a throwaway record is what moves the stream to the next type word.
      if (!ReadRecordBody(stream, header.version, &skipped)) {
        zel::Log(zel::LogWarning, sender, u"Can't load object. Object type: %i, version: %i",
                 type, header.version);
        return header;
      }
      continue;
    }
    if (!object->Load(stream, header.version)) {
      zel::Log(zel::LogWarning, sender, u"Can't load object. Object type: %i, version: %i", type,
               header.version);
      // A half-read object takes no part in the level.
      DeleteObject(object);
      return header;
    }
  }
  return header;
}

void cBaseWidget::SaveObjects(zel::cByteStream& stream, ObjectFileKind kind,
                              const zel::cString& levelId) {
  stream.Clear();
  ObjectFileHeader header;
  header.levelId = levelId;
  header.nextId = static_cast<uint32_t>(nextId_);
  WriteObjectFileHeader(stream, kind, header);
  for (const ObjectList& layer : layers_) {
    for (cObject* object : layer) {
      // The type word goes in front of the body because LoadObjects must know the class before it
      // can create the object that reads the rest.
      stream.WriteUInt32(object->GetType());
      object->Save(stream);
    }
  }
}

// --- editor helpers --------------------------------------------------------------

void cBaseWidget::SetEditorMode(bool on) {
  cGUI* gui = cGUI::Get();
  if (on) {
    // The flag is set and the toolbar filled before the window is shown, so EditorInit already
    // runs in editor mode.
    SetEditor(true);
    EditorInit();
    if (gui != nullptr) gui->ShowWindow(u"editor");
    return;
  }
  if (gui != nullptr) {
    for (const char16_t* window : {u"editor", u"freeze", u"level_name"}) {
      if (gui->IsWindowShown(window)) gui->CloseWindow(window);
    }
  }
  SetEditor(false);
}

cEditorItemList* cBaseWidget::FindEditorList(const zel::cString& list) const {
  cGUI* gui = cGUI::Get();
  zel::cWindow* window = gui != nullptr ? gui->GetWindow(u"editor") : nullptr;
  if (window == nullptr) return nullptr;
  // The cast also gives null for a control of that name which is of another class.
  return dynamic_cast<cEditorItemList*>(window->FindControl(list));
}

void cBaseWidget::SetEditorCommands(std::initializer_list<const char16_t*> commands) {
  cEditorItemList* list = FindEditorList(u"first");
  if (list == nullptr) return;
  list->ClearItems();
  // The command word serves both as the sprite name and as the label.
  for (const char16_t* command : commands) list->AddItem(u"editor", command, 0, command);
}

void cBaseWidget::ClearEditorList() {
  if (cEditorItemList* list = FindEditorList(u"second")) list->ClearItems();
}

void cBaseWidget::AddEditorItem(const zel::cString& texture, const zel::cString& sprite,
                                int32_t kind, const zel::cString& label) {
  if (cEditorItemList* list = FindEditorList(u"second")) list->AddItem(texture, sprite, kind, label);
}

void cBaseWidget::ResetEditorItem(const zel::cString& list, int32_t item) {
  if (cEditorItemList* items = FindEditorList(list)) {
    // Resetting means not selected and enabled.
    items->SelectItem(item, false);
    items->EnableItem(item, true);
  }
}

void cBaseWidget::ResetEditorItems(const zel::cString& list) {
  cEditorItemList* items = FindEditorList(list);
  if (items == nullptr) return;
  for (int32_t i = 0; i < items->GetItemCount(); ++i) {
    items->SelectItem(i, false);
    items->EnableItem(i, true);
  }
}

void cBaseWidget::SelectEditorItem(const zel::cString& list, int32_t item, bool on) {
  if (cEditorItemList* items = FindEditorList(list)) items->SelectItem(item, on);
}

void cBaseWidget::EnableEditorItem(const zel::cString& list, int32_t item, bool flag) {
  // Kept as the editors expect it: the flag disables the item.
  if (cEditorItemList* items = FindEditorList(list)) items->EnableItem(item, !flag);
}

void cBaseWidget::FillEditorList(const zel::cString& texture) {
  ClearEditorList();
  // The entry that leads back comes first, before the areas of the sheet.
  AddEditorItem(u"editor", u"back", 0, u"second");
  AddEditorSheet(texture);
}

void cBaseWidget::AddEditorSheet(const zel::cString& texture) {
  cGameServices* services = GetHost().Services();
  if (services == nullptr) return;
  const int32_t count = services->GetNodeCount(texture);
  for (int32_t i = 0; i < count; ++i) {
    const zel::cString area = services->GetNodeName(texture, i);
    // The label joins both names with semicolons: area "base00" of texture "build00" gives
    // ";build00;base00".
    AddEditorItem(texture, area, kTypeDecor, zel::cString(u";") + texture + u";" + area);
  }
}

void cBaseWidget::SortLayer(int32_t layer, bool (*less)(cObject*, cObject*)) {
  ObjectList& list = layers_[ClampLayer(layer)];
  // Objects that compare equal keep their order from the last sort, so two walkers at the same
  // height do not swap places and flicker. The comparison must be strict, false for equal objects.
  std::stable_sort(list.begin(), list.end(), less);
}
