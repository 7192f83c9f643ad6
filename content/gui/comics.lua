-- The comics window: two small buttons in the top right corner over the
-- playing comic. "next" completes the picture, then leaves; "skip" (and
-- Escape) leaves for the map at once.
function FillWindow(wnd)
  setWndActive(wnd, true)
  menuButton(wnd, "next", "[ComicsNext]", 752, 708, 120, 40)
  menuButton(wnd, "skip", "[ComicsSkip]", 884, 708, 120, 40)
end
