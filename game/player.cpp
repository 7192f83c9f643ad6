/*
 * Turns a profile into bytes and back, and decides when its files on disk may be overwritten.
 * Loading fills the object or its two progress screens; when a file is there but cannot be used, a
 * snapshot of what would be saved right now goes into that file's KeptFile. Each save builds its
 * record afresh and passes through WriteUnlessKept, which skips the write while the record still
 * equals that snapshot. Loading therefore has to come before saving, or there is no snapshot to
 * protect a damaged file.
 */
#include "game/player.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/files/data_manager.h"
#include "engine/files/file_system.h"
#include "engine/math/byte_stream.h"
#include "engine/math/format.h"
#include "game/progress_screen.h"

namespace {

constexpr const char16_t* kSender = u"cPlayer";
constexpr const char16_t* kPlayerFile = u"player.dat";
constexpr const char16_t* kMapFile = u"map.dat";
constexpr const char16_t* kAchieveFile = u"achieve.dat";

// The cast wraps modulo 2^32, so -1 is stored as 0xFFFFFFFF and ReadInt32 turns it back into -1.
void WriteInt32(zel::cByteStream& stream, int32_t value) {
  stream.WriteUInt32(static_cast<uint32_t>(value));
}

int32_t ReadInt32(zel::cByteStream& stream) { return static_cast<int32_t>(stream.ReadUInt32()); }

std::vector<uint8_t> BytesOf(const zel::cByteStream& stream) {
  return std::vector<uint8_t>(stream.Data(), stream.Data() + stream.Size());
}

// Builds the path without touching the disk, unlike GetFolder, so Delete can use it without
// creating anything.
zel::cPath FolderPathOf(const zel::cString& folder) {
  // Without this test an empty name would yield the directory that holds the profiles, and Delete
  // would remove them all.
  if (folder.Empty()) return zel::cPath();
  zel::cString path;
  zel::Format(path, u"{AppPath}/profile/%s/", folder);
  return zel::cPath(path);
}

}  // namespace

cPlayer::cPlayer(const zel::cString& folderName, cProgressHost* host)
    : folder_(folderName), host_(host) {}

// --- the folder and its files ---------------------------------------------------------

zel::cPath cPlayer::GetFolder() const {
  zel::cPath folder = FolderPathOf(folder_);
  if (!folder.Empty() && !cFileSystem::IsExist(folder)) cFileSystem::CreateFolder(folder.FullPath());
  return folder;
}

// Goes through GetFolder, so even asking for a path in order to read creates the profile's folder.
zel::cPath cPlayer::FilePath(const char16_t* file) const {
  const zel::cPath folder = GetFolder();
  if (folder.Empty()) return folder;
  return zel::cPath::Append(folder, zel::cString(file));
}

// --- "player.dat" ----------------------------------------------------------------------

void cPlayer::WriteRecord(zel::cByteStream& stream) const {
  // The version is always written as 1, whatever was read.
  WriteInt32(stream, 1);
  const std::u16string& name = name_.Text();
  // The count is stored in two bytes, so a longer name is cut to 65535 units; count and units
  // written then still agree.
  const size_t units = std::min<size_t>(name.size(), 0xFFFF);
  // Low byte first, as ReadRecord expects: 300 units (0x012C) are written as 2C 01.
  stream.WriteByte(static_cast<uint8_t>(units & 0xFF));
  stream.WriteByte(static_cast<uint8_t>(units >> 8));
  for (size_t i = 0; i < units; ++i) {
    stream.WriteByte(static_cast<uint8_t>(name[i] & 0xFF));
    stream.WriteByte(static_cast<uint8_t>(name[i] >> 8));
  }
  stream.WriteByte(introPending ? 1 : 0);
  stream.WriteByte(showHints ? 1 : 0);
  // The record has no field tags, so this order and the one in ReadRecord must change together.
  for (int32_t value : {bank, goldTotal, fires, pictures, buildings, people}) {
    WriteInt32(stream, value);
  }
  for (int32_t flag : achievements) WriteInt32(stream, flag);
  WriteInt32(stream, bankTotal);
}

bool cPlayer::ReadRecord(zel::cByteStream& stream) {
  const int32_t readVersion = ReadInt32(stream);
  const uint32_t low = stream.ReadByte();
  // The low byte is read in its own statement because the operands of | have no fixed evaluation
  // order; two reads in one expression could swap the bytes.
  const uint32_t units = low | (static_cast<uint32_t>(stream.ReadByte()) << 8);
  // A count the record cannot hold is damage, never a name padded with
  // zeros followed by misplaced numbers.
  if (static_cast<size_t>(units) * 2 > stream.Remaining()) return false;
  std::u16string name(units, u'\0');
  for (uint32_t i = 0; i < units; ++i) {
    const uint32_t lo = stream.ReadByte();
    name[i] = static_cast<char16_t>(lo | (static_cast<uint32_t>(stream.ReadByte()) << 8));
  }
  // Members are assigned only from here on, after the count has passed its check. Load relies on
  // this: after a refused record the object still holds its earlier values for the snapshot.
  version = readVersion;
  name_ = zel::cString(std::move(name));
  introPending = stream.ReadByte() != 0;
  showHints = stream.ReadByte() != 0;
  for (int32_t* field : {&bank, &goldTotal, &fires, &pictures, &buildings, &people}) {
    *field = ReadInt32(stream);
  }
  for (int32_t& flag : achievements) flag = ReadInt32(stream);
  bankTotal = ReadInt32(stream);
  return true;
}

