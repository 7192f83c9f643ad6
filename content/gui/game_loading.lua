-- The loading window: the backdrop, the progress bar "progress" and the
-- label "label" that names the file being loaded.

-- The fonts are loaded at the first change of locale, after loading: the
-- label's font has to exist before then.
updateTextures("{StaticPath}/font/en")

function FillWindow(wnd)
  local back = createImageCtrl(wnd, "back")
  setCtrlTexture(back, "gui_loading", 0)
  setCtrlUVRect(back, { x = 0, y = 0, w = 1, h = 1 }, 0)
  setCtrlRect(back, { x = 0, y = 0, w = 1024, h = 768 }, 0)

  -- Fills the dark track painted into the backdrop.
  local bar = createProgressBarSysCtrl(wnd, "progress")
  setCtrlTexture(bar, "gui_loading_progress", 0)
  setCtrlUVRect(bar, { x = 0, y = 0, w = 1, h = 1 }, 0)
  setCtrlRect(bar, { x = 212, y = 140, w = 600, h = 28 }, 0)

  local label = createLabelCtrl(wnd, "label")
  setCtrlRect(label, { x = 112, y = 88, w = 800, h = 30 }, 0)
  setCtrlFont(label, "tmpCalibriRegular18", 0)
  setCtrlColor(label, 0.91, 0.88, 0.80, 0)
  setCtrlAlign(label, align.Center + align.Middle, 0)
  setCtrlText(label, "", 0)
end
