-- A sample window with every kind of control the window scripts can make,
-- skinned with the generated GUI textures ("sys_*" under texture/gui) and
-- the generated fonts. It is used to look at the skin and by the tests.
--
-- Rows of lists and toolbars, slider values, check states, progress and
-- edit texts have no script functions: the window's owner sets them.

local body = "tmpCalibriRegular18"
local caption = "tmpCalibriBold20"
local heading = "tmpCalibriBold25"

local function label(wnd, name, text, x, y, w, h, font, flags)
  local c = createLabelCtrl(wnd, name)
  setCtrlFont(c, font or caption)
  setCtrlRect(c, { x = x, y = y, w = w, h = h })
  setCtrlAlign(c, flags or (align.Left + align.Middle))
  setCtrlColor(c, 0.85, 0.90, 1.0)
  setCtrlText(c, text)
  return c
end

local function button(wnd, name, text, x, y, w, h)
  local b = createButtonSysCtrl(wnd, name)
  setCtrlTexture(b, "sys_button")
  setCtrlFrame(b, { x = x, y = y, w = w, h = h }, { x = 10, y = 10 })
  -- Three states stacked from the top, a quarter of the texture each: the
  -- normal image is the top row.
  setCtrlUVFrame(b, { x = 0, y = 3 / 4, w = 1, h = 1 / 4 }, { x = 10 / 128, y = 10 / 128 })
  setCtrlFont(b, caption)
  setCtrlColor(b, 1.0, 1.0, 1.0)
  setCtrlText(b, text)
  return b
end

local function check(wnd, name, text, x, y)
  local c = createCheckBoxSysCtrl(wnd, name)
  setCtrlTexture(c, "sys_check")
  setCtrlRect(c, { x = x, y = y, w = 300, h = 32 })
  setCtrlUVRect(c, { x = 0, y = 0.5, w = 0.5, h = 0.5 })
  setCtrlFont(c, body)
  setCtrlColor(c, 0.92, 0.94, 1.0)
  setCtrlText(c, text)
  return c
end

-- A sunken box behind a control (an edit-box frame).
local function sunken(wnd, name, x, y, w, h)
  local f = createFrameCtrl(wnd, name)
  setCtrlTexture(f, "sys_edit")
  setCtrlFrame(f, { x = x, y = y, w = w, h = h }, { x = 8, y = 8 })
  setCtrlUVFrame(f, { x = 0, y = 0, w = 1, h = 1 }, { x = 8 / 64, y = 8 / 64 })
  return f
end

