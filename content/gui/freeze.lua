-- The editor's frozen layers: a ticked layer's objects cannot be picked
-- (layers 0 to 4, the ground and the roads, start frozen).
function FillWindow(wnd)
  setWndActive(wnd, true)
  setWndModal(wnd, true)
  menuPanel(wnd, "panel", 312, 144, 400, 520)
  menuTitle(wnd, "title", "[FreezeTitle]", 312, 604, 400)
  for layer = 0, 9 do
    local column = math.floor(layer / 5)
    local row = layer % 5
    menuCheck(wnd, "layer" .. layer, "[FreezeLayer" .. layer .. "]", 352 + column * 170, 540 - row * 56, 160)
  end
  menuButton(wnd, "ok", "[Ok]", 417, 184, 190)
end
