-- The hint bubble beside an object: a cream frame ("frame") around a text
-- of one or more lines ("text"). The window function sizes the frame to the
-- text and moves the window next to the object; the window takes no input.
function FillWindow(wnd)
  local frame = createFrameCtrl(wnd, "frame")
  setCtrlTexture(frame, "hint_frame")
  setCtrlFrame(frame, { x = 0, y = 0, w = 124, h = 44 }, { x = 12, y = 12 })
  setCtrlUVFrame(frame, { x = 0, y = 0, w = 1, h = 1 }, { x = 12 / 64, y = 12 / 64 })
  local text = createTextAreaCtrl(wnd, "text")
  setCtrlFont(text, "tmpCalibriRegular18")
  setCtrlRect(text, { x = 12, y = 12, w = 100, h = 20 })
  setCtrlAlign(text, align.Left)
  setCtrlColor(text, 0.18, 0.13, 0.08)
  setCtrlText(text, "")
end