function FillWindow(wnd)
  setWndActive(wnd, true)
  setWndModal(wnd, false)
  setWindowTitle("Molvane - sample controls")
  setLocale("[SampleTitle]", "Sample controls")

  -- The panel under everything.
  local panel = createFrameCtrl(wnd, "panel")
  setCtrlTexture(panel, "sys_panel")
  setCtrlFrame(panel, { x = 112, y = 64, w = 800, h = 640 }, { x = 16, y = 16 })
  setCtrlUVFrame(panel, { x = 0, y = 0, w = 1, h = 1 }, { x = 0.25, y = 0.25 })

  -- A plain control: it draws nothing and is never hit.
  local spacer = createCtrl(wnd, "spacer")
  setCtrlRect(spacer, { x = 112, y = 64, w = 800, h = 640 })

  local title = label(wnd, "title", "[SampleTitle]", 112, 650, 800, 44, heading,
                      align.Center + align.Middle)
  setCtrlColor(title, 1.0, 0.82, 0.45)

  -- Left column.
  label(wnd, "lbButtons", "Buttons", 150, 606, 340, 28)
  button(wnd, "btOk", "OK", 150, 556, 160, 44)
  local single = button(wnd, "btSingle", "Single frame", 330, 556, 160, 44)
  setButtonSingleFrame(single, true)

  check(wnd, "cbSound", "Sound effects", 150, 506)
  check(wnd, "cbMusic", "Music", 150, 468)

  label(wnd, "lbVolume", "Volume", 150, 426, 340, 28)
  local slider = createSliderSysCtrl(wnd, "slVolume")
  setCtrlTexture(slider, "sys_slider_track", 4)
  setCtrlTexture(slider, "sys_slider_thumb", 2)
  setCtrlFrame(slider, { x = 150, y = 400, w = 340, h = 16 }, { x = 6, y = 6 })
  setCtrlUVFrame(slider, { x = 0, y = 0.5, w = 1, h = 0.5 }, { x = 6 / 64, y = 6 / 32 })
  setCtrlRect(slider, { w = 20, h = 28 })
  setCtrlUVRect(slider, { x = 0, y = 0, w = 0.5, h = 1 })
  setSliderCtrlMinMax(slider, 0, 100)
  setSliderCtrlVertical(slider, false)

  label(wnd, "lbName", "Name", 150, 358, 340, 28)
  local edit = createEditSysCtrl(wnd, "edName")
  setCtrlTexture(edit, "sys_edit")
  setCtrlFrame(edit, { x = 150, y = 316, w = 340, h = 40 }, { x = 10, y = 8 })
  setCtrlUVFrame(edit, { x = 0, y = 0, w = 1, h = 1 }, { x = 10 / 64, y = 8 / 64 })
  setCtrlFont(edit, body)
  setCtrlColor(edit, 1.0, 1.0, 1.0)
  setEditCtrlMaxLength(edit, 24)

  local link = createLinkSysCtrl(wnd, "lnkHelp")
  setCtrlFont(link, body)
  setCtrlRect(link, { x = 150, y = 276, w = 340, h = 28 })
  setCtrlAlign(link, align.Left + align.Middle)
  setCtrlColor(link, 0.45, 0.78, 1.0, 0)
  setCtrlColor(link, 1.0, 0.85, 0.40, 1)
  setCtrlText(link, "Visit the help page")

  label(wnd, "lbLoading", "Loading", 150, 238, 340, 28)
  sunken(wnd, "pbBack", 150, 198, 340, 36)
  local progress = createProgressBarSysCtrl(wnd, "pbLoad")
  setCtrlTexture(progress, "sys_progress")
  setCtrlRect(progress, { x = 156, y = 204, w = 328, h = 24 })
  setCtrlUVRect(progress, { x = 0, y = 0, w = 1, h = 1 })

  label(wnd, "lbTools", "Tools", 150, 156, 340, 28)
  local tools = createToolbarSysCtrl(wnd, "tbTools")
  setCtrlRect(tools, { x = 150, y = 100, w = 200, h = 44 })
  setCtrlRect(tools, { w = 44, h = 44 }, 8)

  local logo = createImageCtrl(wnd, "imgLogo")
  setCtrlTexture(logo, "sys_icons")
  setCtrlRect(logo, { x = 430, y = 100, w = 44, h = 44 })
  setCtrlUVRect(logo, { x = 0.75, y = 0, w = 0.25, h = 0.5 })

  -- Right column.
  label(wnd, "lbAbout", "About", 534, 606, 340, 28)
  local border = createFrameCtrl(wnd, "tbBorder")
  setCtrlTexture(border, "sys_panel")
  setCtrlFrame(border, { x = 526, y = 440, w = 356, h = 164 }, { x = 12, y = 12 })
  setCtrlUVFrame(border, { x = 0, y = 0, w = 1, h = 1 }, { x = 0.2, y = 0.2 })
  drawFrameCtrlInnerRect(border, false)
  local text = createTextBoxSysCtrl(wnd, "tbInfo")
  setCtrlFont(text, body)
  setCtrlRect(text, { x = 542, y = 452, w = 324, h = 140 })
  setCtrlAlign(text, align.Left + align.Top)
  setCtrlColor(text, 0.92, 0.94, 1.0)
  setCtrlText(text, "Every control here is made by the window script. "
                    .. "^F2B33DFFColour codes^^ take no room when the text wraps.\n"
                    .. "A finished task is struck through.")

  label(wnd, "lbLevels", "Levels", 534, 400, 340, 28)
  sunken(wnd, "lsBack", 526, 196, 356, 200)
  local list = createListSysCtrl(wnd, "lsLevels")
  setCtrlRect(list, { x = 534, y = 204, w = 340, h = 184 })
  setCtrlFrame(list, { x = 0, y = 0, w = 340, h = 30 }, { x = 6, y = 6 })
  setCtrlUVFrame(list, { x = 0, y = 0, w = 1, h = 1 }, { x = 6 / 32, y = 6 / 32 })
  setCtrlTexture(list, "sys_list_sel")
  setCtrlFont(list, body)
  setCtrlAlign(list, align.Left + align.Middle)
  setCtrlColor(list, 0.85, 0.90, 1.0, 1)
  setCtrlColor(list, 1.0, 0.80, 0.30, 0)
  setListSysCtrlMultiselect(list, true)

  local hint = label(wnd, "lbHint", "Hover, press and type.",
                     534, 100, 340, 44, body, align.Right + align.Middle)
  setCtrlColor(hint, 0.6, 0.7, 0.8)
  ignoreCtrl(hint, true)
  enableCtrl(hint, true)
  showCtrl(hint, true)
end
