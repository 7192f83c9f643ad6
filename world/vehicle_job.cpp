/*
 * Keeps the click, work and hint rules that vehicle jobs share. A job starts out waiting,
 * TakePlace marks it taken for good, and the work added by AddWork feeds the progress bar. The
 * price hint is built from the stock at the moment it is asked for.
 */
#include "world/vehicle_job.h"

#include <algorithm>

#include "engine/core/text.h"
#include "game/services.h"
#include "world/object_host.h"
#include "world/rect_util.h"

cVehicleJob::cVehicleJob(cBaseWidget* owner) : cObject(owner) { SetStateField(kStateWaiting); }

bool cVehicleJob::HitTest(vec2 point) {
  return GetState() == kStateWaiting && !taken_ && PointInRect(point, GetRect());
}

cObject* cVehicleJob::TakePlace(cObject* caller) {
  (void)caller;
  taken_ = true;
  return this;
}

void cVehicleJob::AddWork(float seconds) { workDone_ = std::min(workDone_ + seconds, workTime_); }

void cVehicleJob::DrawProgress(float below) {
  // Written as negations so that NaN is turned away too; a work time of zero never reaches the
  // division below.
  if (GetState() != kStateWaiting || !(workDone_ > 0.0f) || !(workTime_ > 0.0f)) return;
  if (cGameServices* services = Host().Services()) {
    services->DrawProgressBar(GetPosition() - vec2(0.0f, below), workDone_ / workTime_);
  }
}

zel::cString PricedHint(const zel::cString& name, const ResourceVector& price,
                        const ResourceVector& profit, const ResourceVector& stock) {
  zel::cString hint;
  const zel::cString text = zel::GetText(name);
  // Each part brings its own line break, so a missing one leaves no blank line.
  if (!text.Empty()) hint += text + u"\n";
  if (!IsZeroResources(price)) hint += zel::GetText(u"Price") + FormatPrice(price, stock) + u"\n";
  if (!IsZeroResources(profit)) hint += zel::GetText(u"Profit") + FormatResources(profit, true) + u"\n";
  return hint;
}

zel::cString cVehicleJob::PriceHint(const ResourceVector& profit) {
  return PricedHint(GetName(), price_, profit, Host().GetResources());
}
