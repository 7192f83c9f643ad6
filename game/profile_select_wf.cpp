/*
 * Keeps the list control in step with the application's profiles and turns clicks and keys into
 * choosing, adding or deleting one. WmFilled has to find the list and slider first, since later
 * messages work through those pointers; each WmActivated then rebuilds the rows. A deletion takes
 * two steps: the click opens a message box whose id carries the row, and kWmDeleteProfileConfirmed
 * brings a row back to DeleteConfirmed.
 */
#include "game/profile_select_wf.h"

#include <algorithm>

#include "engine/core/text.h"
#include "engine/math/format.h"
#include "game/message_box_wf.h"
#include "game/tolvar.h"
#include "gui/slider_ctrl.h"
#include "gui/sys_list.h"
#include "gui/window.h"

namespace {

// What a row shows: the profile's name ("Player" for a profile whose file
// gave none).
zel::cString RowText(cPlayerBase* player) {
  if (!player->GetName().Empty()) return player->GetName();
  return zel::GetText(u"Player");
}

}  // namespace

// With 5 rows the last index is 4, so slider value 4 shows row 0 at the top and value 0 shows row
// 4. No rows give 0, and values out of range are clamped.
int32_t cProfileSelectWF::TopIndexForSlider(int32_t rows, int32_t value) {
  const int32_t top = std::max(rows - 1, 0);
  return std::clamp(top - value, 0, top);
}

int32_t cProfileSelectWF::SliderForTopIndex(int32_t rows, int32_t top) {
  // Subtracting from the last index undoes itself within the range: with 5 rows, 1 becomes 3 and 3
  // becomes 1.
  return TopIndexForSlider(rows, top);
}

int32_t cProfileSelectWF::OnMessage(zel::cWindow* window, int32_t code, int32_t p1, int32_t p2) {
  if (Acts(code)) {
    cTolvar* app = GetTolvar();
    switch (code) {
      case zel::WmFilled:
        list_ = dynamic_cast<zel::cListSysCtrl*>(GetControl(u"lstProfile", window));
        slider_ = dynamic_cast<zel::cSliderCtrl*>(GetControl(u"slProfile", window));
        if (!list_ || !slider_) return OnError(window, u"List or Slider not found");
        break;
      case zel::WmActivated:
        Refill();
        // Counted after the refill; with no profile at all the player is sent straight to adding
        // one.
        if (list_->GetCount() == 0) PressControl(window, u"btAdd");
        break;
      case zel::WmKeyDown:
        if (p1 == kKeyEscape) {
          // Escape leaves only while a row is selected, but the key is consumed either way.
          if (app && Selected() >= 0) app->ShowWindow(u"main", kShowFromMenu);
          return 1;
        }
        if (p1 == kKeyEnter && PressControl(window, u"btOk")) return 1;
        break;
      case zel::NotifyClick: {
        const zel::cString name = ControlName(window, p2);
        if (!app || name.Empty()) break;
        const int32_t s = Selected();
        if (name == u"btAdd") {
          app->ShowWindow(u"profile_add", kShowFromMenu);
        } else if (name == u"btDelete") {
          cMessageBoxWF* box = app->GetMessageBoxWF();
          if (!box) return 1;
          // The only profile cannot be deleted. This box gets an empty id, so no row travels with
          // it.
          if (list_->GetCount() == 1) {
            box->SetText(zel::GetText(u"ErrorOnePlayer"), zel::GetText(u"Error"));
            box->SetButtons(zel::GetText(u"Ok"), zel::cString());
            box->SetImages(u"icon_error", u"icon_head");
            box->SetId(zel::cString());
            app->ShowWindow(u"messagebox", kShowFromMenu);
          } else if (cPlayerBase* player = app->GetPlayerAt(s)) {
            zel::cString text;
            // The translated text is itself the format string, so each translation must take
            // exactly one argument, a string.
            zel::Format(text, zel::cString(zel::GetText(u"ConfirmDeletePlayer")).c_str(),
                        RowText(player));
            zel::cString id;
            // Row 2 gives "delete=2". The row is used rather than the name because two profiles
            // may share a name.
            zel::Format(id, u"delete=%i", s);
            box->SetText(text, zel::GetText(u"Warning"));
            box->SetButtons(zel::GetText(u"Yes"), zel::GetText(u"No"));
            box->SetImages(u"icon_warning", u"icon_head");
            box->SetId(id);
            app->ShowWindow(u"messagebox", kShowFromMenu);
          }
        } else if (name == u"btOk") {
          if (cPlayerBase* player = app->GetPlayerAt(s)) {
            app->ChangePlayer(player);
            app->ShowWindow(u"main", kShowFromMenu);
          }
        } else {
          break;
        }
        return 1;
      }
      case zel::NotifySliderMoved:
        if (ControlName(window, p2) == u"slProfile") {
          // p1 is the slider's value, which runs against the list and has to be mirrored first.
          list_->SetTopIndex(TopIndexForSlider(list_->GetCount(), p1));
          return 1;
        }
        break;
      case kWmDeleteProfileConfirmed:
        DeleteConfirmed(p1);
        return 1;
      default:
        break;
    }
  }
  return cBaseWF::OnMessage(window, code, p1, p2);
}

int32_t cProfileSelectWF::Selected() const {
  if (!list_) return -1;
  // A result at or past the row count means no selection and becomes -1.
  const int32_t s = list_->FindSelected(0);
  return s < list_->GetCount() ? s : -1;
}

void cProfileSelectWF::Refill() {
  cTolvar* app = GetTolvar();
  if (!list_ || !app) return;
  list_->Clear();
  const int32_t count = app->GetPlayerCount();
  // Row and profile get the same index, which lets Selected's result go straight to GetPlayerAt.
  for (int32_t i = 0; i < count; ++i) list_->AddItem(i, RowText(app->GetPlayerAt(i)), i);
  const int32_t current = app->IndexOf(app->GetCurrentPlayer());
  if (current >= 0) {
    list_->SelectItem(current, true, false);
    list_->EnsureVisible(current);
  }
  if (slider_) {
    slider_->SetMinMax(0.0f, static_cast<float>(std::max(count - 1, 0)));
    // Read after EnsureVisible, which may have scrolled the list; taken earlier, the slider could
    // show the old position.
    slider_->SetValue(static_cast<float>(SliderForTopIndex(count, list_->GetTopIndex())));
  }
}

void cProfileSelectWF::DeleteConfirmed(int32_t row) {
  cTolvar* app = GetTolvar();
  if (!app || !list_) return;
  // Checked again here because the row arrives with a later message and is not taken on trust.
  const int32_t count = app->GetPlayerCount();
  // An index no profile has, and the only profile, delete nothing.
  if (row < 0 || row >= count || count < 2) return;
  // Row 0 hands over to row 1, row 3 to row 2. With at least two profiles the neighbour always
  // exists.
  const int32_t neighbour = row == 0 ? 1 : row - 1;
  cPlayerBase* gone = app->GetPlayerAt(row);
  // The switch comes before the deletion, so the profile being deleted is no longer the one asked
  // to be current.
  app->ChangePlayer(app->GetPlayerAt(neighbour));
  app->DeletePlayer(gone);
  // The rows are the profiles again, whatever the deletion did.
  Refill();
}
