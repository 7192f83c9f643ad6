-- The world map's bar along the bottom: the bank, and the buttons to play
-- the chosen level, to go back to the main menu and to the trophy board.
function FillWindow(wnd)
  setWndActive(wnd, true)
  setWndModal(wnd, false)
  menuPanel(wnd, "panel", 112, 6, 800, 76)
  menuLabel(wnd, "lbBank", "[MapBank]", 132, 22, 120, 44, menuFont.caption,
            align.Right + align.Middle)
  local bank = menuLabel(wnd, "bank", "0", 260, 22, 150, 44, menuFont.title,
                         align.Left + align.Middle)
  setCtrlColor(bank, 1.0, 0.82, 0.45)
  menuButton(wnd, "achieve", "[MapAchieve]", 420, 20, 150)
  menuButton(wnd, "back", "[MapBack]", 584, 20, 150)
  menuButton(wnd, "play", "[MapPlay]", 748, 20, 150)
end
