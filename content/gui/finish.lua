-- The result of a won level: the cup of its medal, the level's figures
-- ("vars" the labels, "vals" the values counting up), the score and
-- "close".
function FillWindow(wnd)
  setWndActive(wnd, true)
  setWndModal(wnd, true)
  menuPanel(wnd, "panel", 262, 144, 500, 520)
  menuTitle(wnd, "title", "[FinishTitle]", 262, 604, 500)

  local cup = createCupCtrl(wnd, "cup")
  setCtrlRect(cup, { x = 448, y = 460, w = 128, h = 128 })

  menuTextBox(wnd, "vars", 312, 326, 250, 124, menuFont.caption)
  local vals = menuTextBox(wnd, "vals", 562, 326, 150, 124, menuFont.caption, align.Right + align.Top)
  setCtrlColor(vals, 1.0, 0.96, 0.86)

  local score = menuLabel(wnd, "score", "", 262, 262, 500, 44, menuFont.title, align.Center + align.Middle)
  setCtrlColor(score, 1.0, 0.82, 0.45)

  menuButton(wnd, "close", "[FinishContinue]", 412, 176, 200)
end
