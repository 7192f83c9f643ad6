-- The briefing when a level is entered: its tasks ("goals"), its hint
-- ("hint"), the times that win gold and silver, and "close", which starts
-- the level.
function FillWindow(wnd)
  setWndActive(wnd, true)
  setWndModal(wnd, true)
  menuPanel(wnd, "panel", 212, 124, 600, 520)
  menuTitle(wnd, "title", "[StartTitle]", 212, 584, 600)

  local goals = menuTextBox(wnd, "goals", 256, 452, 512, 124, menuFont.caption)
  setCtrlColor(goals, 1.0, 0.96, 0.86)
  local hint = menuTextBox(wnd, "hint", 256, 300, 512, 132)
  setCtrlColor(hint, 0.78, 0.86, 1.0)

  local goldLabel = menuLabel(wnd, "goldLabel", "[StartGold]", 256, 240, 170, 40)
  setCtrlColor(goldLabel, 1.0, 0.82, 0.40)
  local gold = menuLabel(wnd, "gold", "", 428, 240, 90, 40, menuFont.title)
  setCtrlColor(gold, 1.0, 0.82, 0.40)
  local silverLabel = menuLabel(wnd, "silverLabel", "[StartSilver]", 540, 240, 140, 40)
  setCtrlColor(silverLabel, 0.82, 0.86, 0.92)
  local silver = menuLabel(wnd, "silver", "", 682, 240, 90, 40, menuFont.title)
  setCtrlColor(silver, 0.82, 0.86, 0.92)

  menuButton(wnd, "close", "[StartPlay]", 412, 156, 200)
end
