// A tunnel to be dug through a hill: a building site that is not paid up
// front but bit by bit while workers dig, each worker's stroke paying a
// share of the price. When the player runs out of the money for the next
// part, the workers are sent away and the tunnel keeps what it has.
#pragma once

#include <array>

#include "world/build.h"

class cTunnelBuild : public cBuild {
 public:
  explicit cTunnelBuild(cBaseWidget* owner) : cBuild(owner) {}

  uint32_t GetType() const override { return kTypeTunnelBuild; }
  // "tunnelbuild00" costs 500 wood at 1.5 wood a second of digging; every
  // name starts over with the whole price to pay and shows "broken".
  void Setup(const zel::cString& name) override;
  // A site, strictly inside its rectangle, however many dig at it.
  bool HitTest(vec2 point) override;
  // One stroke of one worker (one fixed step, whatever the seconds): pays
  // the whole units its share has reached. True when the tunnel is done or
  // the player cannot afford the next part.
  bool DoWork(float seconds) override;
  // The price of one part: each pay rate rounded to a whole unit.
  ResourceVector GetPrice() override;
  zel::cString GetHint() override;

  const ResourceVector& GetPriceLeft() const { return priceLeft_; }
  const ResourceVector& GetPaidUnshown() const { return paidUnshown_; }

 private:
  ResourceVector priceLeft_{};
  std::array<float, kResourceCount> payRate_{};
  std::array<float, kResourceCount> payFraction_{};
  ResourceVector paidUnshown_{};
};
