-- The first start: the player's name, with no way around it.
function FillWindow(wnd)
  setWndActive(wnd, true)
  setWndModal(wnd, true)
  menuPanel(wnd, "panel", 272, 264, 480, 240)
  menuTitle(wnd, "title", "[ProfileNewTitle]", 272, 446, 480)
  menuLabel(wnd, "lbName", "[ProfileName]", 312, 404, 400, 30, menuFont.body)
  menuEdit(wnd, "name", 312, 356, 400, 20)
  menuButton(wnd, "ok", "[Ok]", 417, 290, 190)
end
