-- The intro's texts. Each shows between its two frames (30 a second),
-- fading in and out over half a second; x = -1 centres it across the
-- screen and y = -1 stands it on the caption band.
function SetSlideText(slide)
  local caption = {x = -1, y = -1}
  addSlideText(slide, "ComicIntro1", 24, 236, caption)
  addSlideText(slide, "ComicIntro2", 256, 476, caption)
  addSlideText(slide, "ComicIntro3", 500, 646, caption)
  addSlideText(slide, "ComicIntro4", 650, 800, caption)
end
