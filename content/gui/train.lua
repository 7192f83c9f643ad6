-- The training panel: a framed text low in the middle of the screen and a
-- golden arrow that the game places beside what the hint is about. The
-- window stays inactive, so every click goes on to the level (a click on
-- the frame reads a hint that waits for one).
function FillWindow(wnd)
  menuPanel(wnd, "frame", 352, 66, 452, 132)
  local text = createTextBoxSysCtrl(wnd, "text")
  setCtrlFont(text, menuFont.caption)
  setCtrlRect(text, { x = 376, y = 84, w = 404, h = 96 })
  setCtrlAlign(text, align.Left + align.Top)
  setCtrlColor(text, 0.95, 0.96, 1.0)
  setCtrlText(text, "")
  local arrow = createAnimationCtrl(wnd, "arrow")
  setCtrlTexture(arrow, "train_arrow")
  setCtrlRect(arrow, { x = 0, y = 0, w = 80, h = 80 })
  setCtrlUVRect(arrow, { x = 0, y = 0.5, w = 0.25, h = 0.5 })
  setAnimationCtrlTileset(arrow, 4, 2, 12)
  showCtrl(arrow, false)
end
