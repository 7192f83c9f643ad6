-- A new player: the name, then "ok" or "cancel".
function FillWindow(wnd)
  setWndActive(wnd, true)
  setWndModal(wnd, true)
  menuPanel(wnd, "panel", 272, 264, 480, 240)
  menuTitle(wnd, "title", "[ProfileAddTitle]", 272, 446, 480)
  menuLabel(wnd, "lbName", "[ProfileName]", 312, 404, 400, 30, menuFont.body)
  menuEdit(wnd, "name", 312, 356, 400, 20)
  menuButton(wnd, "ok", "[Ok]", 312, 290, 190)
  menuButton(wnd, "cancel", "[Cancel]", 522, 290, 190)
end
