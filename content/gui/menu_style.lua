-- The look every menu window shares: a skinned panel with a gold title,
-- captions, buttons, check boxes, sliders, an edit box and a list, all on
-- the generated GUI skin ("sys_*" under texture/gui) and the game fonts.
-- The game runs this once before the window scripts; each window script
-- then builds its controls with these functions.
--
-- Texts in brackets ("[MenuStart]") are text ids: the window shows the
-- entry of conf/locale_<language>.lua and follows a change of language.

menuFont = {
  body = "tmpCalibriRegular18",
  caption = "tmpCalibriBold20",
  title = "tmpCalibriBold25",
}

-- The panel under a window's controls.
function menuPanel(wnd, name, x, y, w, h)
  local p = createFrameCtrl(wnd, name)
  setCtrlTexture(p, "sys_panel")
  setCtrlFrame(p, { x = x, y = y, w = w, h = h }, { x = 16, y = 16 })
  setCtrlUVFrame(p, { x = 0, y = 0, w = 1, h = 1 }, { x = 0.25, y = 0.25 })
  return p
end

-- A sunken box (behind a list).
function menuSunken(wnd, name, x, y, w, h)
  local f = createFrameCtrl(wnd, name)
  setCtrlTexture(f, "sys_edit")
  setCtrlFrame(f, { x = x, y = y, w = w, h = h }, { x = 8, y = 8 })
  setCtrlUVFrame(f, { x = 0, y = 0, w = 1, h = 1 }, { x = 8 / 64, y = 8 / 64 })
  return f
end

function menuLabel(wnd, name, text, x, y, w, h, font, flags)
  local c = createLabelCtrl(wnd, name)
  setCtrlFont(c, font or menuFont.caption)
  setCtrlRect(c, { x = x, y = y, w = w, h = h })
  setCtrlAlign(c, flags or (align.Left + align.Middle))
  setCtrlColor(c, 0.85, 0.90, 1.0)
  setCtrlText(c, text)
  return c
end

-- A block of wrapped text (a skinned text box), its lines from the top.
function menuTextBox(wnd, name, x, y, w, h, font, flags)
  local t = createTextBoxSysCtrl(wnd, name)
  setCtrlFont(t, font or menuFont.body)
  setCtrlRect(t, { x = x, y = y, w = w, h = h })
  setCtrlAlign(t, flags or (align.Left + align.Top))
  setCtrlColor(t, 0.85, 0.90, 1.0)
  setCtrlText(t, "")
  return t
end

-- The window's heading, centred over the panel's width.
function menuTitle(wnd, name, text, x, y, w)
  local t = menuLabel(wnd, name, text, x, y, w, 44, menuFont.title, align.Center + align.Middle)
  setCtrlColor(t, 1.0, 0.82, 0.45)
  return t
end

function menuButton(wnd, name, text, x, y, w, h)
  local b = createButtonSysCtrl(wnd, name)
  setCtrlTexture(b, "sys_button")
  setCtrlFrame(b, { x = x, y = y, w = w, h = h or 48 }, { x = 10, y = 10 })
  -- Three states stacked from the top, a quarter of the texture each: the
  -- normal image is the top row.
  setCtrlUVFrame(b, { x = 0, y = 3 / 4, w = 1, h = 1 / 4 }, { x = 10 / 128, y = 10 / 128 })
  setCtrlFont(b, menuFont.caption)
  setCtrlColor(b, 1.0, 1.0, 1.0)
  setCtrlText(b, text)
  return b
end

function menuCheck(wnd, name, text, x, y, w)
  local c = createCheckBoxSysCtrl(wnd, name)
  setCtrlTexture(c, "sys_check")
  setCtrlRect(c, { x = x, y = y, w = w or 300, h = 32 })
  setCtrlUVRect(c, { x = 0, y = 0.5, w = 0.5, h = 0.5 })
  setCtrlFont(c, menuFont.body)
  setCtrlColor(c, 0.92, 0.94, 1.0)
  setCtrlText(c, text)
  return c
end

-- A slider from min to max (0..1 unless given).
function menuSlider(wnd, name, x, y, w, min, max)
  local s = createSliderSysCtrl(wnd, name)
  setCtrlTexture(s, "sys_slider_track", 4)
  setCtrlTexture(s, "sys_slider_thumb", 2)
  setCtrlFrame(s, { x = x, y = y, w = w, h = 16 }, { x = 6, y = 6 })
  setCtrlUVFrame(s, { x = 0, y = 0.5, w = 1, h = 0.5 }, { x = 6 / 64, y = 6 / 32 })
  setCtrlRect(s, { w = 20, h = 28 })
  setCtrlUVRect(s, { x = 0, y = 0, w = 0.5, h = 1 })
  setSliderCtrlMinMax(s, min or 0, max or 1)
  setSliderCtrlVertical(s, false)
  return s
end

function menuEdit(wnd, name, x, y, w, maxLength)
  local e = createEditSysCtrl(wnd, name)
  setCtrlTexture(e, "sys_edit")
  setCtrlFrame(e, { x = x, y = y, w = w, h = 44 }, { x = 10, y = 8 })
  setCtrlUVFrame(e, { x = 0, y = 0, w = 1, h = 1 }, { x = 10 / 64, y = 8 / 64 })
  setCtrlFont(e, menuFont.body)
  setCtrlColor(e, 1.0, 1.0, 1.0)
  setEditCtrlMaxLength(e, maxLength or 20)
  return e
end

-- A list of rows rowHeight high inside a sunken box.
function menuList(wnd, name, x, y, w, h, rowHeight)
  menuSunken(wnd, name .. "Back", x - 8, y - 8, w + 16, h + 16)
  local l = createListSysCtrl(wnd, name)
  setCtrlRect(l, { x = x, y = y, w = w, h = h })
  setCtrlFrame(l, { x = 0, y = 0, w = w, h = rowHeight }, { x = 6, y = 6 })
  setCtrlUVFrame(l, { x = 0, y = 0, w = 1, h = 1 }, { x = 6 / 32, y = 6 / 32 })
  setCtrlTexture(l, "sys_list_sel")
  setCtrlFont(l, menuFont.body)
  setCtrlAlign(l, align.Left + align.Middle)
  setCtrlColor(l, 0.85, 0.90, 1.0, 1)
  setCtrlColor(l, 1.0, 0.80, 0.30, 0)
  setListSysCtrlMultiselect(l, false)
  return l
end
