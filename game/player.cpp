#include "game/player.h"

#include "engine/files/data_manager.h"
#include "engine/files/file_system.h"
#include "engine/math/byte_stream.h"
#include "engine/math/format.h"

cPlayer::cPlayer(const zel::cString& folderName, const zel::cString& displayName)
    : folder_(folderName), name_(displayName.Empty() ? folderName : displayName) {}

zel::cPath cPlayer::FilePath() const {
  zel::cString path;
  zel::Format(path, u"{AppPath}/profile/%s/player.dat", folder_);
  return zel::cPath(path);
}

bool cPlayer::Load() {
  zel::cByteStream stream;
  if (cDataManager::ReadBinary(FilePath(), &stream) != zel::FileOk) return false;
  zel::cString name = stream.ReadString();
  if (name.Empty()) return false;
  name_ = name;
  return true;
}

bool cPlayer::Save() {
  zel::cString folder;
  zel::Format(folder, u"{AppPath}/profile/%s", folder_);
  if (!cFileSystem::IsFolder(zel::cPath(folder))) cFileSystem::CreateFolder(folder);
  zel::cByteStream stream;
  stream.WriteString(name_);
  return cDataManager::WriteBinary(&stream, FilePath()) == zel::FileOk;
}

void cPlayer::Delete() {
  zel::cString folder;
  zel::Format(folder, u"{AppPath}/profile/%s", folder_);
  cFileSystem::RemoveFolder(zel::cPath(folder));
}
