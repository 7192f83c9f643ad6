-- The level's HUD: the task panel hanging from the top edge on the left,
-- the stock (food, wood, gold, gas) on a plate at the top right, below it
-- the production clock ("minute") and the bar of the time left ("time"),
-- the bonus timers down the right edge, the achievement notices at the
-- bottom left and the "menu" button at the bottom right.

-- A plate of the HUD's dark blue with its gold edge.
local function hudPlate(wnd, name, x, y, w, h)
  local p = createFrameCtrl(wnd, name)
  setCtrlTexture(p, "hud_plate")
  setCtrlFrame(p, { x = x, y = y, w = w, h = h }, { x = 16, y = 16 })
  setCtrlUVFrame(p, { x = 0, y = 0, w = 1, h = 1 }, { x = 0.25, y = 0.25 })
  return p
end

local function hudImage(wnd, name, texture, x, y, w, h)
  local i = createImageCtrl(wnd, name)
  setCtrlTexture(i, texture)
  setCtrlRect(i, { x = x, y = y, w = w, h = h })
  setCtrlUVRect(i, { x = 0, y = 0, w = 1, h = 1 })
  return i
end

function FillWindow(wnd)
  setWndActive(wnd, true)

  -- The tasks: the window function sizes the panel to the number of tasks.
  hudPlate(wnd, "task_frame00", 8, 680, 452, 91)
  local task = createTextBoxSysCtrl(wnd, "task")
  setCtrlFont(task, "tmpCalibriBold20")
  setCtrlRect(task, { x = 26, y = 620, w = 420, h = 138 })
  setCtrlAlign(task, align.Left + align.Top)
  setCtrlColor(task, 1.0, 0.96, 0.86)
  setCtrlText(task, "")

  -- The stock.
  hudPlate(wnd, "stock", 538, 702, 480, 62)
  local resources = { "food", "wood", "gold", "gas" }
  for i, name in ipairs(resources) do
    local x = 546 + (i - 1) * 118
    hudImage(wnd, name .. "_icon", "hud_" .. name, x, 706, 54, 54)
    local count = createLabelCtrl(wnd, name)
    setCtrlFont(count, "tmpCalibriBold25")
    setCtrlRect(count, { x = x + 52, y = 710, w = 64, h = 46 })
    setCtrlAlign(count, align.Left + align.Middle)
    setCtrlColor(count, 1.0, 0.96, 0.86)
    setCtrlText(count, "0")
  end

  -- The production clock and the time left.
  hudPlate(wnd, "clock", 718, 644, 300, 56)
  hudImage(wnd, "minute_back", "hud_clock", 724, 648, 48, 48)
  local minute = createSectorCtrl(wnd, "minute")
  setCtrlTexture(minute, "hud_minute")
  setCtrlRect(minute, { x = 724, y = 648, w = 48, h = 48 })
  setCtrlUVRect(minute, { x = 0, y = 0, w = 1, h = 1 })
  local track = createFrameCtrl(wnd, "time_track")
  setCtrlTexture(track, "hud_track")
  setCtrlFrame(track, { x = 782, y = 660, w = 226, h = 24 }, { x = 8, y = 8 })
  setCtrlUVFrame(track, { x = 0, y = 0, w = 1, h = 1 }, { x = 0.125, y = 0.25 })
  local time = createProgressBarSysCtrl(wnd, "time")
  setCtrlTexture(time, "sys_progress")
  setCtrlUVRect(time, { x = 0, y = 0, w = 1, h = 1 })
  setCtrlRect(time, { x = 786, y = 664, w = 218, h = 16 })

  -- The pop-ups the level fills.
  for i = 0, 2 do
    local bonus = createBonusCtrl(wnd, "bonus" .. i)
    setCtrlRect(bonus, { x = 918, y = 536 - i * 104, w = 96, h = 96 })
    local achieve = createAchieveCtrl(wnd, "achieve" .. i)
    setCtrlRect(achieve, { x = 10, y = 74 + i * 80, w = 320, h = 72 })
  end

  menuButton(wnd, "menu", "[HudMenu]", 906, 10, 110, 44)
end
