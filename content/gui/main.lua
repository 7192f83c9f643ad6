-- The main menu: a bar along the bottom of the title picture with the
-- current player's name and the four buttons.
function FillWindow(wnd)
  setWndActive(wnd, true)
  setWndModal(wnd, false)
  menuPanel(wnd, "panel", 150, 56, 724, 156)
  -- The game puts the player's name where the text has its "%s".
  menuLabel(wnd, "lbProfile", "[MenuPlayer]", 170, 158, 684, 36, menuFont.caption,
            align.Center + align.Middle)
  menuButton(wnd, "btStart", "[MenuStart]", 168, 88, 160)
  menuButton(wnd, "btProfile", "[MenuProfiles]", 344, 88, 160)
  menuButton(wnd, "btOptions", "[MenuOptions]", 520, 88, 160)
  menuButton(wnd, "btExit", "[MenuExit]", 696, 88, 160)
end
