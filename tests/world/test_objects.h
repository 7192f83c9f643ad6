// Small object classes for the container's tests, standing in for classes
// whose own issues have not landed: a worker whose job target the test sets,
// a map point and a trophy tile with their file and progress records, and a
// decoration without behaviour. TestContainer makes them by their bits.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/log.h"
#include "world/base_widget.h"
#include "world/object.h"

namespace testing_world {

class TestWorker : public cObject {
 public:
  using cObject::cObject;
  uint32_t GetType() const override { return kTypeWorker; }
  cObject* GetJobTarget() const override { return target; }
  cObject* target = nullptr;
};

class TestDecor : public cObject {
 public:
  using cObject::cObject;
  uint32_t GetType() const override { return kTypeDecor; }
};

class TestPoint : public cObject {
 public:
  explicit TestPoint(cBaseWidget* owner) : cObject(owner) { SetStateField(kStateActive); }
  uint32_t GetType() const override { return kTypePoint; }
  bool Load(zel::cByteStream& stream, uint32_t version) override {
    cObject::Load(stream, version);
    levelIndex = static_cast<int32_t>(stream.ReadUInt32());
    return true;
  }
  bool Save(zel::cByteStream& stream) override {
    cObject::Save(stream);
    stream.WriteUInt32(static_cast<uint32_t>(levelIndex));
    return true;
  }
  bool LoadState(zel::cByteStream& stream, uint32_t) override {
    medal = static_cast<int32_t>(stream.ReadUInt32());
    current = stream.ReadByte() != 0;
    return true;
  }
  bool SaveState(zel::cByteStream& stream) override {
    stream.WriteUInt32(static_cast<uint32_t>(medal));
    stream.WriteByte(current ? 1 : 0);
    return true;
  }
  int32_t levelIndex = 0;
  int32_t medal = 0;
  bool current = false;
};

class TestAchieve : public cObject {
 public:
  explicit TestAchieve(cBaseWidget* owner) : cObject(owner) { SetStateField(kStateActive); }
  uint32_t GetType() const override { return kTypeAchieve; }
  bool LoadState(zel::cByteStream& stream, uint32_t) override {
    mode = static_cast<int32_t>(stream.ReadUInt32());
    return true;
  }
  bool SaveState(zel::cByteStream& stream) override {
    stream.WriteUInt32(static_cast<uint32_t>(mode));
    return true;
  }
  int32_t mode = 0;
};

// Counts its destruction and notes how many particle clears its host had
// seen by then.
class CountedObject : public TestDecor {
 public:
  CountedObject(cBaseWidget* owner, int32_t* destroyed, int32_t* clearsSeen, int32_t* host)
      : TestDecor(owner), destroyed_(destroyed), clearsSeen_(clearsSeen), hostClears_(host) {}
  ~CountedObject() override {
    ++*destroyed_;
    *clearsSeen_ = *hostClears_;
  }

 private:
  int32_t* destroyed_;
  int32_t* clearsSeen_;
  int32_t* hostClears_;
};

// The factory of the game, plus the test classes for the bits of worker,
// decoration, map point and trophy tile.
class TestContainer : public cBaseWidget {
 public:
  using cBaseWidget::cBaseWidget;
  cObject* CreateObject(uint32_t type) override {
    if (std::find(leftOut.begin(), leftOut.end(), type) != leftOut.end()) {
      // As a build without that class answers.
      zel::Log(zel::LogWarning, u"cBaseWidget::CreateObject", u"Object type %i has no class in this build", type);
      return nullptr;
    }
    cObject* object = nullptr;
    switch (type) {
      case kTypeWorker: object = new TestWorker(this); break;
      case kTypeDecor: object = new TestDecor(this); break;
      case kTypePoint: object = new TestPoint(this); break;
      case kTypeAchieve: object = new TestAchieve(this); break;
      default: return cBaseWidget::CreateObject(type);
    }
    Adopt(object);
    return object;
  }
  // Puts an object made by the test at the end of layer 9, like the factory.
  void Adopt(cObject* object) { AdoptObject(object); }
  // Classes this container makes as if the build had none of them.
  std::vector<uint32_t> leftOut;
};

}  // namespace testing_world
