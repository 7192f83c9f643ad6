-- The message box: a picture, a small icon by the title, three lines of
-- text and one or two buttons (the game hides "cancel" when a box has only
-- one).
function FillWindow(wnd)
  setWndActive(wnd, true)
  setWndModal(wnd, true)
  menuPanel(wnd, "panel", 212, 250, 600, 268)
  local icon = createImageCtrl(wnd, "icon")
  setCtrlRect(icon, { x = 240, y = 468, w = 28, h = 28 })
  setCtrlUVRect(icon, { x = 0, y = 0, w = 1, h = 1 })
  local title = menuLabel(wnd, "title", "", 278, 462, 500, 40, menuFont.title)
  setCtrlColor(title, 1.0, 0.82, 0.45)
  local image = createImageCtrl(wnd, "image")
  setCtrlRect(image, { x = 244, y = 350, w = 80, h = 80 })
  setCtrlUVRect(image, { x = 0, y = 0, w = 1, h = 1 })
  for i = 0, 2 do
    menuLabel(wnd, "line" .. i, "", 346, 406 - i * 32, 440, 32, menuFont.body)
  end
  menuButton(wnd, "ok", "[Ok]", 452, 278, 160)
  menuButton(wnd, "cancel", "[Cancel]", 628, 278, 160)
end