bool cPlayer::Load() {
  // Cleared first, so that a kept state from an earlier Load cannot block saves after this one.
  keptPlayer_ = KeptFile();
  const zel::cPath path = FilePath(kPlayerFile);
  if (path.Empty()) return false;
  zel::cByteStream stream;
  // Separates a missing file, which is normal for a new profile and passes silently, from one that
  // is there but unusable.
  const bool exists = cFileSystem::IsExist(path);
  if (cDataManager::ReadBinary(path, &stream) == zel::FileOk && ReadRecord(stream)) return true;
  if (exists) {
    zel::Log(zel::LogWarning, kSender,
             u"Profile file %s could not be read: the profile starts afresh and the file is "
             u"kept until the player changes the profile",
             path.FullPath());
    zel::cByteStream untouched;
    // The snapshot comes from the same WriteRecord that Save uses, so the two can be compared byte
    // for byte.
    WriteRecord(untouched);
    keptPlayer_.kept = true;
    keptPlayer_.untouched = BytesOf(untouched);
  }
  return false;
}

bool cPlayer::Save() {
  zel::cByteStream stream;
  WriteRecord(stream);
  WriteUnlessKept(stream, kPlayerFile, keptPlayer_);
  return true;
}

void cPlayer::WriteUnlessKept(const zel::cByteStream& stream, const char16_t* file,
                              KeptFile& kept) {
  // Only the bytes count: a bank that went from 0 to 50 and back to 0 before the save is still
  // untouched, and the file stays.
  if (kept.kept && BytesOf(stream) == kept.untouched) return;
  const zel::cPath path = FilePath(file);
  if (path.Empty()) return;
  // A failed write keeps the old file; the writer logs it.
  if (cDataManager::WriteBinary(&stream, path) == zel::FileOk) kept = KeptFile();
}

// --- progress ---------------------------------------------------------------------------

bool cPlayer::LoadProgress() {
  cProgressScreen* map = host_ ? host_->GetMapProgress() : nullptr;
  cProgressScreen* achieve = host_ ? host_->GetAchieveProgress() : nullptr;
  LoadProgressFile(map, kMapFile, keptMap_);
  LoadProgressFile(achieve, kAchieveFile, keptAchieve_);
  return true;
}

// Has three outcomes: a complete restore returns at once; a missing file resets the screen and
// returns; a damaged or unreadable file goes on to the snapshot at the end.
void cPlayer::LoadProgressFile(cProgressScreen* screen, const char16_t* file, KeptFile& kept) {
  // Cleared before the null test, so a screen that does not exist leaves no old snapshot behind.
  kept = KeptFile();
  if (!screen) return;
  const zel::cPath path = FilePath(file);
  // A new game has no file yet: nothing to read, nothing to warn about.
  const bool exists = !path.Empty() && cFileSystem::IsExist(path);
  zel::cByteStream stream;
  if (exists && cDataManager::ReadBinary(path, &stream) == zel::FileOk) {
    if (screen->LoadProgressState(stream)) return;
    zel::Log(zel::LogWarning, kSender,
             u"Progress file %s is damaged: what it holds before the damage is restored, and "
             u"the file is kept until the player makes progress",
             path.FullPath());
  } else {
    screen->ResetProgress();
    if (!exists) return;
    zel::Log(zel::LogWarning, kSender,
             u"Progress file %s could not be read: a new game, and the file is kept until the "
             u"player makes progress",
             path.FullPath());
  }
  zel::cByteStream untouched;
  // Taken after the partial restore or the reset, so it describes the state the player starts from
  // and any progress makes the next record differ.
  screen->SaveProgressState(untouched);
  kept.kept = true;
  kept.untouched = BytesOf(untouched);
}

bool cPlayer::SaveProgress() {
  // Tested before the screens are asked for anything, so the files stay as they were last written.
  if (progressFrozen_) return false;
  cProgressScreen* map = host_ ? host_->GetMapProgress() : nullptr;
  cProgressScreen* achieve = host_ ? host_->GetAchieveProgress() : nullptr;
  SaveProgressFile(map, kMapFile, keptMap_);
  SaveProgressFile(achieve, kAchieveFile, keptAchieve_);
  return true;
}

void cPlayer::SaveProgressFile(cProgressScreen* screen, const char16_t* file, KeptFile& kept) {
  if (!screen) return;
  zel::cByteStream stream;
  screen->SaveProgressState(stream);
  WriteUnlessKept(stream, file, kept);
}

// --- the rest ---------------------------------------------------------------------------

void cPlayer::Delete() {
  const zel::cPath folder = FolderPathOf(folder_);
  if (!folder.Empty()) cFileSystem::RemoveFolder(folder);
}

// Leaves the saved totals and the level's resource stock alone.
void cPlayer::ResetLevelStats() {
  levelTime = 0.0f;
  levelEarned = {};
  levelBuildings = 0;
  levelPeople = 0;
  levelFires = 0;
}
