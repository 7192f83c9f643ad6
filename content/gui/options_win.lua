-- The options: the sound and music volumes (0..1), full screen, the
-- training hints, the language and the way back.
function FillWindow(wnd)
  setWndActive(wnd, true)
  setWndModal(wnd, false)
  menuPanel(wnd, "panel", 262, 150, 500, 468)
  menuTitle(wnd, "title", "[OptionsTitle]", 262, 560, 500)
  menuLabel(wnd, "lbSound", "[OptionsSound]", 302, 506, 420, 30)
  menuSlider(wnd, "slSound", 302, 478, 420)
  menuLabel(wnd, "lbMusic", "[OptionsMusic]", 302, 428, 420, 30)
  menuSlider(wnd, "slMusic", 302, 400, 420)
  -- Ticked while the game runs full screen.
  menuCheck(wnd, "cbWindowed", "[OptionsFullScreen]", 302, 336, 420)
  menuCheck(wnd, "cbHints", "[OptionsHints]", 302, 292, 420)
  menuButton(wnd, "btLanguage", "[OptionsLanguage]", 302, 190, 200)
  menuButton(wnd, "btBack", "[Back]", 522, 190, 200)
end
