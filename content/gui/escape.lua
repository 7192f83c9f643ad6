-- The pause window over a running level.
function FillWindow(wnd)
  setWndActive(wnd, true)
  setWndModal(wnd, true)
  menuPanel(wnd, "panel", 342, 150, 340, 468)
  menuTitle(wnd, "title", "[PauseTitle]", 342, 560, 340)
  menuButton(wnd, "btResume", "[PauseResume]", 382, 484, 260)
  menuButton(wnd, "btRestart", "[PauseRestart]", 382, 420, 260)
  menuButton(wnd, "btEnd", "[PauseEnd]", 382, 356, 260)
  menuButton(wnd, "btOptions", "[MenuOptions]", 382, 292, 260)
  menuButton(wnd, "btExit", "[PauseExit]", 382, 190, 260)
end
