/*
 * Derives the atlas and the script from one base path under {StaticPath}, registers the atlas as a
 * texture first, then runs the script, and turns each failure into a message.
 */
#include "tests/support/font_loader.h"

#include "engine/files/data_manager.h"
#include "engine/files/image.h"
#include "engine/files/path.h"
#include "engine/render/font.h"
#include "engine/render/texture.h"
#include "engine/script/script.h"
#include "gui/gui_functions.h"

namespace testing_fonts {

std::string LoadDataFont(const std::string& name, bool withTexture) {
  const zel::cString base = zel::cString(u"{StaticPath}\\font\\en\\") + zel::cString::Utf8(name);
  if (withTexture) {
    zel::cImage image;
    if (cDataManager::ReadImage(&image, zel::cPath(base + u".png")) != zel::FileOk) {
      return "cannot read the atlas of " + name;
    }
    zel::CreateTexture(zel::cString::Utf8(name), image);
  }
  // Only a host made here is destroyed below; one that already existed stays, with the GUI
  // functions registered on it.
  const bool ownHost = GetScriptState() == nullptr;
  if (ownHost && !CreateScript()) return "no script host";
  RegisterGuiFunctions();
  const int status = luafile(zel::cPath(base + u".lua"));
  if (ownHost) DestroyScript();
  return status == 0 ? std::string() : "the script of " + name + " failed";
}

}  // namespace testing_fonts
