-- The trophy board's bar along the bottom: the bank, the bar of trophies
-- bought so far ("house") and the button back to the world map.
function FillWindow(wnd)
  setWndActive(wnd, true)
  setWndModal(wnd, false)
  menuPanel(wnd, "panel", 112, 6, 800, 76)
  menuLabel(wnd, "lbBank", "[MapBank]", 132, 22, 120, 44, menuFont.caption,
            align.Right + align.Middle)
  local bank = menuLabel(wnd, "bank", "0", 260, 22, 140, 44, menuFont.title,
                         align.Left + align.Middle)
  setCtrlColor(bank, 1.0, 0.82, 0.45)
  menuLabel(wnd, "lbHouse", "[AchieveHouse]", 400, 22, 130, 44, menuFont.caption,
            align.Right + align.Middle)
  menuSunken(wnd, "houseBack", 534, 26, 202, 36)
  local house = createProgressBarSysCtrl(wnd, "house")
  setCtrlTexture(house, "sys_progress")
  setCtrlRect(house, { x = 540, y = 32, w = 190, h = 24 })
  setCtrlUVRect(house, { x = 0, y = 0, w = 1, h = 1 })
  menuButton(wnd, "back", "[MapBack]", 748, 20, 150)
end
