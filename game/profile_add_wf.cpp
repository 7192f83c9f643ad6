/*
 * Runs the name window: it fills and focuses the edit control when shown, filters typed
 * characters, and on "ok" checks the name before creating or renaming a profile. Whether "cancel"
 * was found at WmShown is remembered in cancel_, which later selects both the action and the
 * window to return to.
 */
#include "game/profile_add_wf.h"

#include <string_view>

#include "engine/core/text.h"
#include "game/player.h"
#include "game/tolvar.h"
#include "gui/edit_ctrl.h"
#include "gui/window.h"

namespace {

// "_!$ˆ%'()[],.?+-*/:…" (the plain circumflex U+005E is allowed).
constexpr std::u16string_view kRefused =
    u"\u005F\u0021\u0024\u02C6\u0025\u0027\u0028\u0029\u005B\u005D\u002C\u002E\u003F\u002B"
    u"\u002D\u002A\u002F\u003A\u2026";

bool IsSpace(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' ||
         c == u'\u00A0' || c == u'\u3000';
}

}  // namespace

bool cProfileAddWF::IsRefusedCharacter(char16_t unit) {
  return kRefused.find(unit) != std::u16string_view::npos;
}

// Stores the trimmed name through the pointer even when it returns an error, so name must not be
// null. " Ann " gives begin 1 and end 4, hence "Ann".
zel::cString cProfileAddWF::CheckName(const zel::cString& typed, zel::cString* name) {
  const std::u16string& text = typed.Text();
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && IsSpace(text[begin])) ++begin;
  while (end > begin && IsSpace(text[end - 1])) --end;
  *name = zel::cString(text.substr(begin, end - begin));
  // Tested after trimming, so a name of nothing but blanks counts as empty.
  if (name->Empty()) return u"ErrorEmptyPlayerName";
  cTolvar* app = GetTolvar();
  if (app && app->FindPlayer(*name)) return u"ErrorPlayerExist";
  return zel::cString();
}

int32_t cProfileAddWF::OnMessage(zel::cWindow* window, int32_t code, int32_t p1, int32_t p2) {
  if (Acts(code)) {
    switch (code) {
      case zel::WmKeyDown:
        if (p1 == kKeyEscape && PressControl(window, u"cancel")) return 1;
        if (p1 == kKeyEnter && PressControl(window, u"ok")) return 1;
        break;
      case zel::WmChar:
        // Returning 1 here keeps the character from the base class handler.
        if (IsRefusedCharacter(static_cast<char16_t>(p1))) return 1;
        break;
      case zel::WmShown:
        cancel_ = GetControl(u"cancel", window);
        name_ = GetControl(u"name", window);
        if (name_) {
          name_->SetText(zel::GetText(u"Player"), 0);
          window->SetFocusControl(name_);
        }
        break;
      case zel::WmActivated:
        if (name_) window->SetFocusControl(name_);
        break;
      case zel::NotifyClick: {
        const zel::cString clicked = ControlName(window, p2);
        if (clicked.Empty()) break;
        cTolvar* app = GetTolvar();
        // A click on any other named control skips this block and simply leaves the window.
        if (clicked == u"ok" && app) {
          auto* edit = dynamic_cast<zel::cEditCtrl*>(name_);
          zel::cString name;
          // If name_ is missing or is not an edit control, the empty string is checked and the
          // empty-name error is shown.
          const zel::cString error = CheckName(edit ? edit->GetEditText() : zel::cString(), &name);
          if (!error.Empty()) {
            // The window stays for a correction.
            app->ShowMessageBox(kIconError, kButtonsOk, zel::GetText(error), zel::cString());
            return 1;
          }
          if (cancel_) {
            auto* player = static_cast<cPlayer*>(app->CreatePlayer(zel::cString()));
            // Named before AddPlayer, so the list receives a profile that already has its name;
            // only then is it made current.
            player->SetName(name);
            app->AddPlayer(player, true);
            app->ChangePlayer(static_cast<cPlayerBase*>(player));
          } else if (cPlayer* current = app->GetPlayer()) {
            // Without "cancel" the current profile is renamed in place and nothing is added to the
            // list.
            current->SetName(name);
          }
        }
        Leave(window);
        return 1;
      }
      default:
        break;
    }
  }
  return cBaseWF::OnMessage(window, code, p1, p2);
}

void cProfileAddWF::Leave(zel::cWindow* window) {
  (void)window;
  cTolvar* app = GetTolvar();
  if (!app) return;
  // cancel_ is still the one found at WmShown: the window with "cancel" returns to the profile
  // list, the other goes to the main menu.
  app->ShowWindow(cancel_ ? u"profile_select" : u"main", kShowFromMenu);
}
