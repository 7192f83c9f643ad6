-- The language list: one button per language, named by its code.
function FillWindow(wnd)
  setWndActive(wnd, true)
  setWndModal(wnd, false)
  menuPanel(wnd, "panel", 332, 244, 360, 280)
  menuTitle(wnd, "title", "[LanguageTitle]", 332, 466, 360)
  menuButton(wnd, "en", "[LanguageEnglish]", 392, 384, 240)
  menuButton(wnd, "btBack", "[Back]", 392, 284, 240)
end
