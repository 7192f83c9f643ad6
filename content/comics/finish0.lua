-- The finale's texts. Each shows between its two frames (30 a second),
-- fading in and out over half a second; x = -1 centres it across the
-- screen and y = -1 stands it on the caption band.
function SetSlideText(slide)
  local caption = {x = -1, y = -1}
  addSlideText(slide, "ComicFinish1", 24, 296, caption)
  addSlideText(slide, "ComicFinish2", 318, 500, caption)
  addSlideText(slide, "ComicFinish3", 504, 660, caption)
end
