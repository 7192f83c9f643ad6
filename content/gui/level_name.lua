-- The editor's name of the level being edited, written with the level.
function FillWindow(wnd)
  setWndActive(wnd, true)
  setWndModal(wnd, true)
  menuPanel(wnd, "panel", 272, 264, 480, 240)
  menuTitle(wnd, "title", "[LevelNameTitle]", 272, 446, 480)
  menuLabel(wnd, "lbName", "[LevelNameLabel]", 312, 404, 400, 30, menuFont.body)
  menuEdit(wnd, "name", 312, 356, 400, 32)
  menuButton(wnd, "ok", "[Ok]", 312, 290, 190)
  menuButton(wnd, "cancel", "[Cancel]", 522, 290, 190)
end
