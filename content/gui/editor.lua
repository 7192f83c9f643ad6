-- The editor's toolbars over the edited screen (the level, the world map or
-- the achievements board), shown when the console's setEditorMode() puts
-- the focused screen into editor mode: the commands ("first") at the top
-- right, the palette ("second") along the bottom; the info overlay's line
-- stays free at the top left. The screen fills both.
function FillWindow(wnd)
  setWndActive(wnd, true)
  menuPanel(wnd, "firstBack", 720, 704, 304, 64)
  local first = createEditorToolbarCtrl(wnd, "first")
  setCtrlRect(first, { x = 728, y = 712, w = 288, h = 48 }, 48)
  menuPanel(wnd, "secondBack", 0, 0, 1024, 144)
  local second = createEditorToolbarCtrl(wnd, "second")
  setCtrlRect(second, { x = 8, y = 8, w = 1008, h = 128 }, 64)
end
