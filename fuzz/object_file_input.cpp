#include "fuzz/object_file_input.h"

#include <memory>

#include "engine/math/byte_stream.h"
#include "world/base_widget.h"
#include "world/object_host.h"
#include "world/object_records.h"

namespace fuzz {

namespace {

// Backgrounds are not read from disk: the texture loader is not the reader
// under test, and a picture decoded for every input would take most of the
// time.
class NoTextureHost : public cObjectHost {
 public:
  std::shared_ptr<zel::cTexture> LoadTextureAs(const zel::cString&, const zel::cString&) override {
    return nullptr;
  }
};

}  // namespace

void ReadObjectFileInput(const uint8_t* data, size_t size) {
  for (ObjectFileKind kind : {ObjectFileKind::kLevel, ObjectFileKind::kLayout}) {
    zel::cByteStream in;
    in.Assign(data, size);
    ObjectFileImage image;
    ReadObjectFile(in, kind, &image);

    NoTextureHost host;
    cBaseWidget container(u"fuzz", &host);
    zel::cByteStream again;
    again.Assign(data, size);
    container.LoadObjects(again, kind, u"cLevel::LoadLevel");
    zel::cByteStream state;
    state.Assign(data, size);
    container.LoadState(state);
    zel::cByteStream out;
    container.SaveObjects(out, kind, image.header.levelId);
    container.Clear();
  }
}

}  // namespace fuzz
