// A screen whose state is part of a player's progress: the world map (its
// map points, kept in "map.dat") and the achievements screen (its tiles,
// kept in "achieve.dat"). The player profile reads and writes the files;
// the screen only turns its state into a record and back.
#pragma once

namespace zel {
class cByteStream;
}

class cProgressScreen {
 public:
  virtual ~cProgressScreen() = default;

  // Restores the screen's state from a progress record read from the file,
  // over a new game: what the record does not hold starts as in one. False
  // when the record is damaged (what it holds before the damage is
  // restored).
  virtual bool LoadProgressState(zel::cByteStream& stream) = 0;
  // Writes the screen's state as a progress record (the stream is emptied
  // first).
  virtual void SaveProgressState(zel::cByteStream& stream) = 0;
  // Reloads the screen's layout: the start of a new game, for a profile
  // without a progress file.
  virtual void ResetProgress() = 0;
};

// Where a profile finds its two progress screens (null when a screen does
// not exist yet).
class cProgressHost {
 public:
  virtual ~cProgressHost() = default;
  virtual cProgressScreen* GetMapProgress() = 0;
  virtual cProgressScreen* GetAchieveProgress() = 0;
};
