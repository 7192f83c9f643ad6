// What the boat's and the helicopter's jobs have in common: a job the player
// clicks to send the vehicle, with its price, the work the vehicle does
// there, a flag for a person to pick up, and the level's offer flag. A job
// is clickable while it waits (state 1) and nobody has taken it; sending
// the vehicle takes it, so it cannot be clicked twice.
#pragma once

#include "world/object.h"

// The hover text of a priced object: the name's text, "Price" with the
// price against the player's stock, "Profit" with the profit, each on a
// line of its own when there is something to say.
zel::cString PricedHint(const zel::cString& name, const ResourceVector& price,
                        const ResourceVector& profit, const ResourceVector& stock);

class cVehicleJob : public cObject {
 public:
  explicit cVehicleJob(cBaseWidget* owner);

  // Waiting, not taken, and the point strictly inside the rectangle.
  bool HitTest(vec2 point) override;
  // Whoever asks takes the job (the level, when it sends the vehicle).
  cObject* TakePlace(cObject* caller) override;
  ResourceVector GetPrice() override { return price_; }

  bool IsTaken() const { return taken_; }
  bool IsPassenger() const { return passenger_; }
  float GetWorkTime() const { return workTime_; }
  float GetWorkDone() const { return workDone_; }
  // Set by the level: the vehicle is there, free, and the price affordable.
  bool GetOffer() const { return offer_; }
  void SetOffer(bool offer) { offer_ = offer; }

 protected:
  // Adds the seconds to the work done, held at the work time.
  void AddWork(float seconds);
  // In state 1 with some work done: the progress bar `below` units under
  // the position.
  void DrawProgress(float below);
  // PricedHint of this job's name and price with that profit.
  zel::cString PriceHint(const ResourceVector& profit);

  ResourceVector price_{};
  float workTime_ = 0.0f;
  float workDone_ = 0.0f;
  bool passenger_ = false;

 private:
  bool offer_ = false;
  bool taken_ = false;
};
